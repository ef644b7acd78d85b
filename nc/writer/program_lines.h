// Writing the NC program into column B of the main NC program sheet, one NC block a cell,
// below the row counter that the main writer and the block writers share.
//
// The counter (16-bit, as its callers hold it) is the last row of the text so far; a
// writer puts its lines at counter + 1, counter + 2, ... and leaves the counter on the
// empty row after its last line, so one empty row separates consecutive blocks.
#pragma once

#include <cstdint>
#include <string>

namespace hxk::writer {

class ProgramLines {
public:
    // Lines from counter + 1 on.
    explicit ProgramLines(std::int16_t counter);

    // Writes the next line (an empty text leaves an empty cell).
    void add(const std::string& line);
    // The row of the last line written (the counter at the start when none).
    std::int32_t lastRow() const { return row_; }
    // The counter value one row past the last line: the empty row after the block.
    // Raises overflow past the counter's range.
    std::int16_t counterAfter() const;
    // The counter value on the last line written (groups of lines that a later failure
    // leaves standing).
    std::int16_t counterAtLast() const;

private:
    std::int32_t row_;
};

// Clears column B of the main NC program sheet (rows 1 to 90000), unprotected first.
void clearProgramSheet();

}  // namespace hxk::writer
