// The NC program sheet's module (ProgramSheet, wsNcProgram): its change handler keeps the
// look of the process table in step with the use marks in column B and the machining
// switches in column G, greys or enables the back-face entries of row 19 by the end face
// chosen in E19, and hands the helix hand of E17 to the four process sheets.
#pragma once

#include "platform/host/range.h"

namespace hxk::process {

// The change event of wsNcProgram. Event handling is off while it runs and on again at
// the end; the sheet is unprotected and stays so. Texts are compared exactly: only "○"
// (U+25CB) is a use mark and only "なし" a switch that is off.
void ProgramSheetChange(host::Range* target);

}  // namespace hxk::process
