// BallSideChamferModule: the ball end-mill side chamfer of one flank ("L" or "R") on
// wsChamferBall, and its section and axial-path views.
//
// A ball end mill of radius R sweeps a chamfer of angle delta (to the gear axis) along the
// tooth-end edge of the flank, from the outside diameter plus R down to the start
// diameter, in strokes that enter L_a above the end face and leave L_o beyond the end of
// the chamfer; the strokes step one pitch in diameter. The chamfer amount (along the line
// of action) runs linearly from its value at the outside diameter to its value at the start
// diameter; its axial depth depends on whether the flank is the acute or the obtuse side of
// the helix. In the plane of the base tangent and the gear axis the chamfer of a row starts
// on the end face c before the flank point and the ball centre lies R from that start,
// normal to the chamfer line: R cos delta along the tangent, R sin delta above the face.
//
// Results: wsChamferBallCoords (tilt in row 5, the NC path from row 8), wsChamferBallData
// (chart data from row 7), wsChamferBall K4, wsNcProgram H11 / H12. Lengths in mm, angles
// in degrees on sheets. Procedures have the shapes of their exports: flanks, path points and
// series as Variants, the path tables of rotatePathToGearFrame and of the axial-path view as
// Double arrays by reference.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/array.h"

namespace hxk::ball_semitop::side_chamfer {

void computeBallChamfer(Variant& flank);
void clearBallChamferResults(Variant& flank);
void checkBallChamferInputs(std::int16_t& flankColumn, Variant& flank);
// After the tool is read: the chamfer angle (row 22 of the flank column) makes a chamfer
// that meets the flank at every path diameter, that is exceeds the flank's helix angle
// there on its side; otherwise refuses the cell and answers false.
bool chamferMeetsFlank(std::int16_t flankColumn);
// After the points are built: the tool at every row of the NC path and between its rows,
// its sections from the face down, keeps to the tooth space of its flank, clear of the
// other flank and of the root circle; otherwise refuses the tip cell of the flank column.
bool ballKeepsToSpace(std::int16_t flankColumn, const Array& points);
// Rows 0..n (6 <= n <= 200 steps) of (theta, t, rb, Zc, Z end, c); one row of seven
// 999999 after a failed count.
Variant buildBallChamferPoints();
Variant transformBallCentrePath(Variant& flank, Variant& points);
Variant buildBallChamferNcPath(Variant& flank, Variant& points);
Variant buildToolOutlineSeries(Variant& ncPath);
Variant buildBallFootprintSeries(Variant& centrePath);
void writeBallChamferResults(Variant& flank, Variant& points, Variant& ncPath, Variant& gearFrame, Variant& outline,
                             Variant& footprint);

// The views (wsChamferBallData only).
void drawBallChamferSection();
void computeBallChamferAxialPath(Array& pathTable);
void drawBallChamferSectionFlank(Variant& flank, double& sectionZ);
void drawBallChamferAxialPathFlank(Variant& flank, double& axialZ, Array& pathTable);

// The module's own common steps.
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readToolData(std::int16_t& toolColumn);
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter);
void rotateProfilePoints(std::int16_t& sourceColumn, std::int16_t& targetColumn, double& angle);
Variant rotatePathToGearFrame(Array& path);

// On tables.
Array centrePath(const std::string& flank, const Array& points);
Array ncPath(const std::string& flank, const Array& points);

}  // namespace hxk::ball_semitop::side_chamfer
