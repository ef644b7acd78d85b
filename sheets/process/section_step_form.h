// The section stepping dialog (SectionStepForm, class number 5, caption "任意断面の描画"):
// each press of plus or minus moves the section position of the active process sheet by
// the step in TextBox1 (an axial distance in mm) and has the sheet's section drawn there:
// R4 of wsChamferX, S4 of wsChamferBall. On any other active sheet a press does nothing.
// The form sets no limit of its own; the section drawing refuses a negative position.
#pragma once

#include <string>

#include "platform/value/object.h"

namespace hxk::process {

struct SectionStepFields {
    double step = 0;         // TextBox1 at the last press
    double position = 0;     // the position cell at the last press, before the step
    std::string sheetCodeName;
};

// A step or a position that is no number ends the press before the cell is written.
void stepSectionPlus(Object* form);
void stepSectionMinus(Object* form);

void SectionStepFormInitialize(Object* form);
void SectionStepFormTerminate(Object* form);

}  // namespace hxk::process
