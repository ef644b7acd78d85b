// The process sheets' modules.
#include "sheets/process/process_sheet.h"

#include <string>

#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "sheets/process/form_record.h"
#include "sheets/process/module_state.h"
#include "sheets/process/process_table.h"
#include "sheets/process/sheet_template.h"
#include "shell/restoring_guard.h"

namespace hxk::process {

namespace {

constexpr const char* kMachined = "あり";
constexpr const char* kNotMachined = "なし";
constexpr const char* kUseMark = "○";

struct SwitchRow {
    const char* cell;
    std::int32_t row;  // the row of the process table on wsNcProgram
};

struct ProcessSheetLayout {
    std::int32_t code;
    const char* useMark;  // on wsNcProgram
    SwitchRow switches[3];
    int switchCount;
    bool greyAnyOtherText;  // every text but "あり" greys the row, not only "なし"
    bool hasOptionButtons;
};

constexpr ProcessSheetLayout kLayouts[] = {
    {shell::kWsChamferZ, "B6", {{"C15", 6}, {"D15", 7}, {"E15", 8}}, 3, false, false},
    {shell::kWsChamferX, "B9", {{"C15", 9}, {"D15", 10}}, 2, true, true},
    {shell::kWsChamferBall, "B11", {{"C15", 11}, {"D15", 12}}, 2, false, true},
    {shell::kWsChamferB, "B13", {{"C15", 13}, {"D15", 14}}, 2, false, false},
};

const ProcessSheetLayout& layoutOf(std::int32_t code) {
    for (const ProcessSheetLayout& l : kLayouts)
        if (l.code == code) return l;
    raise(kErrSubscript);
}

std::string cellText(host::Worksheet& sheet, const std::string& address) {
    return toText(sheet.Range(address)->Value());
}

// A hidden sheet cannot be selected: a change on a hidden process sheet (a run macro's
// write) is handled without bringing the sheet forward.
void selectWhenShown(host::Worksheet& sheet) {
    if (sheet.Visible() == host::kXlSheetVisible) sheet.Select();
}

void shadeSwitchRow(shell::RestoringGuard& guard, const ProcessSheetLayout& layout, const std::string& state,
                    std::int32_t row) {
    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    selectWhenShown(program);
    guard.unprotect(program);
    if (state == kMachined) shadeInUse(program, row, row, 'F');
    else if (state == kNotMachined || layout.greyAnyOtherText) shadeRowNotMachined(program, row);
    guard.protect(program);
}

Ref<host::Control> button(host::Worksheet& sheet, const char* name) { return sheet.Controls(name); }

// Shows or hides one button; a shown button is chosen or not only when `choose` says so.
void setButton(host::Worksheet& sheet, const char* name, bool visible, const bool* chosen) {
    Ref<host::Control> b = button(sheet, name);
    b->setVisible(visible);
    if (chosen) b->setValue(Variant(*chosen));
}

// The flank chosen by OptionButton_L / OptionButton_R: "L", "R" or "" for neither.
std::string chosenFlank(host::Worksheet& sheet) {
    if (toBool(button(sheet, "OptionButton_L")->Value())) return "L";
    if (toBool(button(sheet, "OptionButton_R")->Value())) return "R";
    return "";
}

// The flank whose pair W7:W8 hold. Noted by the last swap or update of this run; before
// any (after the library loads, or after the global reset) W6 tells it, as it holds the
// row-6 value of the flank last loaded (C6 left, D6 right); when it tells neither apart,
// the pair is taken as `otherwise`'s, so that nothing moves on a guess.
std::string& shownPairFlank(host::Worksheet& x, const std::string& otherwise) {
    std::string& shown = rt::moduleState<wsChamferXState>().shownPairFlank;
    if (!shown.empty()) return shown;
    const Variant w6 = x.Range("W6")->Value();
    const bool left = sameValue(w6, x.Range("C6")->Value());
    const bool right = sameValue(w6, x.Range("D6")->Value());
    shown = left != right ? (left ? "L" : "R") : otherwise;
    return shown;
}

void copyCell(host::Worksheet& sheet, const char* to, const char* from) {
    sheet.Range(to)->setValue(sheet.Range(from)->Value());
}

void loadFlankPair(host::Worksheet& x, const std::string& flank) {
    if (flank == "L") {
        copyCell(x, "W6", "C6");
        copyCell(x, "W15", "W7");
        copyCell(x, "W16", "W8");
        copyCell(x, "W7", "V15");
        copyCell(x, "W8", "V16");
    } else {
        copyCell(x, "W6", "D6");
        copyCell(x, "V15", "W7");
        copyCell(x, "V16", "W8");
        copyCell(x, "W7", "W15");
        copyCell(x, "W8", "W16");
    }
}

void showModeless(std::int16_t classNumber) { singleInstance(classNumber)->Show(0); }

}  // namespace

void processSheetChange(std::int32_t code, host::Range* target) {
    const ProcessSheetLayout& layout = layoutOf(code);
    // Event handling and each sheet's protection come back however the handler ends.
    shell::RestoringGuard guard;
    guard.eventsOff();
    host::Worksheet& sheet = shell::document<host::Worksheet>(code);
    guard.unprotect(sheet);
    Ref<host::Range> switches[3];
    for (int i = 0; i < layout.switchCount; ++i) switches[i] = sheet.Range(layout.switches[i].cell);
    Ref<host::Range> helixHand = sheet.Range("C3");

    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    if (cellText(program, layout.useMark) == kUseMark)
        for (int i = 0; i < layout.switchCount; ++i)
            if (InRange(target, switches[i].get()))
                shadeSwitchRow(guard, layout, toText(switches[i]->Value()), layout.switches[i].row);
    if (InRange(target, helixHand.get())) copyHelixHand(toText(helixHand->Value()));
    if (layout.hasOptionButtons) {
        if (InRange(target, switches[0].get())) updateOptionButtons(code);
        if (InRange(target, switches[1].get())) updateOptionButtons(code);
    }
    selectWhenShown(sheet);
    guard.protect(sheet);
    guard.eventsOn();
}

void updateOptionButtons(std::int32_t code) {
    host::Worksheet& sheet = shell::document<host::Worksheet>(code);
    const bool left = cellText(sheet, "C15") == kMachined;
    const bool right = cellText(sheet, "D15") == kMachined;
    const bool both = left && right;
    if (code == shell::kWsChamferX) {
        // Noted before the buttons change: the pair in W7:W8 is not yet the new choice's.
        shownPairFlank(sheet, chosenFlank(sheet));
    }
    // Both switches on: the buttons are shown and the choice stays as it was.
    const bool* chooseLeft = both ? nullptr : &left;
    const bool* chooseRight = both ? nullptr : &right;
    setButton(sheet, "OptionButton_L", left, chooseLeft);
    setButton(sheet, "OptionButton_R", right, chooseRight);
    if (code == shell::kWsChamferBall) {
        setButton(sheet, "OptionButton_L0", left, chooseLeft);
        setButton(sheet, "OptionButton_R0", right, chooseRight);
    }
    if (code == shell::kWsChamferX) SwapFlankData();
}

void SwapFlankData() {
    host::Worksheet& x = shell::document<host::Worksheet>(shell::kWsChamferX);
    shell::RestoringGuard guard;
    guard.unprotect(x);
    guard.eventsOff();
    const std::string chosen = chosenFlank(x);
    std::string& shown = shownPairFlank(x, chosen);
    if (!chosen.empty() && chosen != shown) {
        loadFlankPair(x, chosen);
        shown = chosen;
    }
    guard.eventsOn();
    guard.protect(x);
}

template <std::int32_t Code>
void UnprotectProfileData() {
    if constexpr (Code == shell::kWsChamferX) unprotectProfileData(rt::moduleState<wsChamferXState>().profileData);
    else unprotectProfileData(rt::moduleState<wsChamferBallState>().profileData);
}
template void UnprotectProfileData<shell::kWsChamferX>();
template void UnprotectProfileData<shell::kWsChamferBall>();

void OpenAxialPathForm() { showModeless(shell::kAxialPathForm); }

template <std::int32_t Code>
void OpenSectionStepForm() {
    showModeless(shell::kSectionStepForm);
    if constexpr (Code == shell::kWsChamferBall) ball_semitop::side_chamfer::drawBallChamferSection();
}
template void OpenSectionStepForm<shell::kWsChamferX>();
template void OpenSectionStepForm<shell::kWsChamferBall>();

void OpenPathDisplayForm() { showModeless(shell::kPathDisplayForm); }

void EmptySheetProcedure() {}

}  // namespace hxk::process
