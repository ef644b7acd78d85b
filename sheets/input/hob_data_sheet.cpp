// The hob data sheet's procedures.
//
// Chart window: x over the outline's extent, y from its lowest point, the x span to the y
// span as 1.4 to 1; when the outline is taller than that allows, x is widened symmetrically
// to 1.4 times half its height.
#include "sheets/input/hob_data_sheet.h"

#include <cmath>
#include <memory>

#include "platform/host/application.h"
#include "platform/host/chart.h"
#include "platform/host/worksheet_function.h"
#include "platform/runtime/services.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"
#include "shell/restoring_guard.h"
#include "shell/sheet_utilities.h"
#include "shell/startup.h"
#include "sheets/input/input_cells.h"
#include "sheets/input/module_state.h"

namespace hxk::input {

namespace {

// The hob block of the data sheet and the gear sheet's cells it mirrors, in the order of
// the hob model's properties.
const char* const kHobBlock[][2] = {
    {"D5", "C6"},   {"D6", "C7"},   {"D7", "C19"},  {"D8", "C20"},  {"D9", "C21"},
    {"D10", "C22"}, {"D11", "C23"}, {"D12", "C24"}, {"D13", "C25"}, {"D14", "C26"},
    {"D15", "C27"}, {"D16", "C28"}, {"D17", "C29"},
};

constexpr double kOutlineStepDegrees = 5;
// Rows 4 to 100 are also the rows that scaleHobDataChart searches for its extent, so the two
// ranges have to change together; an outline point below row 100 would be neither cleared nor
// measured.
constexpr const char* kOutlineArea = "B4:C100";
// Across to up of the chart window.
constexpr double kAspect = 1.4;

// The hob stays in the module state between calls, so drawing uses the values of the last load and
// not the cells as they stand now.
tools::HobModel& loadedHob() {
    auto& hob = rt::moduleState<HobDataSheetState>().hobDataModel;
    if (!hob) raise(kErrObjectNotSet, "no hob has been loaded");
    return *hob;
}

// Back on the gear input sheet with the hob data sheet hidden.
void backToGearSheet() {
    shell::stampCreditBlockHobSheet();
    // The gear sheet is selected first, so that the hob data sheet is no longer the active one
    // when it is hidden.
    sheetOf(shell::kWsGearInput).Select();
    shell::hideSheet(sheetOf(shell::kWsHobData));
}

}  // namespace

// The order matters: the outline is drawn from the model just loaded, and the chart limits are
// measured from the points just written. The profile data sheet is unprotected here because
// clearing and drawing write to it without lifting its protection themselves.
void refreshHobDataSheet() {
    host::Worksheet& data = sheetOf(shell::kWsProfileData);
    // A refresh that fails part way (a text in the hob block) leaves each sheet it
    // unprotected protected as it was.
    shell::RestoringGuard guard;
    guard.unprotect(data);
    clearHobDataOutline();
    loadHobDataModel();
    drawHobDataOutline();
    scaleHobDataChart();
    shell::stampCreditBlockHobSheet();
    guard.protect(data);
}

// Without this, a shorter new outline would leave the tail of a longer earlier one below it, and
// the chart limits would still take those points in.
void clearHobDataOutline() { sheetOf(shell::kWsProfileData).Range(kOutlineArea)->ClearContents(); }

void loadHobDataModel() {
    host::Worksheet& sheet = sheetOf(shell::kWsHobData);
    auto& hob = rt::moduleState<HobDataSheetState>().hobDataModel;
    // A fresh model, so that no value of an earlier load carries over.
    hob = std::make_unique<tools::HobModel>();
    tools::HobModel& h = *hob;
    h.setModule(numberIn(sheet, "D5"));
    h.setPressureAngle(numberIn(sheet, "D6"));
    h.setAddendum(numberIn(sheet, "D7"));
    h.setToothThickness(numberIn(sheet, "D8"));
    h.setWholeDepth(numberIn(sheet, "D9"));
    h.setTipRadius(numberIn(sheet, "D10"));
    h.setChamferFlag(textIn(sheet, "D11"));
    h.setChamferHeight(numberIn(sheet, "D12"));
    h.setChamferAngle(numberIn(sheet, "D13"));
    h.setProtuberanceFlag(textIn(sheet, "D14"));
    h.setProtuberanceAmount(numberIn(sheet, "D15"));
    h.setProtuberanceAngle(numberIn(sheet, "D16"));
    h.setProtuberanceHeight(numberIn(sheet, "D17"));
}

void drawHobDataOutline() {
    tools::HobModel& hob = loadedHob();
    host::Worksheet& data = sheetOf(shell::kWsProfileData);
    double step = kOutlineStepDegrees;
    const Variant outline = hob.hobOutline(step);
    const std::int32_t last = outline.arrayValue().ubound(1);
    // The block fits a table whose rows count from 0: a last index of 20 fills the 21 rows 4 to
    // 24.
    data.Range(data.Cells(4, 2), data.Cells(last + 4, 3))->setValue(outline);

    host::Worksheet& sheet = sheetOf(shell::kWsHobData);
    const double m = hob.Module();
    // The rack's pitch is PI * m, so a module of 2 puts the marker lines at x = -3.14 and 3.14,
    // running from y = -20 to 20. Each line is a pair of points, rows 5 and 6 on the left, 8 and 9
    // on the right; row 7 is not written.
    const double halfPitch = PI * m / 2;
    shell::RestoringGuard guard;
    guard.unprotect(sheet);
    sheet.Range("X5")->setValue(Variant(-halfPitch));
    sheet.Range("Y5")->setValue(Variant(-10 * m));
    sheet.Range("X6")->setValue(Variant(-halfPitch));
    sheet.Range("Y6")->setValue(Variant(10 * m));
    sheet.Range("X8")->setValue(Variant(halfPitch));
    sheet.Range("Y8")->setValue(Variant(-10 * m));
    sheet.Range("X9")->setValue(Variant(halfPitch));
    sheet.Range("Y9")->setValue(Variant(10 * m));
    guard.protect(sheet);
}

void scaleHobDataChart() {
    host::Worksheet& data = sheetOf(shell::kWsProfileData);
    Ref<host::WorksheetFunction> f = shell::application()->WorksheetFunction();
    const Variant xs(ObjectRef(data.Range("B4:B100"))), ys(ObjectRef(data.Range("C4:C100")));
    // Floor plus 1 puts the upper limit strictly above the largest value, even a whole one: 3.2
    // and 3 both give 4.
    const double xLo = std::floor(f->Min({xs})), xHi = std::floor(f->Max({xs})) + 1;
    const double yLo = std::floor(f->Min({ys})), yHi = std::floor(f->Max({ys})) + 1;
    double xMin = xLo, xMax = xHi;
    // Only xHi is tested, which takes the outline as symmetrical about x = 0. With xHi = 4 and y
    // from -5 to 4, 8 is less than 9 * 1.4 = 12.6, so h = floor(-6.3) = -7, x runs from -7 to 7
    // and yMax becomes -5 + 14 / 1.4 = 5. Flooring the negative half-width rounds it outward, so
    // the top of the outline stays inside the window.
    if (!(2 * xHi >= (yHi - yLo) * kAspect)) {
        const double h = std::floor((yLo - yHi) / 2 * kAspect);
        xMin = h;
        xMax = -h;
    }
    const double yMax = yLo + 2 * xMax / kAspect;

    // The chart is looked up on the active sheet, so the sheet that carries it must be active when
    // this runs.
    Ref<host::Worksheet> active = shell::application()->ActiveSheet();
    Ref<host::Chart> chart = active->ChartObjects(Variant(std::int16_t(1)))->Chart();
    shell::RestoringGuard guard;
    guard.unprotect(*active);
    Ref<host::Axis> y = chart->Axes(host::kXlValue);
    y->setMinimumScale(yLo);
    y->setMaximumScale(yMax);
    Ref<host::Axis> x = chart->Axes(host::kXlCategory);
    x->setMinimumScale(xMin);
    x->setMaximumScale(xMax);
    guard.protect(*active);
    shell::selectActiveA1();
}

// Works on a local hob, so the model that the drawing uses stays as loaded. D12 is not read, since
// the chamfer height is the unknown here.
void solveHobChamferHeight() {
    host::Worksheet& sheet = sheetOf(shell::kWsHobData);
    host::Worksheet& gear = sheetOf(shell::kWsGearInput);
    tools::HobModel hob;
    hob.setModule(numberIn(sheet, "D5"));
    hob.setPressureAngle(numberIn(sheet, "D6"));
    hob.setAddendum(numberIn(sheet, "D7"));
    hob.setToothThickness(numberIn(sheet, "D8"));
    hob.setWholeDepth(numberIn(sheet, "D9"));
    hob.setTipRadius(numberIn(sheet, "D10"));
    hob.setChamferFlag(textIn(sheet, "D11"));
    hob.setChamferAngle(numberIn(sheet, "D13"));
    double z = numberIn(gear, "C5"), beta = numberIn(gear, "C8"), shift = numberIn(gear, "F10");
    double target = numberIn(sheet, "K11");

    // Protection is lifted from the active sheet while K12 is written on the hob data sheet, so
    // this expects that sheet to be the active one.
    Ref<host::Worksheet> active = shell::application()->ActiveSheet();
    shell::RestoringGuard guard;
    guard.unprotect(*active);
    sheet.Range("K12")->ClearContents();
    const double height = hob.hobSolveForDiameter(z, beta, shift, target);
    sheet.Range("K12")->setValue(Variant(height));
    guard.protect(*active);
}

void applyHobDataToGearInput() {
    const std::int32_t answer = rt::msgBox("内容をホブ創成図へ反映して大丈夫ですか？", rt::kYesNoQuestion, "確認");
    if (answer == rt::kAnswerYes) {
        host::Worksheet& sheet = sheetOf(shell::kWsHobData);
        host::Worksheet& gear = sheetOf(shell::kWsGearInput);
        shell::RestoringGuard guard;
        // With events off, the thirteen writes do not each set off the gear sheet's change
        // handling. The values are copied as they stand, without a number check.
        guard.eventsOff();
        for (const auto& [from, to] : kHobBlock) gear.Range(to)->setValue(sheet.Range(from)->Value());
        guard.eventsOn();
    }
    backToGearSheet();
}

// Changes made in D5 to D17 are not handed to the gear sheet on this way out.
void closeHobDataSheet() { backToGearSheet(); }

}  // namespace hxk::input
