// The run macros of the process sheets and the tool-data check.
#include "chamfer/ball_semitop/process_run_macros.h"

#include <cstdint>
#include <string>

#include "chamfer/approach/axial_flank_chamfer.h"
#include "chamfer/approach/axial_root_chamfer.h"
#include "chamfer/approach/radial_chamfer.h"
#include "chamfer/ball_semitop/ball_deburr.h"
#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/module_state.h"
#include "chamfer/ball_semitop/semitop_chamfer.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/form.h"
#include "platform/host/worksheet_function.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/startup.h"

namespace hxk::ball_semitop::run_macros {

namespace {

ProcessRunMacrosState& state() { return rt::moduleState<ProcessRunMacrosState>(); }

// The tool block of each process sheet: its rows and how many cells a complete block fills.
struct ToolBlock {
    // Compared with the active sheet's code name, whereas sheetCode fetches the sheet whose cells
    // are counted.
    const char* codeName;
    std::int32_t sheetCode;
    std::int32_t firstRow;
    std::int32_t lastRow;
    std::int16_t cells;
};
// Each cells value equals lastRow - firstRow + 1, so one empty cell makes a block incomplete.
// Change the rows and the count together.
constexpr ToolBlock kToolBlocks[] = {
    {"wsChamferZ", shell::kWsChamferZ, 32, 35, 4},
    {"wsChamferX", shell::kWsChamferX, 29, 36, 8},
    {"wsChamferBall", shell::kWsChamferBall, 27, 34, 8},
    {"wsChamferB", shell::kWsChamferB, 23, 30, 8},
    {"wsSemitopGeneration", shell::kWsSemitopGeneration, 22, 29, 8},
};

// Sets the tool column and checks the block; true when the run may go on.
bool toolBlockComplete(std::int16_t column) {
    // The check takes no arguments and reads the column from the state, so it has to be stored
    // before the call. The result comes back the same way, as -1 for missing data.
    state().toolColumn = column;
    checkToolDataComplete();
    return state().toolInputMissing != -1;
}

// After a side-chamfer run: the views start at the end face with the computed flank.
void resetBallChamferViews(const char* sectionButton, const char* axialButton) {
    // Called after the computation, so a run that stops at the tool check leaves the position in
    // S4 and both option buttons as they were.
    host::Worksheet& sheet = sheetOf(shell::kWsChamferBall);
    sheet.Range("S4")->setValue(Variant(0.0));
    sheet.Controls(sectionButton)->setValue(Variant(true));
    sheet.Controls(axialButton)->setValue(Variant(true));
}

// Reads all three sources before the first write, so the copy would stay correct even if source
// and target cells overlapped.
void copyThreeRows(const char* from1, const char* from2, const char* from3, const char* to1, const char* to2,
                   const char* to3) {
    host::Worksheet& sheet = sheetOf(shell::kWsChamferZ);
    const double a = numberAt(sheet, from1);
    const double b = numberAt(sheet, from2);
    const double c = numberAt(sheet, from3);
    sheet.Range(to1)->setValue(Variant(a));
    sheet.Range(to2)->setValue(Variant(b));
    sheet.Range(to3)->setValue(Variant(c));
}

// The full radial result of a flank: section mode 0 at position 0.
void runRadialFlank(const char* flankText) {
    Variant flank(flankText);
    std::int16_t sectionMode = 0;
    double sectionPosition = 0;
    approach::radial::computeRadialChamfer(flank, sectionMode, sectionPosition);
}

}  // namespace

// Judges the block on the active sheet, not on a sheet named by the caller, so a run macro depends
// on which sheet is in front. A sheet that is not in kToolBlocks leaves complete false and is
// reported like a missing value.
void checkToolDataComplete() {
    ProcessRunMacrosState& s = state();
    // Reset at the start, so a failure of an earlier run cannot block this one.
    s.toolInputMissing = 0;
    Ref<host::Application> app = shell::application();
    const std::string codeName = app->ActiveSheet()->CodeName();
    bool complete = false;
    for (const ToolBlock& b : kToolBlocks) {
        if (codeName != b.codeName) continue;
        host::Worksheet& sheet = sheetOf(b.sheetCode);
        Ref<host::Range> cells = block(sheet, b.firstRow, s.toolColumn, b.lastRow, s.toolColumn);
        // CountA counts every non-empty cell, so a typed 0 is accepted as an entry while a blank
        // is not. For an end mill with a full-radius tip the width must thus be entered as 0. Text
        // counts too; this tests presence, not values.
        const double filled = app->WorksheetFunction()->CountA({Variant(ObjectRef(cells))});
        complete = toInteger(Variant(filled)) == b.cells;
        break;
    }
    if (!complete) {
        showStop("工具諸元を全て入力してください。");
        s.toolInputMissing = -1;
    }
}

// The left flank's tool is in column 3 and the right flank's in column 4; the side and radial
// chamfer macros use the same pair.
void runBallDeburrL() {
    if (!toolBlockComplete(3)) return;
    Variant flank("L");
    deburr::computeBallDeburr(flank);
}

void runDeburrRight() {
    if (!toolBlockComplete(4)) return;
    Variant flank("R");
    deburr::computeBallDeburr(flank);
}

void runBallChamferLeft() {
    if (!toolBlockComplete(3)) return;
    Variant flank("L");
    side_chamfer::computeBallChamfer(flank);
    resetBallChamferViews("OptionButton_L", "OptionButton_L0");
}

void runBallChamferR() {
    if (!toolBlockComplete(4)) return;
    Variant flank("R");
    side_chamfer::computeBallChamfer(flank);
    resetBallChamferViews("OptionButton_R", "OptionButton_R0");
}

void runRadialChamferL() {
    if (!toolBlockComplete(3)) return;
    runRadialFlank("L");
}

void runRadialChamferRight() {
    if (!toolBlockComplete(4)) return;
    runRadialFlank("R");
}

void runAxialChamferLeft() {
    if (!toolBlockComplete(3)) return;
    Variant flank("L");
    approach::axial_flank::computeAxialFlankChamfer(flank);
}

// The right flank reads column 5 here, not 4, because column 4 is the tool column of
// runAxialChamferRoot.
void runAxialChamferR() {
    if (!toolBlockComplete(5)) return;
    Variant flank("R");
    approach::axial_flank::computeAxialFlankChamfer(flank);
}

void runAxialChamferRoot() {
    if (!toolBlockComplete(4)) return;
    approach::axial_root::computeAxialRootChamfer();
}

// Fills the whole argument set in the module state before the check, so the values remain there
// even when the tool data are incomplete and nothing is computed.
void runSemitopChamfer() {
    ProcessRunMacrosState& s = state();
    s.toolInputMissing = 0;
    s.toolColumn = 3;
    s.semitopTableColumn = 2;
    s.semitopCoordColumn = 2;
    s.semitopOrientation = 0;
    checkToolDataComplete();
    host::Worksheet& generation = sheetOf(shell::kWsSemitopGeneration);
    // The sheet is protected only after a computation. The final display call runs on both paths,
    // so the generation sheet is handed to it after a refused run as well.
    if (s.toolInputMissing != -1) {
        semitop::computeSemitopChamfer(s.toolColumn, s.semitopTableColumn, s.semitopCoordColumn, s.semitopOrientation);
        generation.Protect();
    }
    showStoredDataThenSelect(generation);
}

void copyAxialLeftToRootCells() { copyThreeRows("C21", "C22", "C23", "C26", "C27", "C28"); }

// Same copy for column E, the right flank's tool column in runAxialChamferR; column C above
// belongs to the left flank.
void copyAxialRightRows() { copyThreeRows("E21", "E22", "E23", "E26", "E27", "E28"); }

void showOutputSettingsForm() {
    host::as<host::Form>(shell::defaultInstance(shell::kOutputSettingsForm))->Show(0);
}

}  // namespace hxk::ball_semitop::run_macros
