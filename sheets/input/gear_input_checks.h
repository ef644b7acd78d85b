// The rules of the gear input sheet's cells (wsGearInput), one rule for each cell wherever
// it is read: the gear sheet's refresh and every chamfer computation refuse a cell by these
// rules. A refusal is one message box that names the sheet, the cell and what the cell must
// hold, then the closing line of the operation ("描画を中止します。" for the drawing of the
// gear sheet, "計算を中止します。" for a computation).
//
// Units as the cells hold them: lengths in mm, angles in degrees.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/value/variant.h"

namespace hxk::host {
class Worksheet;
}
namespace hxk::geometry {
class InvoluteGear;
}

namespace hxk::input {

// Second lines of a refusal.
inline constexpr const char* kStopDrawing = "描画を中止します。";
inline constexpr const char* kStopComputing = "計算を中止します。";

// The phrases of what a cell must hold.
inline constexpr const char* kAboveZero = " 0 より大きな値";
inline constexpr const char* kNotBelowZero = " 0 以上の値";

// When `holds` is false: the message "<sheet> <cell> の<field>は<phrase>を入力してください。",
// a line break and `closing`. Answers `holds`.
bool cellHolds(host::Worksheet& sheet, std::int32_t row, std::int32_t column, bool holds, const char* field,
               const std::string& phrase, const char* closing);

// A number cell of wsGearInput and what it holds.
struct GearSheetCell {
    std::int32_t row;
    std::int32_t column;
    const char* field;
};
// The cells that every gear reader takes (C5 to C8), and the rest of the gear that the
// computations read with them (the measure C10, the ball or span C12, the outside diameter C13).
inline constexpr GearSheetCell kGearCells[] = {
    {5, 3, "歯数"}, {6, 3, "歯直角モジュール"}, {7, 3, "歯直角圧力角"}, {8, 3, "ねじれ角"}};
inline constexpr GearSheetCell kGearDataCells[] = {
    {10, 3, "切削時の歯厚"}, {12, 3, "ボール径・またぎ歯数"}, {13, 3, "外径"}};

// Whether a cell's value reads as a number (an empty cell reads as 0): not a text such as
// "1,5" or "NaN", nor one beyond the Double range such as "1e999".
bool holdsNumber(const Variant& v);
// Each cell of wsGearInput in the list, in its order, holds a number; the first that does
// not is refused ("...は数値を入力してください。") before a read raises on it.
bool numbersHold(std::span<const GearSheetCell> cells, const char* closing);

// An involute gear of wsGearInput C5 to C8 exists: a whole number of teeth from 1 to 99999
// (the NC program's header writes the count as a word), a normal
// module above 0 that keeps the reference diameter within what the NC program holds, a
// normal pressure angle strictly between 0 and 90 degrees, and a helix angle from 0 up to
// (not including) 90 degrees; its sign would contradict the hand, which has its own cell on
// the process sheets. Every value also finite. The first cell that fails is refused.
bool gearHolds(double teeth, double normalModule, double pressureAngle, double helixAngle, const char* closing);

// The measure of an existing gear gives it teeth: the ball or span it uses (C12) first,
// then the measure itself (C10 for the cutting measure, C11 for the finished one, as the
// gear's InputValue). The first cell that fails is refused.
bool measureHolds(const geometry::InvoluteGear& gear, std::int32_t measureRow, const char* measureField,
                  const char* closing);

// The outside diameter C13 lies above the base circle and the root circle (a root of 0
// where the reader has none), within the reach of the flanks the gear sheet draws, and the
// tooth spaces are open on it.
bool outsideDiameterHolds(const geometry::InvoluteGear& gear, double outside, double root, const char* closing);

}  // namespace hxk::input
