// RadialChamferModule: the flank chamfer of one flank ("L" or "R") with an end mill
// approached radially, on wsChamferX, with its results and charts on wsChamferXCoords and
// wsChamferXData and its done mark in wsNcProgram H9 / H10.
//
// The path has approach rows, in which the tool centre keeps to the circle through the
// first chamfer point while the rotary angle C runs from its approach start to its flank
// start, and flank rows along the involute from the root-side start diameter to just
// beyond the outside diameter, the tool circle (the tip radius) reaching the cut depth.
//
// Frame: transverse plane of the gear, origin on the gear axis, y along the tooth-space
// centre line, x across it towards the computed flank ("R"; "L" is its mirror image).
// Lengths in mm; angles in degrees in the tables, radians inside the formulas.
#pragma once

#include <cstdint>
#include <string>

#include "chamfer/approach/chamfer_steps.h"
#include "platform/value/variant.h"

namespace hxk::approach::radial {

extern const ChamferStepBinding kSteps;

// The module's versions of the common steps (export bodies).
void markProcessDone(Variant& flank);
void clearProcessDoneMark(Variant& flank);
void readGearData();
void readCutterTipData(std::int16_t& toolColumn);
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter);
void rotateProfilePoints(std::int16_t& sourceColumn, std::int16_t& targetColumn, double& angle);

}  // namespace hxk::approach::radial
