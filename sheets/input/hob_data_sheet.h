// HobDataSheet: the hob data sheet (wsHobData), a working copy of the gear input sheet's
// hob block in D5 to D17 (module, pressure angle in degrees, addendum, tooth thickness,
// whole depth, tip radius, chamfer flag, height, angle in degrees, protuberance flag,
// amount, angle in degrees, height; lengths in mm). It draws the hob tooth into B4:C100 of
// the profile data sheet with two marker lines half a pitch either side of the tooth's
// centre line (X5:Y9 of its own sheet) on its first chart, solves the chamfer height for
// a chamfer start diameter (K11 to K12), and copies the hob back to the gear input sheet.
#pragma once

namespace hxk::input {

// The sheet's full redraw: outline cleared, the hob read, drawn, the chart scaled, the
// credit block stamped.
void refreshHobDataSheet();
void clearHobDataOutline();
// A new hob model from D5 to D17 (the flags as texts).
void loadHobDataModel();
// The outline of the last loaded hob (arc step 5 degrees) from B4, and the marker lines.
void drawHobDataOutline();
// The first chart of the active sheet over the whole outline at 1.4 across to 1 up; the
// limits are whole numbers taken downward.
void scaleHobDataChart();
// K12: the chamfer height at which the hob's tip chamfer starts on the diameter K11, for
// the gear of the gear input sheet (C5, C8, F10). K12 is emptied first, so that a target
// that no height reaches (the solver raises) leaves no earlier target's height beside it.
void solveHobChamferHeight();
// After a yes to the question, D5 to D17 into C6, C7, C19 to C29 of the gear input sheet
// with event handling off; in either case back to the gear sheet with this one hidden.
void applyHobDataToGearInput();
void closeHobDataSheet();

}  // namespace hxk::input
