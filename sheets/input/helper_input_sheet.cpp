// The helper input sheet and the settings-name loader.
#include "sheets/input/helper_input_sheet.h"

#include <string>

#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/sheet_utilities.h"
#include "sheets/input/input_cells.h"

namespace hxk::input {

namespace {


// Back on the gear input sheet with the helper sheet hidden and A1 selected.
void backToGearSheet(host::Worksheet& gear, host::Worksheet& helper) {
    gear.Select();
    shell::hideSheet(helper);
    gear.Range("A1")->Select();
}

// The settings names: column S, rows 6 to 36.
constexpr std::int32_t kNamesColumn = 19;
constexpr std::int32_t kFirstNameRow = 6;
constexpr int kNameCount = 31;
// The form has no box for this item.
constexpr int kItemWithoutBox = 10;

}  // namespace

void returnHelperInputs() {
    host::Worksheet& helper = sheetOf(shell::kWsInputHelper);
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    const double module = numberIn(helper, "C13");
    const double pressureAngle = numberIn(helper, "C12");
    const double helixAngle = numberIn(helper, "C14");
    gear.Select();
    gear.Range("C6")->setValue(Variant(module));
    gear.Range("C7")->setValue(Variant(pressureAngle));
    gear.Range("C8")->setValue(Variant(helixAngle));
    shell::hideSheet(helper);
    gear.Range("A1")->Select();
}

void closeHelperInputSheet() {
    shell::stampCreditBlockHelperSheet();
    backToGearSheet(sheetOf(shell::kWsGearInput), sheetOf(shell::kWsInputHelper));
}

void loadSettingsNamesToForm() {
    host::Worksheet& settings = sheetOf(shell::kWsNcSettings);
    std::string names[kNameCount];
    for (int i = 0; i < kNameCount; ++i) names[i] = toText(settings.Cells(kFirstNameRow + i, kNamesColumn)->Value());
    Ref<host::Form> form = host::as<host::Form>(shell::defaultInstance(shell::kOutputSettingsForm));
    for (int i = 0; i < kNameCount; ++i)
        if (i != kItemWithoutBox) form->Controls("TextBox_V" + std::to_string(i))->setValue(Variant(names[i]));
    form->Show(0);
}

}  // namespace hxk::input
