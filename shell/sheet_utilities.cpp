// Sheet utilities: chart axis scale, credit block, event handling, sheet moves.
#include "shell/sheet_utilities.h"

#include <algorithm>

#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/range.h"
#include "platform/value/arith.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"

namespace hxk::shell {

const char* const kCreditText = "歯車面取り加工・NCプログラム作成ワークブック";
const char* const kCreditLabel = "お問い合わせ";
const char* const kCreditLink = "https://example.com/gear-chamfer/";

std::int32_t majorUnitForSpan(std::int32_t span) {
    if (span < 5) return 1;
    if (span < 20) return 2;
    return 5;
}

void setChartScale(std::int16_t i, std::int32_t yMin, std::int32_t yMax, std::int32_t xMin,
                   std::int32_t xMax) {
    Ref<host::Worksheet> sheet = application()->ActiveSheet();
    Ref<host::Chart> chart = sheet->ChartObjects(Variant(i))->Chart();
    const double unit = majorUnitForSpan(checkedSubtract(yMax, yMin));
    sheet->Unprotect();
    Ref<host::Axis> y = chart->Axes(host::kXlValue);
    y->setMinimumScale(yMin);
    y->setMaximumScale(yMax);
    y->setMajorUnit(unit);
    Ref<host::Axis> x = chart->Axes(host::kXlCategory);
    x->setMinimumScale(xMin);
    x->setMaximumScale(xMax);
    x->setMajorUnit(unit);
    sheet->Protect();
}

namespace {
// Merges row cells first..last of one row and writes one value into them, then aligns
// them. The write raises the sheet's Change event, and a sheet's change handler protects its
// sheet when it ends: the sheet is unprotected again before the cells are formatted.
Ref<host::Range> mergedCells(host::Worksheet& sheet, std::int32_t row, std::int32_t first,
                             std::int32_t last, const char* text, std::int32_t alignment) {
    Ref<host::Range> cells = sheet.Range(sheet.Cells(row, first), sheet.Cells(row, last));
    cells->Merge();
    cells->setValue(Variant(text));
    sheet.Unprotect();
    cells->setHorizontalAlignment(alignment);
    return cells;
}
}  // namespace

void stampCreditBlock(Object* target, std::int16_t c1, std::int16_t r, std::int16_t c2,
                      std::int16_t cL) {
    // Protection and the link belong to the sheet that receives the block, whichever sheet
    // is active: writing one sheet while unprotecting another fails on a protected sheet.
    Ref<host::Worksheet> sheet = host::as<host::Worksheet>(target);
    const std::int32_t nextRow = checkedAdd<std::int32_t>(r, 1);

    RestoringGuard guard;  // a block that cannot be placed leaves the sheet protected as it was
    guard.unprotect(*sheet);
    mergedCells(*sheet, r, c1, c2, kCreditText, host::kXlLeft)->setLocked(true);
    mergedCells(*sheet, nextRow, c1, cL - 1, kCreditLabel, host::kXlCenter)->setLocked(true);
    Ref<host::Range> link = mergedCells(*sheet, nextRow, cL, c2, kCreditLink, host::kXlLeft);
    sheet->Hyperlinks()->Add(link, kCreditLink, kCreditLink);
    guard.unprotect(*sheet);  // the link's text is a write too
    link->setLocked(false);

    guard.protect(*sheet);
}

void stampCreditBlockHelperSheet() { stampCreditBlock(document(kWsInputHelper), 4, 18, 7, 6); }
void stampCreditBlockGearSheet() { stampCreditBlock(document(kWsGearInput), 3, 31, 6, 5); }
void stampCreditBlockHobSheet() { stampCreditBlock(document(kWsHobData), 13, 27, 17, 15); }
void stampCreditBlockThicknessSheet() {
    stampCreditBlock(document(kWsThicknessConversion), 9, 20, 12, 11);
}

void EnableEventsOn() { application()->setEnableEvents(true); }

void showSheet(host::Worksheet& sheet) { sheet.setVisible(host::kXlSheetVisible); }
void hideSheet(host::Worksheet& sheet) { sheet.setVisible(host::kXlSheetHidden); }
void selectActiveA1() { application()->ActiveSheet()->Range("A1")->Select(); }

std::string cellName(host::Worksheet& sheet, std::int32_t row, std::int32_t column) {
    std::string address = sheet.Cells(row, column)->Address();
    std::erase(address, '$');
    return sheet.Name() + " " + address;
}

std::string cellRequirement(host::Worksheet& sheet, std::int32_t row, std::int32_t column, const char* field,
                            const std::string& phrase) {
    return cellName(sheet, row, column) + " の" + field + "は" + phrase + "を入力してください。";
}

}  // namespace hxk::shell
