// The workbook as a job loader found it, to put back when the loader fails part way: the
// contents (values and formulas), charts' axes and hidden series and protection of every
// worksheet, the look of the NC program sheet's process table, the menu's process check
// boxes, which sheets are shown and the active sheet.
//
// A loader changes far more than the cells it writes: the change handlers that run for
// its writes write cells of their own (E17 into C3 of the four flank sheets), the
// clear-results procedures empty the coordinate and data tables and protect the sheets
// they touch, the check boxes show and hide sheets. Half a job must never stay in the
// sheets, where the next computation or save would take it; so the snapshot holds every
// worksheet whole rather than a list of what the loader and its handlers are known to do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace hxk::jobs {

class WorkbookSnapshot {
public:
    WorkbookSnapshot();
    ~WorkbookSnapshot();
    WorkbookSnapshot(const WorkbookSnapshot&) = delete;
    WorkbookSnapshot& operator=(const WorkbookSnapshot&) = delete;

    // Notes the workbook as it stands, before the loader's first change. Raises as the
    // host calls that read it do (nothing has changed then).
    void take();
    // Puts the workbook back as noted: the check boxes first (their clicks show and hide
    // sheets), then which sheets are shown, then with event handling off every cell that
    // differs and each sheet's protection, last the active sheet. Event handling stays off
    // for the caller to switch on. A step that the host refuses (a sheet that refuses
    // writes) is skipped and the others still run; never raises.
    void restore() noexcept;

    struct State;

private:
    std::unique_ptr<State> state_;
};

// Runs a loader's writes of the stored row `id`. When they raise, puts the workbook back as
// the snapshot taken before them found it, switches screen updating and event handling
// on and tells the user ("ID : id を読み込めませんでした。", "処理を中止します。" and the
// error's text). Answers whether the writes ran through.
bool writeWholeOrNothing(std::int32_t id, const std::function<void()>& writes);

}  // namespace hxk::jobs
