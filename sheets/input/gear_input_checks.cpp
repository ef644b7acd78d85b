// The rules of the gear input sheet's cells.
#include "sheets/input/gear_input_checks.h"

#include <cmath>

#include "geometry/gear_rules.h"
#include "geometry/involute_gear.h"

#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "platform/value/errors.h"
#include "platform/value/text.h"
#include "shell/document_registry.h"
#include "shell/sheet_utilities.h"
#include "tools/tool_support.h"

namespace hxk::input {

// Judges whether the gear input sheet's cells can be used and shows a message for the first that
// cannot. The rules end in cellHolds, which shows the refusal and hands the verdict back, so the
// && chains and the early return stop after one message. numbersHold looks at the raw cells; the
// later checks take numbers, or a gear, already read.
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
        // A conversion that raises becomes a plain no, so the caller can name the cell instead of
        // failing on it.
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
    // C5 is tested three times so that the message fits the failure: -5, NaN and infinity stop at
    // the first test. The diameter comes last because it combines z, mn and beta, which have
    // passed by then; 100 teeth of module 2 at 60 degrees give 100 × 2 ÷ 0.5 = 400.
    return holds(5, z > 0 && std::isfinite(z), "歯数", kAboveZero) &&
           holds(5, geometry::teethCountExists(z), "歯数", " 0 より大きな整数") &&
           holds(5, z <= geometry::kMostTeeth, "歯数", " 99999 以下の整数") &&
           holds(6, geometry::normalModuleExists(mn), "歯直角モジュール", kAboveZero) &&
           holds(7, geometry::pressureAngleExists(an), "歯直角圧力角", " 0 より大きく 90 より小さな値") &&
           holds(8, geometry::helixAngleExists(beta), "ねじれ角", " 0 以上 90 より小さな値") &&
           holds(6, geometry::pitchDiameterFits(z, mn, beta), "歯直角モジュール",
                 "基準円径（歯数×モジュール÷cos ねじれ角）が 199999.998 以下となる値");
}

bool measureHolds(const geometry::InvoluteGear& g, std::int32_t measureRow, const char* measureField,
                  const char* closing) {
    host::Worksheet& input = shell::document<host::Worksheet>(shell::kWsGearInput);
    const bool span = toText(g.ThicknessMethod()) == geometry::kSpanKind;
    // The measure is not tried until C12, which it is taken with, has passed.
    return cellHolds(input, 12, 3, geometry::measureAidExists(g), "ボール径・またぎ歯数",
                     span ? " 1 以上で歯数より小さな整数" : kAboveZero, closing) &&
           cellHolds(input, measureRow, 3, geometry::measureGivesTooth(g), measureField,
                     "基礎円上の歯厚が 0 より大きくなる値", closing);
}

bool outsideDiameterHolds(const geometry::InvoluteGear& g, double outside, double root, const char* closing) {
    host::Worksheet& input = shell::document<host::Worksheet>(shell::kWsGearInput);
    // Both lower limits are strict, the upper one admits equality. With a root of 0 the base
    // diameter is the limit that counts, and spaceOpensAt is called only for a diameter within the
    // range.
    return cellHolds(input, 13, 3, outside > root && outside > g.BaseDiameter() && outside <= g.largestFlankDiameter() &&
                                           geometry::spaceOpensAt(g, outside),
                     "外径", "歯底径と基礎円径より大きく、歯形の描ける値", closing);
}

}  // namespace hxk::input
