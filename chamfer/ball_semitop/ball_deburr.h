// BallDeburrModule: the ball end-mill deburring of one flank ("L" or "R") of the gear on
// wsChamferB. A ball end mill of tip radius R dips the depth h below the end face; its
// contact circle (radius rho = sqrt(R^2 - (h - R)^2)) overlaps the tooth outline by the
// overlap and is led down the involute from the start diameter ds to the fillet
// generating diameter df, then through the root fillet to the centre line of the tooth
// space, its centre rho - overlap off the whole generated outline of the space. The path
// goes to wsChamferBCoords (tilt in row 5, points from row 8), the chart data to
// wsChamferBData, the done mark to wsNcProgram H13 / H14.
//
// Lengths in mm, angles in degrees on sheets and in path column 0. Every procedure has the
// shape of its export: flanks as Variants converted to text, paths as Double arrays by
// reference, series as Variants.
#pragma once

#include <cstdint>

#include "platform/value/array.h"

namespace hxk::ball_semitop::deburr {

void computeBallDeburr(Variant& flank);
void clearBallDeburrResults(Variant& flank);
void checkBallDeburrInputs(std::int16_t& toolColumn);
// Rows 0..n (n = Int(L / p) at most 200) of (C, Y, X, Z); one row of 999999 after the limit.
Variant buildBallDeburrPoints();
// Rows 0..Int(sB / p) + 7 (more where the fillet is too long for them to reach the centre
// line within the pitch and a half a row), from the fillet generating diameter to the
// centre line, or to where a ball too wide for the bottom of the space stops.
Variant buildBallDeburrFilletPoints();
Variant joinPointArrays(Array& first, Array& second);
Variant transformBallDeburrToNcAxes(Variant& flank, Array& path);
Variant buildToolOutlineSeries(Array& path);
Variant buildBallFootprintSeries(Array& path);
void writeBallDeburrResults(Variant& flank, Array& ncPath, Array& gearFramePath, Variant& outline,
                            Variant& footprint);

// The module's own common steps.
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readToolData(std::int16_t& toolColumn);
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter);
Variant rotatePathToGearFrame(Array& path);

// The pieces of the computation on tables, as computeBallDeburr runs them.
Array joinPaths(const Array& first, const Array& second);
Array toNcPath(const std::string& flank, const Array& path);

}  // namespace hxk::ball_semitop::deburr
