// ClearResultsMacros: removing computed results, per process and flank or per process.
// Each calls the process module's clear routine; the semi-top tip chamfer's two result
// sets (the point on the first flank with its outlines, and the mirror) are cleared here.
#pragma once

namespace hxk::ball_semitop::clear_macros {

void clearDeburrResultsBoth();
void clearDeburrResultsLeft();
void clearDeburrResultsRight();
void clearBallChamferResultsBoth();
void clearBallChamferResultsLeft();
void clearBallChamferResultsRight();
void clearRadialChamferResultsBoth();
void clearRadialChamferResultsLeft();
void clearRadialChamferResultsRight();
void clearAxialChamferResultsAll();
void clearAxialChamferResultsLeft();
void clearAxialChamferResultsRight();
void clearAxialChamferResultsRoot();
void clearSemitopResultsSet1();
void clearSemitopResultsSet2();

}  // namespace hxk::ball_semitop::clear_macros
