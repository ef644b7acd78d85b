// The settings cells of the NC settings sheet (wsNcSettings), which NC process planning,
// the NC program writer and the NC file export read, and applying one stored equipment
// setting (a row of POST_PROGRAM_HXK, found by its POST_NAME) to them.
//
// The two list columns of a setting are texts of items joined by single commas: coordSet
// nine items (the X, Y, Z and rotary axis letters, their four signs "＋" or "－", and
// True or False for X as a diameter), Macro_V 31 macro-variable names, V(0) to V(30),
// whose item 10 is never used. A two-cell range (L24:M24) receives one value in both
// cells; the readers read the left one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/value/variant.h"

namespace hxk::settings {

inline constexpr std::size_t kCoordSetItems = 9;
inline constexpr std::size_t kMacroVItems = 31;
inline constexpr std::size_t kUnusedMacroItem = 10;  // V(10): no control, no cell, written empty

// A plain column of the setting and the cell that shows it, in the order the apply writes them.
struct SettingCell {
    const char* column;
    const char* cell;
};
// The program numbers (BEGINING_OF_PROGRAM .. END_OF_PROGRAM into L24:M24 .. L29:M29).
extern const SettingCell kProgramNumberCells[6];
// The file options and the control (PHeadPercent, PEndPercent, outputfileO into M6 to M8,
// MPextension into M9, NCdevice into L10:M10).
extern const SettingCell kFileOptionCells[5];
// The cells of coordSet's items 0 to 8.
extern const char* const kCoordSetCells[kCoordSetItems];
// The cell of Macro_V item k: R(6 + k); item 10 has none.
std::string macroVariableCell(std::size_t item);

// The items of a comma-separated list column, as Split gives them: Null, Empty and "" have none.
std::vector<std::string> listItems(const Variant& column);

// Copies the stored setting of that name (any value, taken as text) into the settings
// cells. A name that is empty or not stored: "出力設備が空欄かデータベースにデータがありません。"
// and no cell changes. A coordSet of fewer than nine items or a Macro_V of fewer than 31:
// a message and no cell changes. Otherwise every settings cell but R16 is overwritten,
// the sheet unprotected for the writes and protected again.
void applyPostSettingToSheet(const Variant& name);

}  // namespace hxk::settings
