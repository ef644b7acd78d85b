// The module of each of the four process sheets (ProcessSheet: wsChamferZ, wsChamferX,
// wsChamferBall, wsChamferB) besides its template members: the change handler, which
// shades the sheet's rows of the NC program sheet's process table by its machining
// switches (while its process group is in use there), copies the helix hand of C3 to the
// other sheets and keeps the flank option buttons in step; the option-button update of
// wsChamferBall and wsChamferX; the flank data swap of wsChamferX; and the procedures that
// open the viewing dialogs.
//
// The export bodies are instantiated per sheet by its document code.
#pragma once

#include <cstdint>

#include "platform/host/range.h"
#include "shell/document_registry.h"

namespace hxk::process {

// The change event of process sheet `code`: event handling off; the sheet unprotected; the
// switches that Target covers shaded into their rows of wsNcProgram (selected, unprotected
// and protected again for each); C3 copied when covered; on wsChamferBall and wsChamferX
// the option buttons updated once for C15 and once for D15 when covered; the sheet
// selected (when shown: a run macro writes into hidden process sheets) and protected;
// event handling on. A failure on the way leaves each sheet protected as it was found.
void processSheetChange(std::int32_t code, host::Range* target);
// The flank option buttons of wsChamferBall or wsChamferX by the switches C15 and D15 (any
// text but "あり" counts as "なし"): both on shows the buttons and leaves the choice, one on
// shows and chooses that flank's buttons and hides the other's, neither hides all. On
// wsChamferX the flank data swap follows.
void updateOptionButtons(std::int32_t code);

// wsChamferX keeps the pair of values of the chosen flank in W7:W8, the left flank's pair in
// V15:V16 while the right is chosen and the right flank's in W15:W16 while the left is.
// The swap stores the shown pair and loads the chosen flank's pair, with W6 from C6 (left)
// or D6 (right). It runs only when the chosen flank is not the one whose pair is shown:
// running it without a change of flank would put the shown pair into the other flank's
// store and lose a pair. Which flank's pair is shown is noted by each swap and update;
// before the first of a run it is read from W6 (C6's value: left, D6's: right), and when
// W6 tells neither, nothing moves. The sheet is protected afterwards and event handling is on.
void SwapFlankData();

template <std::int32_t Code>
void ProcessSheetChange(host::Range* target) {
    processSheetChange(Code, target);
}
template <std::int32_t Code>
void UpdateOptionButtons() {
    updateOptionButtons(Code);
}
// Keeps the module's reference to wsProfileData and unprotects that sheet.
template <std::int32_t Code>
void UnprotectProfileData();

// The dialogs, each its form's single instance shown modeless. The section dialog of
// wsChamferBall draws the section at S4 at once; that of wsChamferX only opens.
void OpenAxialPathForm();
template <std::int32_t Code>
void OpenSectionStepForm();
void OpenPathDisplayForm();
void EmptySheetProcedure();

}  // namespace hxk::process
