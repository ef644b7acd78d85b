// The create-NC-program request: the NC control and the process names from the NC
// settings sheet, the checks of every selected process group and the process table, the
// NC macro-program writer for the controls it writes programs for, and the main NC program
// sheet shown with the result.
//
// The request's state (NcProgramCreationState, module_state.h) stays after the request:
// the writer receives `processTable` and `ncAbortFlag` from it.
#pragma once

#include <cstdint>

namespace hxk::planning {

// The controls that the writer writes programs for, compared exactly (case, blanks and
// character width count); both get one and the same program.
inline constexpr const char* kFanucMeldasControl = "FANUC MELDAS";
inline constexpr const char* kKashifujiControl = "Kashifuji";

// The create-NC-program button. Every failure has shown its message; nothing is then
// written and the main NC program sheet is not shown.
void createNcProgram();

// Runs the check of every selected group (group mark "○" in column B of wsNcProgram), in
// the order of the process kinds, then the end-face rules, and replaces `processTable`
// when all passed and at least one sub-step is left. On failure `ncAbortFlag` is -1 and
// `processTable` unchanged; the flag is never set to 0 here.
void collectAndCheckProcesses();

// The wsNcProgram rows a sub-step of the process table takes its values from: the tool row
// (tool and offset numbers in columns I and J, speed and feed in N and O), 0 for a code no
// rule covers, and the group's first row, whose column P holds the approach amount.
struct SubStepRows {
    std::int32_t tool;
    std::int32_t approach;
};
SubStepRows subStepRows(std::int32_t kind, std::int32_t code);

}  // namespace hxk::planning
