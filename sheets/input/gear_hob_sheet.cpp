// GearHobSheet: the gear and hob input sheet's procedures.
#include "sheets/input/gear_hob_sheet.h"

#include "geometry/involute_gear.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/host/worksheet.h"
#include "platform/host/worksheet_function.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/chart_scaling.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/sheet_utilities.h"
#include "shell/startup.h"
#include "sheets/input/input_cells.h"
#include "sheets/input/hob_generation_sheet.h"
#include "sheets/input/hob_profile_form.h"
#include "sheets/input/module_state.h"
#include "sheets/process/sheet_template.h"
#include "tools/hob_model.h"

namespace hxk::input {

namespace {

// The looks of a value cell: an input, or greyed out (grey text on grey) and struck through.
const std::int32_t kInputFill = rgb(Variant(230), Variant(184), Variant(183));
const std::int32_t kGreyedOut = rgb(Variant(166), Variant(166), Variant(166));

struct KindLabels {
    const char* kind;
    const char* gearSheet[3];        // B10, B11, B12
    const char* conversionSheet[2];  // B13, B14
    bool valueIsInput;               // C12 / C14 takes the ball diameter or the span count
};

// The blanks and the widths of the characters are part of the labels.
const KindLabels kKindLabels[] = {
    {geometry::kNormalShiftKind,
     {" 歯直転位係数（歯切時）", " 歯直転位係数（完成）", ""},
     {"   歯直転位係数", ""},
     false},
    {geometry::kTransverseShiftKind,
     {" 軸直転位係数（歯切時）", " 軸直転位係数（完成）", ""},
     {"   軸直転位係数", ""},
     false},
    {geometry::kOverBallKind, {"OBD（歯切時）", "OBD（完成）", "ﾎﾞｰﾙ径"}, {"     OBD", "　 　ﾎﾞｰﾙ径"}, true},
    {geometry::kSpanKind,
     {" ﾏﾀｷﾞ歯厚  （歯切時）", " ﾏﾀｷﾞ歯厚  （完成）", "　　 ﾏﾀｷﾞ枚数"},
     {"     ﾏﾀｷﾞ歯厚", "　　 ﾏﾀｷﾞ枚数"},
     true},
};

const KindLabels* labelsFor(const std::string& kind) {
    for (const KindLabels& k : kKindLabels)
        if (kind == k.kind) return &k;
    return nullptr;
}


// Shows a side sheet of the gear sheet, makes it the active sheet and selects its A1.
void openSideSheet(host::Worksheet& sheet) {
    shell::showSheet(sheet);
    sheet.Select();
    sheet.Range("A1")->Select();
}

}  // namespace

void relabelThicknessRows(host::Range& kindCell, const std::string& kind, ThicknessRows rows) {
    const KindLabels* k = labelsFor(kind);
    if (!k) return;
    const bool gearSheet = rows == ThicknessRows::GearSheet;
    const int labelCount = gearSheet ? 3 : 2;
    const char* const* labels = gearSheet ? k->gearSheet : k->conversionSheet;
    for (int i = 0; i < labelCount; ++i) kindCell.Offset(i + 1, -1)->setValue(Variant(labels[i]));
    Ref<host::Range> value = kindCell.Offset(labelCount, 0);
    value->Interior()->setColor(k->valueIsInput ? kInputFill : kGreyedOut);
    value->Font()->setColor(k->valueIsInput ? 0 : kGreyedOut);
    const std::int32_t line = k->valueIsInput ? host::kXlNone : host::kXlContinuous;
    value->Borders(host::kXlDiagonalDown)->setLineStyle(line);
    kindCell.Offset(labelCount, -1)->Borders(host::kXlDiagonalDown)->setLineStyle(line);
    if (gearSheet)
        kindCell.Worksheet()->Controls("CommandButton_obdOnOff")->setVisible(kind == geometry::kOverBallKind);
}

void GearSheetChange(host::Range* target) {
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    shell::RestoringGuard guard;
    guard.eventsOff();
    guard.unprotect(gear);
    Ref<host::Range> kindCell = gear.Range("C9");
    if (process::InRange(target, kindCell.get()))
        relabelThicknessRows(*kindCell, toText(kindCell->Value()), ThicknessRows::GearSheet);
    // The sheet goes back as the change found it: protected at rest, still open when the
    // change came from a procedure that holds it open for its own writes.
    guard.eventsOn();
}

void refreshGearSheetObdColumns() { refreshObdColumns(); }

void openHobDataSheet() {
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    host::Worksheet& hob = sheetOf(shell::kWsHobData);
    // The hob block in the order of the hob model's properties.
    static const char* const kPairs[][2] = {
        {"D5", "C6"},   {"D6", "C7"},   {"D7", "C19"},  {"D8", "C20"},  {"D9", "C21"},
        {"D10", "C22"}, {"D11", "C23"}, {"D12", "C24"}, {"D13", "C25"}, {"D14", "C26"},
        {"D15", "C27"}, {"D16", "C28"}, {"D17", "C29"},
    };
    for (const auto& [to, from] : kPairs) hob.Range(to)->setValue(gear.Range(from)->Value());
    openSideSheet(hob);
}

void openThicknessConversionSheet() {
    const Variant kind(toText(sheetOf(shell::kWsGearInput).Range("C9")->Value()));
    host::Worksheet& conversion = sheetOf(shell::kWsThicknessConversion);
    shell::showSheet(conversion);
    conversion.Select();
    conversion.Range("F20")->setValue(kind);
    conversion.Range("A1")->Select();
}

void openStockAllowanceForm() {
    host::as<host::Form>(shell::defaultInstance(shell::kStockAllowanceForm))->Show();
}

void openHobProfileForm() {
    Ref<host::Worksheet> sheet = shell::application()->ActiveSheet();
    Variant module(numberIn(*sheet, "C6")), pressureAngle(numberIn(*sheet, "C7"));
    Ref<host::Form> form = host::as<host::Form>(shell::defaultInstance(shell::kHobProfileForm));
    ShowHobProfileForm(form.get(), module, pressureAngle);
}

void openHelperInputSheet() { openSideSheet(sheetOf(shell::kWsInputHelper)); }

void zoomGearChartToTooth() { shell::scaleChartAxes(1); }

void swapGearChartSeries() { process::swapSeriesPair(1, 2); }
void toggleGearChartSeriesGroup() { process::toggleSeriesGroup({10, 11, 12, 13}, 1, 2); }

void unprotectGearProfileData() { process::unprotectProfileData(rt::moduleState<GearHobSheetState>().profileData); }

void applyStandardHobValues() {
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    const double addendum = numberIn(gear, "F19"), thickness = numberIn(gear, "F20");
    const double depth = numberIn(gear, "F21"), standardTip = numberIn(gear, "F22");
    const double module = numberIn(gear, "C6");
    // The tip radius of a standard hob, at most 0.3 module.
    const double cap = 0.3 * module;
    const double tip = standardTip > cap ? cap : standardTip;
    gear.Range("C19")->setValue(Variant(addendum));
    gear.Range("C20")->setValue(Variant(thickness));
    gear.Range("C21")->setValue(Variant(depth));
    gear.Range("C22")->setValue(Variant(shell::application()->WorksheetFunction()->RoundDown(tip, 4)));
    gear.Range("C23")->setValue(Variant(tools::kFlagWithout));
    gear.Range("C26")->setValue(Variant(tools::kFlagWithout));
    gear.Range("A1")->Select();
}

}  // namespace hxk::input
