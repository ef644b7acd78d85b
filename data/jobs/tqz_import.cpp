// Importing a TQZ job.
#include "data/jobs/tqz_import.h"

#include <string>
#include <vector>

#include "chamfer/ball_semitop/clear_results_macros.h"
#include "data/jobs/job_data_load.h"
#include "data/jobs/job_data_list.h"
#include "data/jobs/job_data_save.h"
#include "data/jobs/job_record.h"
#include "data/jobs/module_state.h"
#include "data/jobs/tqz_data_list.h"
#include "data/settings/db_core.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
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

// The fields of the TQZ row that go into the header, in the header's order from C3.
const char* const kHeaderFields[] = {"createdDate", "updateTime", "productionNum", "customerName",
                                     "partName", "partNum", "comment"};
const char* const kGearFields[] = {"z", "mn", "Pa", "beta"};

// Shows, selects and unprotects a process sheet, clears its results, rescales its charts
// and protects it again.
void clearProcessSheet(std::int32_t code, std::initializer_list<void (*)()> clears, std::initializer_list<std::int16_t> charts) {
    host::Worksheet& s = sheetOf(code);
    s.setVisible(host::kXlSheetVisible);
    s.Select();
    s.Unprotect();
    for (auto clear : clears) clear();
    for (std::int16_t chart : charts) scaleChartAxes(chart);
    s.Protect();
}

}  // namespace

void loadTqzRecord() {
    std::int32_t id = 0;
    if (!selectTqzRow(id)) return;
    if (!saveCurrentJobIfAsked()) return;
    // The whole row first: nothing is written for a row that is gone or incomplete.
    settings::openDataDb(true);
    settings::openQuery("SELECT * FROM ALL_DATA WHERE id = ?;", {Variant(id)});
    const bool found = !settings::dbRecordset()->Eof();
    std::vector<Variant> header, gear;
    std::vector<std::string> hob;
    if (found) {
        for (const char* f : kHeaderFields) header.push_back(settings::fieldValue(f));
        for (const char* f : kGearFields) gear.push_back(settings::fieldValue(f));
        const Variant h = settings::fieldValue("hobGeneration");
        if (!h.isNull()) hob = splitItems(toText(h));
    }
    settings::closeDb(true);
    const ColumnCells& hobCells = jobRecordMap()[kHobGeneration];
    if (!found || hob.size() < hobCells.cells.size()) {
        const std::string what = found ? " のデータが不完全なため読み込めません。" : " は存在しません。";
        rt::msgBox(settings::twoLines("ID : " + std::to_string(id) + what, "処理を中止します。"), rt::kOkOnly);
        return;
    }

    RestoringGuard guard;
    guard.screenUpdatingOff();
    guard.eventsOff();
    host::Worksheet& stored = sheetOf(kWsStoredData);
    stored.Unprotect();
    stored.Range("C2")->setValue(Variant(std::string()));
    for (std::size_t i = 0; i < header.size(); ++i) stored.Range("C" + std::to_string(3 + i))->setValue(header[i]);
    stored.Protect(kListOptions);
    host::Worksheet& gearSheet = sheetOf(kWsGearInput);
    for (std::size_t i = 0; i < gear.size(); ++i) gearSheet.Range("C" + std::to_string(5 + i))->setValue(gear[i]);
    writeListCells(hobCells, hob, false, [](std::int32_t sheet, const std::string& address, const Variant& value) {
        sheetOf(sheet).Range(address)->setValue(value);
    });
    gearSheet.Select();
    input::refreshHobGeneration();
    ScaleGearChartTqz();

    clearProcessSheet(kWsChamferZ, {cm::clearAxialChamferResultsAll}, {1});
    clearProcessSheet(kWsChamferX, {clearRadialChamferResultsBoth}, {1, 2});
    host::Worksheet& xData = sheetOf(kWsChamferXData);
    xData.Unprotect();
    xData.Range("AU7:AV9000")->ClearContents();
    xData.Protect();
    clearProcessSheet(kWsChamferB, {cm::clearDeburrResultsBoth}, {1});
    clearProcessSheet(kWsSemitopGeneration, {cm::clearSemitopResultsSet1, cm::clearSemitopResultsSet2}, {1});
    // Another gear's side-chamfer results must not stay with this one; its inputs do.
    cm::clearBallChamferResultsBoth();
    gearSheet.Select();
    guard.screenUpdatingOn();
    guard.eventsOn();
    listTqzData();
}

}  // namespace hxk::jobs
