// Lines of the main NC program sheet.
#include "nc/writer/program_lines.h"

#include <limits>

#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/errors.h"
#include "shell/document_registry.h"

namespace hxk::writer {

namespace {

constexpr std::int32_t kProgramColumn = 2;

// Rows are counted in 16 bits: 32767 is the last one allowed, and the next raises an overflow
// instead of wrapping to a negative row.
std::int16_t asCounter(std::int32_t row) {
    if (row > std::numeric_limits<std::int16_t>::max()) raise(kErrOverflow);
    return static_cast<std::int16_t>(row);
}

}  // namespace

ProgramLines::ProgramLines(std::int16_t counter) : row_(counter) {}

void ProgramLines::add(const std::string& line) {
    // The row is checked before the cell is written, and row_ moves on only afterwards, so a
    // failed line is not counted.
    std::int16_t row = asCounter(row_ + 1);
    shell::document<host::Worksheet>(shell::kWsMainNcProgram).Cells(row, kProgramColumn)->setValue(Variant(line));
    row_ = row;
}

// Skips one row, so a block started from this value leaves a blank line; counterAtLast continues
// directly below.
std::int16_t ProgramLines::counterAfter() const { return asCounter(row_ + 1); }

std::int16_t ProgramLines::counterAtLast() const { return asCounter(row_); }

void clearProgramSheet() {
    host::Worksheet& sheet = shell::document<host::Worksheet>(shell::kWsMainNcProgram);
    // The protection must go before the cells can be cleared, and it is not set again here.
    sheet.Unprotect();
    sheet.Range("B1: B90000 ")->ClearContents();
}

}  // namespace hxk::writer
