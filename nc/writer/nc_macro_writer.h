// The NC macro-program writer: the process table of one create-NC-program request turned
// into an NC main program of macro-variable G-code in column B of the hidden main NC
// program sheet, from row 3: the header (program number and title, tooth counts, one
// on/off switch V(20 + i) per process row, gear data, for back-face work the angle
// difference of the opposite side), the call of the program-beginning subprogram, one
// block per process row, the trailer. One program serves both supported controls.
#pragma once

#include <cstdint>

#include "platform/value/array.h"

namespace hxk::writer {

// The most process rows a program can switch: V(21) to V(30).
inline constexpr std::int32_t kMaxProcessRows = 10;

// Writes the program of `table`. abortFlag -1 on return: a path check, a block writer or
// the row limit refused and its message is shown; a path check or block writer leaves
// column B empty (an incomplete program is never left to be exported). A runtime error on
// the way empties column B as well and goes on to the caller.
void writeMacroProgram(const Array& table, std::int16_t& abortFlag);

// For the back-face sub-steps (codes 8, 9, 10) of row `row`, the Y, Z and rotary signs
// turn over ("＋" <-> "－", any other text becomes empty); X never changes.
void flipAxisSignsForBackFace(std::int16_t row, const Array& table);
// Reads the Y, Z and rotary signs of the NC settings again, undoing a flip.
void restoreAxisSigns(std::int16_t row, const Array& table);

}  // namespace hxk::writer
