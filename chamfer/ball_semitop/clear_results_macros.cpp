// The clear-results macros of the process sheets and the job loaders.
#include "chamfer/ball_semitop/clear_results_macros.h"

#include "chamfer/approach/axial_flank_chamfer.h"
#include "chamfer/approach/axial_root_chamfer.h"
#include "chamfer/approach/radial_chamfer.h"
#include "chamfer/ball_semitop/ball_deburr.h"
#include "chamfer/ball_semitop/ball_side_chamfer.h"
#include "chamfer/ball_semitop/ball_support.h"
#include "chamfer/ball_semitop/semitop_chamfer.h"
#include "shell/document_registry.h"

namespace hxk::ball_semitop::clear_macros {

namespace {

// The clear routines take the flank as a Variant by reference, so the text needs a named local
// here; whatever they might write back to it is dropped.
void clearDeburr(const char* flank) {
    Variant f(flank);
    deburr::clearBallDeburrResults(f);
}
// The full results of a radial flank (section mode 0).
void clearRadialFlank(const char* flank) {
    Variant f(flank);
    // Also passed by reference, hence a variable and not a literal 0.
    std::int16_t sectionMode = 0;
    approach::radial::clearRadialChamferResults(f, sectionMode);
}
void clearAxialFlank(const char* flank) {
    Variant f(flank);
    approach::axial_flank::clearAxialFlankResults(f);
}
void clearBallChamfer(const char* flank) {
    Variant f(flank);
    side_chamfer::clearBallChamferResults(f);
}

// One semi-top result set: its coordinate columns and its two outline pairs.
void clearSemitopSet(const char* coordinates, const char* outline, const char* tiltedOutline) {
    host::Worksheet& coords = sheetOf(shell::kWsSemitopCoords);
    host::Worksheet& table = sheetOf(shell::kWsSemitopTable);
    // The two calls on the done mark enclose the work: this one comes before a cell is emptied,
    // clearProcessDoneMark after both sheets are protected again. An exception in between skips
    // the second call and the sheet selection.
    semitop::withdrawProcessDoneMark();
    shell::RestoringGuard guard;
    // Both sheets are unprotected before the first clear, since ClearContents fails on locked
    // cells of a protected sheet.
    guard.unprotect(coords);
    guard.unprotect(table);
    coords.Range(coordinates)->ClearContents();
    table.Range(outline)->ClearContents();
    table.Range(tiltedOutline)->ClearContents();
    guard.protect(coords);
    guard.protect(table);
    semitop::clearProcessDoneMark();
    sheetOf(shell::kWsSemitopGeneration).Select();
}

}  // namespace

// The flanks are cleared one after the other, each as a complete run, so an exception on L leaves
// R as it was.
void clearDeburrResultsBoth() {
    clearDeburr("L");
    clearDeburr("R");
}
void clearDeburrResultsLeft() { clearDeburr("L"); }
void clearDeburrResultsRight() { clearDeburr("R"); }

void clearBallChamferResultsBoth() {
    clearBallChamfer("L");
    clearBallChamfer("R");
}
void clearBallChamferResultsLeft() { clearBallChamfer("L"); }
void clearBallChamferResultsRight() { clearBallChamfer("R"); }

void clearRadialChamferResultsBoth() {
    clearRadialFlank("L");
    clearRadialFlank("R");
}
void clearRadialChamferResultsLeft() { clearRadialFlank("L"); }
void clearRadialChamferResultsRight() { clearRadialFlank("R"); }

// The root has no left or right side, so its routine takes no flank and runs once, after both
// flanks.
void clearAxialChamferResultsAll() {
    clearAxialFlank("L");
    clearAxialFlank("R");
    approach::axial_root::clearAxialRootResults();
}
void clearAxialChamferResultsLeft() { clearAxialFlank("L"); }
void clearAxialChamferResultsRight() { clearAxialFlank("R"); }
void clearAxialChamferResultsRoot() { approach::axial_root::clearAxialRootResults(); }

// The columns of the two sets interleave without overlapping (G:H and K:L here, I:J and M:N for
// the other on the table sheet), so clearing one set keeps the other's cells. Both go through the
// same done mark, though. Results start at row 8 on the coordinate sheet and row 7 on the table
// sheet; cells below row 9000 are not touched.
void clearSemitopResultsSet1() { clearSemitopSet("B8:D9000", "G7:H9000", "K7:L9000"); }
void clearSemitopResultsSet2() { clearSemitopSet("E8:G9000", "I7:J9000", "M7:N9000"); }

}  // namespace hxk::ball_semitop::clear_macros
