// Loading a saved job.
#include "data/jobs/job_data_load.h"

#include <optional>
#include <string>
#include <vector>

#include "chamfer/approach/radial_chamfer.h"
#include "chamfer/ball_semitop/clear_results_macros.h"
#include "data/jobs/job_data_list.h"
#include "data/jobs/job_data_save.h"
#include "data/jobs/job_record.h"
#include "data/jobs/module_state.h"
#include "data/settings/db_core.h"
#include "data/settings/nc_settings_sheet.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/database.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "sheets/input/hob_generation_sheet.h"
#include "shell/chart_scaling.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"

namespace hxk::jobs {

namespace {

using namespace shell;
namespace cm = ball_semitop::clear_macros;

host::Worksheet& sheetOf(std::int32_t code) { return document<host::Worksheet>(code); }

// The row of a saved job as read, with its lists split.
struct StoredJob {
    std::int32_t id = 0;
    JobRecordValues values;
    std::array<std::vector<std::string>, kJobColumnCount> items;
    bool hasSideChamfer = false;
    bool olderLayout = false;
};

std::string idMessage(std::int32_t id, const char* what) {
    return settings::twoLines("ID : " + std::to_string(id) + what, "処理を中止します。");
}

bool isSideChamfer(JobColumn c) { return c == kBallChamferingL || c == kBallChamferingR; }

// Reads the row and checks that every cell of the map gets its value; tells the user and
// answers nothing when it does not.
std::optional<StoredJob> readStoredJob(std::int32_t id) {
    StoredJob job;
    job.id = id;
    settings::openDataDb(true);
    settings::openQuery("SELECT * FROM ALL_DATA_HXK WHERE ID = ?;", {Variant(id)});
    Ref<host::Recordset> rs = settings::dbRecordset();
    if (rs->Eof()) {
        settings::closeDb(true);
        rt::msgBox(idMessage(id, " は存在しません。"), rt::kOkOnly);
        return std::nullopt;
    }
    // The side-chamfer pair only when both columns are there by their exact names and hold
    // a value (a table from before them lacks them).
    int sideColumns = 0;
    Ref<host::FieldList> fields = rs->Fields();
    for (std::int32_t i = 0; i < fields->Count(); ++i) {
        Ref<host::Field> f = fields->Item(Variant(i));
        if ((f->Name() == "ballChamfering_L" || f->Name() == "ballChamfering_R") && !f->Value().isNull()) ++sideColumns;
    }
    job.hasSideChamfer = sideColumns == 2;
    bool complete = true;
    for (const ColumnCells& c : jobRecordMap()) {
        if (isSideChamfer(c.column) && !job.hasSideChamfer) continue;
        job.values[c.column] = settings::fieldValue(c.name);
        if (c.kind != ValueKind::List) continue;
        if (job.values[c.column].isNull()) complete = false;
        else job.items[c.column] = splitItems(toText(job.values[c.column]));
    }
    settings::closeDb(true);
    // A value that no cell of its kind can take (a file that another tool wrote) is told by
    // the row's ID and its column before anything changes.
    for (const ColumnCells& c : jobRecordMap()) {
        std::string why;
        if (c.kind == ValueKind::Number || c.kind == ValueKind::DateTime) why = unreadableValue(job.values[c.column], c.kind);
        else if (c.kind == ValueKind::Text) why = unreadableValue(job.values[c.column], ValueKind::AsIs);
        for (const std::string& item : job.items[c.column])
            if (why.empty()) why = unreadableValue(Variant(item), ValueKind::AsIs);
        if (!why.empty()) {
            rt::msgBox(idMessage(id, (std::string(" の ") + c.name + why).c_str()), rt::kOkOnly);
            return std::nullopt;
        }
    }
    job.olderLayout = job.items[kIsUse].size() != 6;
    for (const ColumnCells& c : jobRecordMap())
        if (c.kind == ValueKind::List && !(isSideChamfer(c.column) && !job.hasSideChamfer) &&
            job.items[c.column].size() < itemsNeeded(c, job.olderLayout))
            complete = false;
    if (job.items[kOffsetN].size() < job.items[kToolN].size()) complete = false;
    if (!complete) {
        rt::msgBox(idMessage(id, " のデータが不完全なため読み込めません。"), rt::kOkOnly);
        return std::nullopt;
    }
    return job;
}

// The sheets that the load and the menu's check-box clicks it makes show or hide: the
// process sheets with their coordinate and data sheets, and the main NC program sheet.
constexpr std::int32_t kViewSheets[] = {
    kWsChamferZ, kWsChamferZCoords, kWsChamferZData, kWsChamferX, kWsChamferXCoords, kWsChamferXData,
    kWsChamferB, kWsChamferBCoords, kWsChamferBData, kWsSemitopGeneration, kWsSemitopCoords, kWsSemitopTable,
    kWsChamferBall, kWsChamferBallCoords, kWsChamferBallData, kWsMainNcProgram,
};
constexpr const char* kGroupBoxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"};

// Every cell the load writes, with what it held before, and the view it changes (the
// menu's check boxes, which sheets are shown, the active sheet), so that a failed load can
// put the workbook back as it was.
class Journal {
public:
    // Before the first change.
    void noteView() {
        for (const char* box : kGroupBoxes) boxes_.push_back(sheetOf(kWsMenu).Controls(box)->Value());
        for (std::int32_t code : kViewSheets) shown_.push_back(sheetOf(code).Visible());
        active_ = application()->ActiveSheet();
    }
    void write(std::int32_t sheet, const std::string& address, const Variant& value) {
        Ref<host::Range> cell = sheetOf(sheet).Range(address);
        written_.push_back({sheet, address, cell->Value()});
        cell->setValue(value);
    }
    CellWrite writer() {
        return [this](std::int32_t sheet, const std::string& address, const Variant& value) { write(sheet, address, value); };
    }
    // Back in reverse order, with events off; a cell that refuses is left as it is.
    void restore() {
        Ref<host::Application> app = application();
        app->setEnableEvents(false);
        for (auto it = written_.rbegin(); it != written_.rend(); ++it)
            putBack([&] {
                host::Worksheet& s = sheetOf(it->sheet);
                const host::ProtectOptions options = it->sheet == kWsStoredData ? kListOptions : host::ProtectOptions{};
                RestoringGuard guard;  // a cell that refuses leaves its sheet protected as it was
                const bool wasProtected = s.ProtectContents();
                if (wasProtected) guard.unprotect(s, options);
                s.Range(it->address)->setValue(it->old);
                if (wasProtected) guard.protect(s, options);
            });
        restoreView();
    }

private:
    // The check boxes first (a click shows or hides its group's sheets), then each sheet as
    // it was: the shown ones before the hidden ones, so that the last shown sheet is never
    // hidden on the way.
    void restoreView() {
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            putBack([&] {
                Ref<host::Control> box = sheetOf(kWsMenu).Controls(kGroupBoxes[i]);
                if (!sameValue(box->Value(), boxes_[i])) box->setValue(boxes_[i]);
            });
        for (bool showing : {true, false})
            for (std::size_t i = 0; i < shown_.size(); ++i)
                if ((shown_[i] == host::kXlSheetVisible) == showing)
                    putBack([&] { sheetOf(kViewSheets[i]).setVisible(shown_[i]); });
        if (active_) putBack([&] {
                if (active_->Visible() == host::kXlSheetVisible) active_->Select();
            });
    }
    // A step that the host refuses is left as it is; the others still run.
    template <class Step>
    static void putBack(Step&& step) {
        try {
            step();
        } catch (const RuntimeError&) {
        }
    }

    std::vector<Variant> boxes_;
    std::vector<std::int32_t> shown_;
    Ref<host::Worksheet> active_;
    struct Written {
        std::int32_t sheet;
        std::string address;
        Variant old;
    };
    std::vector<Written> written_;
};

void screenUpdating(bool on) { application()->setScreenUpdating(on); }
void events(bool on) { application()->setEnableEvents(on); }

void showSelectUnprotect(std::int32_t code, bool select) {
    host::Worksheet& s = sheetOf(code);
    s.setVisible(host::kXlSheetVisible);
    if (select) s.Select();
    s.Unprotect();
}

void writeList(Journal& j, const StoredJob& job, JobColumn c) {
    writeListCells(jobRecordMap()[c], job.items[c], job.olderLayout, j.writer());
}

// The process sheets of one group shown or hidden by the job's selection, through the
// menu's check box (whose click shows or hides them as well).
void followSelection(const char* checkBox, bool selected, std::int32_t process, std::int32_t coords) {
    sheetOf(kWsMenu).Controls(checkBox)->setValue(Variant(selected));
    if (selected) {
        sheetOf(process).setVisible(host::kXlSheetVisible);
    } else {
        sheetOf(process).setVisible(host::kXlSheetHidden);
        sheetOf(coords).setVisible(host::kXlSheetHidden);
    }
}

void writeJob(Journal& j, const StoredJob& job) {
    screenUpdating(false);
    events(false);
    // Header.
    host::Worksheet& stored = sheetOf(kWsStoredData);
    stored.Unprotect();
    for (JobColumn c : {kId, kCreatedDate, kUpdateTime, kProductionNum, kCustomerName, kPartName, kPartNum, kComment})
        j.write(kWsStoredData, jobRecordMap()[c].cells[0], job.values[c]);
    stored.Protect(kListOptions);
    // Gear and hob.
    for (JobColumn c : {kZ, kMn, kPa, kBeta}) j.write(kWsGearInput, jobRecordMap()[c].cells[0], job.values[c]);
    writeList(j, job, kHobGeneration);
    sheetOf(kWsGearInput).Select();
    input::refreshHobGeneration();
    ScaleGearChart();
    screenUpdating(false);
    events(false);
    // Axial approach.
    showSelectUnprotect(kWsChamferZ, true);
    for (JobColumn c : {kAxisAppL, kAxisAppR, kAxisAppRoot}) writeList(j, job, c);
    sheetOf(kWsChamferZ).Protect();
    screenUpdating(false);
    cm::clearAxialChamferResultsAll();
    scaleChartAxes(1);
    events(false);
    // Radial approach.
    showSelectUnprotect(kWsChamferX, true);
    writeList(j, job, kDiaAppL);
    sheetOf(kWsChamferX).Protect();
    writeList(j, job, kDiaAppR);
    sheetOf(kWsChamferX).Protect();
    screenUpdating(false);
    clearRadialChamferResultsBoth();
    scaleChartAxes(1);
    scaleChartAxes(2);
    events(false);
    // Ball end-mill side chamfer: a record without it keeps the sheet's inputs, but not
    // another gear's results.
    screenUpdating(false);
    if (job.hasSideChamfer) {
        showSelectUnprotect(kWsChamferBall, true);
        writeList(j, job, kBallChamferingL);
        sheetOf(kWsChamferBall).Protect();
        writeList(j, job, kBallChamferingR);
        sheetOf(kWsChamferBall).Protect();
        screenUpdating(false);
        cm::clearBallChamferResultsBoth();
        scaleChartAxes(1);
        scaleChartAxes(2);
    } else {
        cm::clearBallChamferResultsBoth();
    }
    events(false);
    // Ball end-mill deburring.
    showSelectUnprotect(kWsChamferB, false);
    writeList(j, job, kBallDeburrL);
    sheetOf(kWsChamferB).Protect();
    writeList(j, job, kBallDeburrR);
    sheetOf(kWsChamferB).Protect();
    screenUpdating(false);
    cm::clearDeburrResultsBoth();
    scaleChartAxes(1);
    events(false);
    // Semi-top tip chamfer (C17 keeps its value).
    showSelectUnprotect(kWsSemitopGeneration, false);
    writeList(j, job, kSemitop);
    sheetOf(kWsSemitopGeneration).Protect();
    screenUpdating(false);
    cm::clearSemitopResultsSet1();
    cm::clearSemitopResultsSet2();
    scaleChartAxes(1);
    events(true);
    // The NC program sheet, with its change handling running for every write.
    sheetOf(kWsNcProgram).Unprotect();
    j.write(kWsNcProgram, jobRecordMap()[kMachine].cells[0], job.values[kMachine]);
    writeList(j, job, kMakeProgram);
    events(true);
    writeList(j, job, kIsUse);
    const std::vector<std::string>& use = job.items[kIsUse];
    auto selected = [&](std::size_t item) { return item < use.size() && use[item] == "○"; };
    const bool older = job.olderLayout;
    followSelection("CheckBox1", selected(1), kWsChamferZ, kWsChamferZCoords);
    followSelection("CheckBox2", selected(2), kWsChamferX, kWsChamferXCoords);
    followSelection("CheckBox5", !older && selected(3), kWsChamferBall, kWsChamferBallCoords);
    followSelection("CheckBox3", selected(older ? 3 : 4), kWsChamferB, kWsChamferBCoords);
    followSelection("CheckBox4", selected(older ? 4 : 5), kWsSemitopGeneration, kWsSemitopCoords);
    sheetOf(kWsMainNcProgram).setVisible(host::kXlSheetHidden);
    writeList(j, job, kToolN);
    writeList(j, job, kOffsetN);
    writeList(j, job, kApproach);
    sheetOf(kWsNcProgram).Protect();
    const Variant& machine = job.values[kMachine];
    settings::applyPostSettingToSheet(Variant(machine.isNull() ? std::string() : toText(machine)));
    sheetOf(kWsGearInput).Select();
    screenUpdating(true);
    events(true);
}

}  // namespace

void clearRadialChamferResultsBoth() {
    // The flanks' charts stand on the process sheet: unprotected for the clear, protected again.
    RestoringGuard guard;
    guard.unprotect(sheetOf(kWsChamferX));
    for (const char* flank : {"L", "R"}) {
        Variant f(flank);
        std::int16_t everything = 0;
        approach::radial::clearRadialChamferResults(f, everything);
        approach::radial::clearProcessDoneMark(f);
    }
    screenUpdating(true);
    sheetOf(kWsChamferX).Select();
}

void loadJobRecord() {
    std::int32_t id = 0;
    if (!selectJobRow(id)) return;
    if (!saveCurrentJobIfAsked()) return;
    std::optional<StoredJob> job = readStoredJob(id);
    if (!job) return;
    Journal journal;
    try {
        journal.noteView();
        writeJob(journal, *job);
    } catch (const RuntimeError& e) {
        // Half a job must never stay in the sheets, where the next save would store it
        // under the loaded ID.
        journal.restore();
        screenUpdating(true);
        events(true);
        rt::msgBox(settings::twoLines(idMessage(id, " を読み込めませんでした。"), settings::errorText(e)), rt::kOkOnly);
        return;
    }
    listJobData();
}

}  // namespace hxk::jobs
