// SemitopChamferModule: the tip chamfer by semi-topping on wsSemitopGeneration.
//
// The semi-topping hob's chamfer starts to cut at the chamfer generating diameter d_g; the
// chamfer line leaves the generating point at the chamfer pressure angle and meets the
// outside circle at the tip point. A tool whose flank lies at its taper angle is turned so
// that its flank line runs through that point; the tool point is where it stands when its
// edge reaches the used length L_u. One run gives one tool point and its mirror image for
// the opposite flank (wsSemitopCoords row 8, tilt 0 in row 5), the tool outlines, the
// generating circle and the tooth flanks for the chart (wsSemitopTable from row 7), and the
// done mark wsNcProgram H15.
//
// Coordinates are in the gear's transverse plane, origin on the gear axis, the tooth
// space's centre line on the y axis; lengths in mm, angles in degrees unless said.
#pragma once

#include <cstdint>

#include "platform/value/variant.h"

namespace hxk::ball_semitop::semitop {

void computeSemitopChamfer(std::int16_t& inputColumn, std::int16_t& tableColumn, std::int16_t& coordColumn,
                           std::int16_t& toolOrientation);
void readSemitopInputs(std::int16_t& inputColumn);
void computeSemitopGeometry(std::int16_t& toolOrientation);
void buildSemitopToolOutlines(std::int16_t& toolOrientation);
void placeProjectedToolOutline(std::int16_t& toolOrientation);
void placeTiltedToolOutline();
void writeSemitopResults(Variant& inputColumn, Variant& tableColumn, Variant& coordColumn);
void protectSemitopSheets();
void unprotectSemitopSheets();
void reverseSemitopPointOrder();
void buildDiskToolShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                        double& bodyDiameter, double& outerDiameter, double& sideAngle, double& sideOffset,
                        double& endDiameter);
void buildDiskHobToolShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                           double& bodyDiameter, double& outerDiameter);

// The module's own common steps.
void markProcessDone();
void clearProcessDoneMark();
// H15 emptied before the semi-top results are cleared or rewritten (approach::withdrawProcessDoneMark).
void withdrawProcessDoneMark();
void checkEndMillShape(double& tipRadius, double& tipWidth, double& taperAngle, double& edgeLength,
                       double& holderLevel, double& shoulderAngle, double& shankDiameter, double& holderDiameter);

}  // namespace hxk::ball_semitop::semitop
