// Sheet utilities that many sheets share: the one operation that sets a chart's axis
// limits and major unit, the credit block (a text line and a link in merged, protected
// cells), switching the host's event handling back on, and the small steps of moving the
// user between sheets (show, hide, select A1 of the active sheet).
//
// Axis limits are whole chart units (the charts plot millimetres): 32-bit integers; the
// chart index is a 16-bit integer counting the sheet's chart objects from 1. Axis codes:
// 2 is the value axis (vertical, y), 1 the category axis (horizontal, x).
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/worksheet.h"

namespace hxk::shell {

// The major unit for a y span (yMax - yMin): 1 below 5, 2 from 5 below 20, 5 from 20; a
// zero or negative span gives 1.
std::int32_t majorUnitForSpan(std::int32_t span);

// Sets both axes of chart object i of the active sheet: y from yMin to yMax, x from xMin to
// xMax, both with the major unit of the y span. The limits go to the host unchanged; the
// sheet is unprotected around the change and protected again (no password). A missing
// chart raises the host's error before anything changes; the span overflowing 32 bits
// raises overflow.
void setChartScale(std::int16_t i, std::int32_t yMin, std::int32_t yMax, std::int32_t xMin,
                   std::int32_t xMax);

// Writes the credit block on `sheet`: row r, columns c1 to c2 merged with the credit text;
// row r + 1, columns c1 to cL - 1 merged with the label, cL to c2 merged with the link
// (the only cells left unlocked). The sheet is unprotected for the writes and protected
// at the end. Needs c1 < cL <= c2.
void stampCreditBlock(Object* sheet, std::int16_t c1, std::int16_t r, std::int16_t c2,
                      std::int16_t cL);
// The fixed placements of the gear and hob input sheets.
void stampCreditBlockHelperSheet();
void stampCreditBlockGearSheet();
void stampCreditBlockHobSheet();
void stampCreditBlockThicknessSheet();

// Sets the host's EnableEvents to True.
void EnableEventsOn();

// Moving the user: show sets Visible to -1, hide to 0 (hidden, not very hidden).
void showSheet(host::Worksheet& sheet);
void hideSheet(host::Worksheet& sheet);
// Selects cell A1 of the active sheet.
void selectActiveA1();

// A cell as the refusals name it: "<tab name> <cell>" (the cell as "C5", no "$").
std::string cellName(host::Worksheet& sheet, std::int32_t row, std::int32_t column);
// What an input cell must hold, as every refusal of a cell words it:
// "<tab name> <cell> の<field>は<phrase>を入力してください。" (the cell as "C5", no "$").
std::string cellRequirement(host::Worksheet& sheet, std::int32_t row, std::int32_t column, const char* field,
                            const std::string& phrase);

// The credit texts; the link is also its displayed text.
extern const char* const kCreditText;
extern const char* const kCreditLabel;
extern const char* const kCreditLink;

}  // namespace hxk::shell
