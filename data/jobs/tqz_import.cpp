// Importing a TQZ job.
#include "data/jobs/tqz_import.h"

#include <optional>
#include <string>
#include <vector>

#include "chamfer/ball_semitop/clear_results_macros.h"
#include "data/jobs/job_data_load.h"
#include "data/jobs/job_data_list.h"
#include "data/jobs/job_data_save.h"
#include "data/jobs/job_record.h"
#include "data/jobs/module_state.h"
#include "data/jobs/tqz_data_list.h"
#include "data/jobs/workbook_snapshot.h"
#include "data/settings/db_core.h"
#include "platform/host/application.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "platform/value/text.h"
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

struct RowField {
    const char* name;
    ValueKind expect;
};
// The fields of the TQZ row that go into the header, in the header's order from C3, and
// into the gear cells C5 to C8.
const RowField kHeaderFields[] = {{"createdDate", ValueKind::DateTime}, {"updateTime", ValueKind::DateTime},
                                  {"productionNum", ValueKind::Text}, {"customerName", ValueKind::Text},
                                  {"partName", ValueKind::Text}, {"partNum", ValueKind::Text}, {"comment", ValueKind::Text}};
const RowField kGearFields[] = {{"z", ValueKind::Number}, {"mn", ValueKind::Number}, {"Pa", ValueKind::Number},
                                {"beta", ValueKind::Number}};
// The cells of the gear and hob list that hold texts (the measure kind and the two
// switches) or anything (C14, which nothing reads); every other item is a number.
const char* const kHobTextCells[] = {"C9", "C14", "C23", "C26"};

bool isHobText(const std::string& cell) {
    for (const char* c : kHobTextCells)
        if (cell == c) return true;
    return false;
}

// The TQZ row of `id` read whole and checked for every cell it goes into; nothing is
// written when it is gone or any value would not go in.
struct TqzRow {
    std::vector<Variant> header, gear;
    std::vector<std::string> hob;
};
std::optional<TqzRow> readTqzRow(std::int32_t id) {
    settings::openDataDb(true);
    settings::openQuery("SELECT * FROM ALL_DATA WHERE id = ?;", {Variant(id)});
    const bool found = !settings::dbRecordset()->Eof();
    TqzRow row;
    std::string fault;
    auto take = [&](const RowField& f, std::vector<Variant>& into) {
        into.push_back(settings::fieldValue(f.name));
        if (fault.empty()) {
            const std::string why = unreadableValue(into.back(), f.expect);
            if (!why.empty()) fault = std::string(" の ") + f.name + why;
        }
    };
    Variant hob;
    if (found) {
        for (const RowField& f : kHeaderFields) take(f, row.header);
        for (const RowField& f : kGearFields) take(f, row.gear);
        hob = settings::fieldValue("hobGeneration");
    }
    settings::closeDb(true);
    // The number of teeth and the module divide every computation of the gear sheet: a row
    // without them would stop its refresh with every cell written.
    for (std::size_t i = 0; found && fault.empty() && i < 2; ++i) {
        const Variant& v = row.gear[i];
        if (v.isNull() || v.isEmpty() || (v.isString() && v.stringValue().empty()))
            fault = std::string(" の ") + kGearFields[i].name + " がないため読み込めません。";
        else if (toDouble(v) == 0.0)
            fault = std::string(" の ") + kGearFields[i].name + " が 0 のため読み込めません。";
    }
    const ColumnCells& hobCells = jobRecordMap()[kHobGeneration];
    if (found && fault.empty() && !hob.isNull()) {
        if (hob.isString() && !isWellFormedUtf8(hob.stringValue())) fault = " の hobGeneration に読めない文字があるため読み込めません。";
        else row.hob = splitItems(toText(hob));
    }
    if (found && fault.empty() && row.hob.size() < hobCells.cells.size()) fault = " のデータが不完全なため読み込めません。";
    // One item more is a comma inside an item, or another layout: which cell each item
    // belongs to is then unknown.
    if (found && fault.empty() && row.hob.size() > hobCells.cells.size())
        fault = " の hobGeneration は " + std::to_string(hobCells.cells.size()) + " 項目のはずが " +
                std::to_string(row.hob.size()) + " 項目あるため読み込めません。";
    for (std::size_t i = 0; found && fault.empty() && i < hobCells.cells.size(); ++i) {
        const std::string& cell = hobCells.cells[i];
        const std::string why = unreadableValue(Variant(row.hob[i]), isHobText(cell) ? ValueKind::Text : ValueKind::Number);
        if (!why.empty()) fault = " の hobGeneration（" + cell + "）" + why;
    }
    if (!found) fault = " は存在しません。";
    if (!fault.empty()) {
        rt::msgBox(settings::twoLines("ID : " + std::to_string(id) + fault, "処理を中止します。"), rt::kOkOnly);
        return std::nullopt;
    }
    return row;
}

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

// Writes the row into the header and the gear sheet and clears the process sheets' results.
void writeTqzRow(const TqzRow& row);

}  // namespace

void loadTqzRecord() {
    std::int32_t id = 0;
    if (!selectTqzRow(id)) return;
    if (!saveCurrentJobIfAsked()) return;
    // The whole row first: nothing is written for a row that is gone or would not go in.
    const std::optional<TqzRow> row = readTqzRow(id);
    if (!row) return;
    // The current job stays whole: neither half the TQZ row nor another gear's results
    // cleared while its inputs stand.
    if (!writeWholeOrNothing(id, [&] { writeTqzRow(*row); })) return;
    listTqzData();
}

namespace {

void writeTqzRow(const TqzRow& row) {
    const std::vector<Variant>& header = row.header;
    const std::vector<Variant>& gear = row.gear;
    const ColumnCells& hobCells = jobRecordMap()[kHobGeneration];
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
    writeListCells(hobCells, row.hob, false, [](std::int32_t sheet, const std::string& address, const Variant& value) {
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
    clearSideChamferResults();
    gearSheet.Select();
    guard.screenUpdatingOn();
    guard.eventsOn();
}

}  // namespace

}  // namespace hxk::jobs
