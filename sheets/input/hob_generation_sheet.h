// HobGenerationSheet: the gear and hob input sheet (wsGearInput) and its hidden data sheet
// (wsProfileData). It reads the sheet's gear and hob cells into an InvoluteGear and a
// HobModel, draws the generation of the tooth space by the hob on the sheet's chart
// "グラフ 1" and writes the results S5 to S11, and runs the sheet's two refreshes.
//
// Data sheet layout (rows from 4, x then y of each column pair, mm in the transverse
// plane, gear centre at the origin, the generated tooth space centred on the positive y
// axis): B:C hob tooth, D:E the tooth placed for the gear, F:G its rolling positions, H:I
// outside, J:K pitch, L:M base, N:O generated root and P:Q form circles, R:S and T:U the
// circles of S17 and S18, V:W the generated tooth space (which the chamfer computations
// read), X:Y the finished flanks, Z:AA the neighbouring teeth's centre lines, AB:AI the
// ball construction of an over-ball measure. Rows 1 to 3 are the workbook's.
//
// Every operation works on the models and numbers that the last reads left in the module
// state; none takes arguments. The reads themselves raise the conversion error on a text
// where a number belongs; the two refreshes refuse such a cell first, and the full refresh
// also every input from which no gear is generated, each by its cell (gear_input_checks),
// before the data sheet changes. Drawing before a read raises object not set (91); an
// unknown measure kind ends the run (message of the gear model).
#pragma once

namespace hxk::input {

// C5 to C13 and S17, S18 into a new gear and the four gear-side numbers.
void readGearInputs();
// The hob block C19 to C29 (with C6, C7) into a new hob, C17 and C18 into the step.
void readHobInputs();
// Empties the values and formulas of columns A to AX from row 4 to the last used row.
void clearProfileData();
// Shows the circle pairs R:S (S17) and T:U (S18) with their points, or hides a pair
// (column width 0) whose diameter is exactly 0.
void drawObdCircles();
// The light refresh: the gear inputs again and the two circles; the hob, the chart and
// S5 to S11 stay as they are.
void refreshObdColumns();
// The full refresh: every input read, the data sheet cleared and drawn again, both sheets
// protected, the data sheet hidden, the credit block stamped. Screen updating, event
// handling and protection are put back also when it refuses an input, fails or the run
// ends inside it.
void refreshHobGeneration();

// The hob generation drawing. Needs both sheets unprotected (it neither unprotects nor
// protects). A hob that fails its checks, and a tooth space that its positions do not
// trace down to the centre line (refused by the rolling step C18), leave the three varying
// series on rows 4 to 10 and S5 to S11 empty.
void drawHobGeneration();

}  // namespace hxk::input
