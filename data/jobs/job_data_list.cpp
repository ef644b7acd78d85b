// The list of saved jobs, and what the TQZ list shares with it.
#include "data/jobs/job_data_list.h"

#include "data/jobs/job_record.h"
#include "data/jobs/module_state.h"
#include "platform/host/application.h"
#include "platform/host/controls.h"
#include "platform/host/list_object.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "data/jobs/tqz_data_list.h"
#include "data/settings/db_core.h"
#include "data/settings/db_tables.h"
#include "platform/value/array.h"
#include "platform/value/arith.h"
#include "platform/value/convert.h"
#include "shell/chart_scaling.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"
#include "shell/startup.h"

namespace hxk::jobs {

namespace {

host::Worksheet& storedData() { return shell::document<host::Worksheet>(shell::kWsStoredData); }

// The list table's first row below its header.
constexpr std::int32_t kHeaderRow = 13;

// Border line styles, weights, colour indexes and the fill pattern of the mode marker.
constexpr std::int32_t kLineContinuous = 1;
constexpr std::int32_t kLineNone = -4142;
constexpr std::int32_t kWeightThick = 4;
constexpr std::int32_t kColorRed = 3;
constexpr std::int32_t kColorYellow = 6;
constexpr std::int32_t kPatternNone = -4142;
constexpr std::int32_t kDescending = 2;

// The 13 columns of the list, as both tables are read.
const char* const kListFields[13] = {"id", "createdDate", "updateTime", "productionNum", "customerName",
                                     "partName", "partNum", "comment", "z", "mn", "Pa", "beta", "machine"};

// A field as the list shows it: passed through its text, then a number (columns 1 and 9 to
// 12) or a date (2 and 3); a field without a value stays empty.
Variant listedValue(int column, const Variant& field) {
    if (field.isNull()) return Variant();
    const Variant text(toText(field));
    if (column == 0 || (column >= 8 && column <= 11)) return Variant(toDouble(text));
    if (column == 1 || column == 2) return Variant::date(toDate(text));
    return text;
}

// Whether a value stops the host's write of its cell part way: a text that the host, taking
// it as typed input, reads as a number beyond the Double range ("1e999").
bool stopsTheWrite(const Variant& v) { return v.isString() && numberBeyondDouble(v.stringValue()); }

// Empties the list body and protects the sheet after a listing failed; a host call that
// fails here too is skipped, so that the listing's own error is the one told.
void emptyAfterFailure(host::Worksheet& sheet, host::ListObject& table) noexcept {
    try {
        sheet.Unprotect();
        table.DataBodyRange()->Clear();
    } catch (...) {
    }
    try {
        sheet.Protect();
    } catch (...) {
    }
}

}  // namespace

namespace list_detail {

// Fills the list table from a query of one of the two tables, then sorts it, writes the
// customers and gives the sheet the look of its mode.
void fillList(const char* query, const char* emptyMessage, bool tqz) {
    settings::openDataDb(true);
    settings::openQuery(query);
    std::vector<std::array<Variant, 13>> rows;  // staged as they come
    // Rows of a file that another program wrote, with a text where the list needs a number
    // or a date: listed with that text, and told by their IDs, so that one such row does
    // not end every listing (and every save, which lists afterwards).
    std::string faultyIds;
    Ref<host::Recordset> rs = settings::dbRecordset();
    for (; !rs->Eof(); rs->MoveNext()) {
        std::array<Variant, 13> row;
        bool faulty = false;
        for (int c = 0; c < 13; ++c) {
            const Variant field = settings::fieldValue(kListFields[c]);
            try {
                row[c] = listedValue(c, field);
            } catch (const RuntimeError&) {
                faulty = true;
                row[c] = field.isString() ? field : Variant();
            }
            // Such a text is listed empty, as an infinity is, and its row named with them.
            if (stopsTheWrite(row[c])) {
                faulty = true;
                row[c] = Variant();
            }
        }
        if (faulty) {
            const Variant id = settings::fieldValue(kListFields[0]);
            faultyIds += (faultyIds.empty() ? "" : ", ") + (id.isNull() ? std::string() : toText(id));
        }
        rows.push_back(std::move(row));
    }
    settings::closeDb(true);

    host::Worksheet& sheet = storedData();
    Ref<host::ListObject> table = sheet.ListObjects(Variant(1));
    if (rows.empty()) {
        rt::msgBox(emptyMessage, rt::kOkOnly);
        sheet.Unprotect();
        table->DataBodyRange()->Clear();
        sheet.Protect(kListOptions);
        list_detail::showListMode(tqz);
        return;
    }
    const auto n = static_cast<std::int32_t>(rows.size());
    Array values = Array::dynamic(VarType::Variant, {{1, n}, {1, 13}});
    for (std::int32_t r = 0; r < n; ++r)
        for (std::int32_t c = 0; c < 13; ++c) values.set({r + 1, c + 1}, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    // Until the look follows them, the rows stand under the look of the other list, where a
    // load or a delete would take their IDs for the other table's: a failure on the way
    // leaves the list empty instead.
    try {
        sheet.Unprotect();
        table->DataBodyRange()->Clear();
        sheet.Range("B14:N" + std::to_string(13 + n))->setValue(Variant(std::move(values)));
        shell::application()->Range("保管データ[作成日]")->setNumberFormatLocal("yyyy/m/d");
        Ref<host::Range> body = shell::application()->Range("保管データ");
        body->setShrinkToFit(true);
        body->setLocked(false);
        sheet.Rows(Variant("14:" + std::to_string(13 + table->DataBodyRange()->Rows()->Count())))->setRowHeight(13.5);
        sheet.Protect(kListOptions);
        sortJobList();
        if (tqz) ListTqzCustomers();
        else listJobCustomers();
        list_detail::showListMode(tqz);
    } catch (...) {
        emptyAfterFailure(sheet, *table);
        throw;
    }
    if (!faultyIds.empty())
        rt::msgBox(settings::twoLines("ID : " + faultyIds + " のデータに型の合わない値があります。",
                                      "その値は文字のまま表示します。"),
                   rt::kOkOnly);
}


void selectedId(std::int32_t& id, std::int16_t& abortFlag) {
    auto refuse = [&abortFlag] {
        rt::msgBox(settings::twoLines("データのある行を選択してください。", "処理を中止します。"), rt::kOkOnly);
        abortFlag = kTrue;
    };
    const std::int32_t row = shell::application()->ActiveCell()->Row();
    if (row <= kHeaderRow) return refuse();
    id = toLong(storedData().Cells(row, 2)->Value());
    if (id == 0) refuse();
}

void showListMode(bool tqz) {
    host::Worksheet& sheet = storedData();
    sheet.Controls("CommandButton1")->setCaption(tqz ? "HXKデータリストの呼出" : "TQZデータリストの呼出");
    sheet.Unprotect();
    Ref<host::Range> marker = sheet.Range("G6:H7");
    marker->setValue(Variant(std::string(tqz ? kTqzModeMarker : "")));
    if (tqz) {
        Ref<host::Border> borders = marker->Borders();
        borders->setLineStyle(kLineContinuous);
        borders->setWeight(kWeightThick);
        borders->setColorIndex(kColorRed);
        marker->Interior()->setColorIndex(kColorYellow);
    } else {
        marker->Borders()->setLineStyle(kLineNone);
        marker->Interior()->setPattern(kPatternNone);
    }
    sheet.Protect();
}

void listCustomers(const char* query) {
    settings::openDataDb(true);
    settings::openQuery(query);
    // The column lies outside the list's unlocked cells: written on the unprotected sheet,
    // which keeps its protection state.
    host::Worksheet& sheet = storedData();
    const bool wasProtected = sheet.ProtectContents();
    sheet.Unprotect();
    sheet.Range("R13:R1000")->ClearContents();
    Ref<host::Recordset> rs = settings::dbRecordset();
    for (std::int16_t row = 13; !rs->Eof(); rs->MoveNext()) {
        const Variant name = settings::fieldValue("customerName");
        if (stopsTheWrite(name)) continue;  // named by its row's ID with the list
        sheet.Cells(row, 18)->setValue(name);
        row = checkedAdd<std::int16_t>(row, 1);
    }
    settings::closeDb(true);
    if (wasProtected) sheet.Protect(kListOptions);
}

void scaleGearChart() {
    host::Worksheet& gear = shell::document<host::Worksheet>(shell::kWsGearInput);
    gear.Select();
    shell::scaleChartAxes(1);
}

}  // namespace list_detail

void listJobData() {
    if (!settings::tableExists(Variant("DATA"), Variant("ALL_DATA_HXK"))) {
        if (rt::msgBox(settings::twoLines("データベースにHXK用のテーブルがありません。", "作成しますか？"),
                       rt::kYesNoQuestion, "確認") != rt::kAnswerYes) {
            rt::msgBox("処理を中断します", rt::kOkOnly);
            return;
        }
        settings::createDataTable();
    }
    std::int16_t upgraded = kFalse;
    settings::upgradeDataTableVer004(upgraded);
    if (!upgraded) {
        rt::msgBox("データの呼び出しを中止します。", rt::kOkOnly);
        return;
    }
    list_detail::fillList("SELECT * FROM ALL_DATA_HXK ;", "空のテーブル（データベース）です。", false);
}

void listJobCustomers() { list_detail::listCustomers("SELECT DISTINCT customerName FROM ALL_DATA_HXK;"); }

void GetSelectedJobId(std::int32_t& id) {
    list_detail::selectedId(id, rt::moduleState<JobDataListModuleState>().abortFlag);
}

bool selectJobRow(std::int32_t& id) {
    std::int16_t& abortFlag = rt::moduleState<JobDataListModuleState>().abortFlag;
    abortFlag = kFalse;
    GetSelectedJobId(id);
    return !abortFlag;
}

void ShowJobListMode() { list_detail::showListMode(false); }

void sortJobList() {
    // A listing leaves the sheet protected without the sorting option, and the save and
    // the delete sort after their listing: the sort runs on the sheet unprotected, which
    // then keeps its protection with the list's options.
    host::Worksheet& sheet = storedData();
    shell::RestoringGuard guard;  // a sort that fails leaves the sheet protected as it was
    const bool wasProtected = sheet.ProtectContents();
    guard.unprotect(sheet, kListOptions);
    Ref<host::Sort> sort = sheet.ListObjects(Variant(1))->Sort();
    sort->SortFields()->Clear();
    sort->SortFields()->Add(shell::application()->Range("保管データ[更新日時]"), 0, kDescending, 0);
    sort->setHeader(host::kXlYes);
    sort->setMatchCase(false);
    sort->setOrientation(1);
    sort->setSortMethod(1);
    sort->Apply();
    if (wasProtected) guard.protect(sheet, kListOptions);
}

void ScaleGearChart() { list_detail::scaleGearChart(); }

}  // namespace hxk::jobs
