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

// The request for one flank. sectionMode 0: the full result (cleared, drawn, marked
// done); -1: only the flank's section views at the axial position sectionPosition, the
// done mark left as it was. Nothing on the sheets changes unless every check succeeds.
void computeRadialChamfer(Variant& flank, std::int16_t& sectionMode, double& sectionPosition);
// The section at the depth in wsChamferX R4: the profile copies turned by the helix over
// that depth, and the section views of the flanks whose option buttons are on.
void drawRadialChamferSection();
// Reads the flank's inputs (column 3 or 4 of wsChamferX) and checks the start diameter.
void checkRadialChamferInputs(std::int16_t& flankColumn);
// The path rows (approach rows, then flank rows) into the module's path points.
void buildRadialChamferPoints();
// The left flank: x, C and X of every path row negated.
void mirrorLeftFlankPoints();
// A circle of the tip radius about each flank row.
void buildRadialToolCircles();
// The cutter-tip sections at the flank rows and at the approach display levels, in the
// plane at sectionPosition.
void buildRadialTipSections(double& sectionPosition);
// The end mill's outline, tilted outline and outline about the tip centre.
void buildRadialToolOutlines();
// The NC coordinate table (C, X, Y, Z) and the end-mill silhouettes along the path.
void buildRadialCoordTable();
// The worksheet function: by the two machining flags ("あり" / "なし") the larger value,
// the first, the second, 1, or 0 for any other flag.
Variant pickFlankPatternValue(Variant& firstFlag, Variant& secondFlag, double& firstValue, double& secondValue);

// Results and charts of one flank. sectionMode 0: everything of the flank (and the shared
// outline blocks); any other value: the two section-view blocks only.
void clearRadialChamferResults(Variant& flank, std::int16_t& sectionMode);
// Writes the module's arrays: sectionMode 0 the full result, -1 the section views; any
// other value writes nothing.
void drawRadialChamferCharts(Variant& flank, std::int16_t& sectionMode);

}  // namespace hxk::approach::radial
