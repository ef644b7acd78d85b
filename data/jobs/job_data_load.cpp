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
#include "data/jobs/workbook_snapshot.h"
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

// One cell write of the load.
void write(std::int32_t sheet, const std::string& address, const Variant& value) {
    sheetOf(sheet).Range(address)->setValue(value);
}

void screenUpdating(bool on) { application()->setScreenUpdating(on); }
void events(bool on) { application()->setEnableEvents(on); }

void showSelectUnprotect(std::int32_t code, bool select) {
    host::Worksheet& s = sheetOf(code);
    s.setVisible(host::kXlSheetVisible);
    if (select) s.Select();
    s.Unprotect();
}

void writeList(const StoredJob& job, JobColumn c) { writeListCells(jobRecordMap()[c], job.items[c], job.olderLayout, write); }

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

void writeJob(const StoredJob& job) {
    screenUpdating(false);
    events(false);
    // Header.
    host::Worksheet& stored = sheetOf(kWsStoredData);
    stored.Unprotect();
    for (JobColumn c : {kId, kCreatedDate, kUpdateTime, kProductionNum, kCustomerName, kPartName, kPartNum, kComment})
        write(kWsStoredData, jobRecordMap()[c].cells[0], job.values[c]);
    stored.Protect(kListOptions);
    // Gear and hob.
    for (JobColumn c : {kZ, kMn, kPa, kBeta}) write(kWsGearInput, jobRecordMap()[c].cells[0], job.values[c]);
    writeList(job, kHobGeneration);
    sheetOf(kWsGearInput).Select();
    input::refreshHobGeneration();
    ScaleGearChart();
    screenUpdating(false);
    events(false);
    // Axial approach.
    showSelectUnprotect(kWsChamferZ, true);
    for (JobColumn c : {kAxisAppL, kAxisAppR, kAxisAppRoot}) writeList(job, c);
    sheetOf(kWsChamferZ).Protect();
    screenUpdating(false);
    cm::clearAxialChamferResultsAll();
    scaleChartAxes(1);
    events(false);
    // Radial approach.
    showSelectUnprotect(kWsChamferX, true);
    writeList(job, kDiaAppL);
    sheetOf(kWsChamferX).Protect();
    writeList(job, kDiaAppR);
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
        writeList(job, kBallChamferingL);
        sheetOf(kWsChamferBall).Protect();
        writeList(job, kBallChamferingR);
        sheetOf(kWsChamferBall).Protect();
        screenUpdating(false);
        cm::clearBallChamferResultsBoth();
        scaleChartAxes(1);
        scaleChartAxes(2);
    } else {
        clearSideChamferResults();
    }
    events(false);
    // Ball end-mill deburring.
    showSelectUnprotect(kWsChamferB, false);
    writeList(job, kBallDeburrL);
    sheetOf(kWsChamferB).Protect();
    writeList(job, kBallDeburrR);
    sheetOf(kWsChamferB).Protect();
    screenUpdating(false);
    cm::clearDeburrResultsBoth();
    scaleChartAxes(1);
    events(false);
    // Semi-top tip chamfer (C17 keeps its value).
    showSelectUnprotect(kWsSemitopGeneration, false);
    writeList(job, kSemitop);
    sheetOf(kWsSemitopGeneration).Protect();
    screenUpdating(false);
    cm::clearSemitopResultsSet1();
    cm::clearSemitopResultsSet2();
    scaleChartAxes(1);
    events(true);
    // The NC program sheet, with its change handling running for every write.
    sheetOf(kWsNcProgram).Unprotect();
    write(kWsNcProgram, jobRecordMap()[kMachine].cells[0], job.values[kMachine]);
    writeList(job, kMakeProgram);
    events(true);
    writeList(job, kIsUse);
    const std::vector<std::string>& use = job.items[kIsUse];
    auto selected = [&](std::size_t item) { return item < use.size() && use[item] == "○"; };
    const bool older = job.olderLayout;
    followSelection("CheckBox1", selected(1), kWsChamferZ, kWsChamferZCoords);
    followSelection("CheckBox2", selected(2), kWsChamferX, kWsChamferXCoords);
    followSelection("CheckBox5", !older && selected(3), kWsChamferBall, kWsChamferBallCoords);
    followSelection("CheckBox3", selected(older ? 3 : 4), kWsChamferB, kWsChamferBCoords);
    followSelection("CheckBox4", selected(older ? 4 : 5), kWsSemitopGeneration, kWsSemitopCoords);
    sheetOf(kWsMainNcProgram).setVisible(host::kXlSheetHidden);
    writeList(job, kToolN);
    writeList(job, kOffsetN);
    writeList(job, kApproach);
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
    // Half a job must never stay in the sheets, where the next save would store it under
    // the loaded ID.
    if (!writeWholeOrNothing(id, [&] { writeJob(*job); })) return;
    listJobData();
}

}  // namespace hxk::jobs
