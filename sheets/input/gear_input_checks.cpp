// The rules of the gear input sheet's cells.
#include "sheets/input/gear_input_checks.h"

#include <cmath>

#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/sheet_utilities.h"
#include "tools/tool_support.h"

namespace hxk::input {

bool cellHolds(host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds, const char* field,
               const std::string& phrase, const char* closing) {
    if (holds) return true;
    tools::showCheckMessage(shell::cellRequirement(sheet, row, column, field, phrase), closing);
    return false;
}

bool holdsNumber(const Variant& v) {
    if (!vbIsNumeric(v)) return false;
    try {
        return std::isfinite(toDouble(v));
    } catch (const RuntimeError&) {
        return false;
    }
}

bool numbersHold(std::span<const GearSheetCell> cells, const char* closing) {
    host::Worksheet& input = shell::document<host::Worksheet>(shell::kWsGearInput);
    for (const GearSheetCell& c : cells)
        if (!cellHolds(input, c.row, c.column, holdsNumber(input.Cells(c.row, c.column)->Value()), c.field, "数値",
                       closing))
            return false;
    return true;
}

bool gearHolds(double z, double mn, double an, double beta, const char* closing) {
    host::Worksheet& input = shell::document<host::Worksheet>(shell::kWsGearInput);
    auto holds = [&](std::int32_t row, bool ok, const char* field, const char* phrase) {
        return cellHolds(input, row, 3, ok, field, phrase, closing);
    };
    return holds(5, z > 0 && std::isfinite(z), "歯数", kAboveZero) &&
           holds(5, z == std::floor(z), "歯数", " 0 より大きな整数") &&
           holds(6, mn > 0 && std::isfinite(mn), "歯直角モジュール", kAboveZero) &&
           holds(7, an > 0 && an < 90, "歯直角圧力角", " 0 より大きく 90 より小さな値") &&
           holds(8, beta >= 0 && beta < 90, "ねじれ角", " 0 以上 90 より小さな値");
}

}  // namespace hxk::input
