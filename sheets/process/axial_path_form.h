// The axial tool-path dialog (AxialPathForm, class number 9, caption
// "工具軸方向移動軌跡の描画"): moves the axial position K4 of wsChamferBall, at which the ball
// end-mill side chamfer's axial path is drawn, by the step in TextBox1, within the path's
// start (end-face side, the highest Z) and the end positions of its passes (flank side,
// below it); after every move the path is recomputed and redrawn at K4.
//
// The limits are those of the opening, as the boxes TextBox_S, TextBox_E_tip and
// TextBox_E_root show them ("0.000", mm); the tests are strict and a clamp writes the shown
// value into K4. TextBox_dummyMemo is 1 once the notice about some end positions has been
// shown since the opening or the last upward move.
#pragma once

#include "platform/value/array.h"
#include "platform/value/object.h"

namespace hxk::process {

struct AxialPathFields {
    double zStep = 0;
    double axialPosition = 0;
    Array axialPath = Array::dynamic(VarType::Double);  // the path table of the last computation
    double startZ = 0;
    double endRootZ = 0;
    double endTipZ = 0;
};

// Downward: K4 − step; below every end, the all-ends message and K4 = the lower end; below
// some ends only, the notice once. Upward: K4 + step; above the start, the message and K4 =
// the start; the memo back to 0. The step and the limit boxes are read before K4 is
// written, so a box that is no number ends the move with K4 unchanged.
void stepAxialPositionDown(Object* form);
void stepAxialPositionUp(Object* form);

// Computes the path at K4 once and fills the three position boxes from its table (row 0
// the start, row 1 the tip-side end, the last odd row the root-side end).
void AxialPathFormInitialize(Object* form);
void AxialPathFormTerminate(Object* form);

}  // namespace hxk::process
