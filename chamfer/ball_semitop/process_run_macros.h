// ProcessRunMacros: the process sheets' run buttons, the tool-data check that guards them,
// the copies of three wsChamferZ inputs to the root-side rows, and the output settings form.
//
// A run macro sets the tool column of its flank (3 = C left, 4 = D right; on wsChamferZ 3
// left, 4 root side, 5 = E right; 3 for the semi-top run), checks that the active sheet's
// tool block is filled in that column, and then calls the process's main routine.
#pragma once

namespace hxk::ball_semitop::run_macros {

void runBallDeburrL();
void runDeburrRight();
void runBallChamferLeft();
void runBallChamferR();
void runRadialChamferL();
void runRadialChamferRight();
void runAxialChamferLeft();
void runAxialChamferR();
void runAxialChamferRoot();
void runSemitopChamfer();
void checkToolDataComplete();
void copyAxialLeftToRootCells();
void copyAxialRightRows();
void showOutputSettingsForm();

}  // namespace hxk::ball_semitop::run_macros
