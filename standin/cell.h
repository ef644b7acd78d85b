// One cell of a stand-in sheet: its value, its formula and its formats, and the rules by
// which a written value becomes what the cell holds (as typing it into the host would:
// numbers become Doubles, a text that reads as a number becomes the number, "=..." a
// formula, "" an empty cell, a leading apostrophe keeps a text as text).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/host/host.h"

namespace hxk::standin {

struct BorderLine {
    std::int32_t lineStyle = host::kXlNone;
    std::int32_t weight = 2;  // thin
    std::int32_t colorIndex = -4105;  // automatic
    friend auto operator<=>(const BorderLine&, const BorderLine&) = default;
};

// Borders of one cell by the host's index: 5 diagonal down, 6 diagonal up, 7 left, 8 top,
// 9 bottom, 10 right.
inline constexpr int kFirstBorder = 5;
inline constexpr int kLastBorder = 10;

struct CellFormat {
    std::int32_t interiorColor = 16777215;  // white: no fill
    std::int32_t interiorColorIndex = host::kXlNone;
    std::int32_t interiorPattern = host::kXlNone;
    std::int32_t fontColor = 0;
    bool fontBold = false;
    std::int32_t horizontalAlignment = host::kXlGeneral;
    std::string numberFormat = "General";
    bool shrinkToFit = false;
    bool locked = true;
    std::array<BorderLine, kLastBorder - kFirstBorder + 1> borders{};
    friend auto operator<=>(const CellFormat&, const CellFormat&) = default;

    BorderLine& border(int index) { return borders[index - kFirstBorder]; }
    const BorderLine& border(int index) const { return borders[index - kFirstBorder]; }
};

inline const CellFormat& defaultCellFormat() {
    static const CellFormat kDefault;
    return kDefault;
}

// A cell's value and formats. Its sheet keeps the formula of a formula cell beside it (few
// cells have one, and a table of values then costs no room for them).
struct Cell {
    Variant value;
    // The cell's formats, kept once by its sheet for all its cells that have the same (a
    // table of values costs no copy of them per cell); null for the defaults.
    const CellFormat* formats = nullptr;

    const CellFormat& format() const { return formats ? *formats : defaultCellFormat(); }
};

// What a cell holds after `value` is written into it: Empty, Double, Date, Boolean, text
// or error value; `formula` receives the formula text when the value is one. Objects and
// arrays raise type mismatch. `textFormat` is true for cells formatted "@".
Variant cellValueOf(const Variant& value, bool textFormat, std::string& formula);

// The host's local name of a number format ("G/標準" for "General") and back.
std::string localNumberFormat(const std::string& format);
std::string numberFormatFromLocal(const std::string& local);

}  // namespace hxk::standin
