// Saving the current job.
#include "data/jobs/job_data_save.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "data/jobs/job_data_list.h"
#include "data/jobs/job_record.h"
#include "data/jobs/job_text_limits.h"
#include "data/settings/db_core.h"
#include "platform/host/database.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/runtime/services.h"
#include "platform/value/convert.h"
#include "platform/value/date.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::jobs {

namespace {

using settings::twoLines;

constexpr const char* kSaveFailed = "エラーが発生しましたヌモリへ不具合内容を連絡してください";
constexpr const char* kRowQuery = "SELECT * FROM ALL_DATA_HXK WHERE ID = ?;";

host::Worksheet& storedData() { return shell::document<host::Worksheet>(shell::kWsStoredData); }

// The ID as the statements pass it: a 32-bit whole number.
Variant idParameter() { return Variant(toLong(recordValues()[kId])); }

std::string idText() { return toText(recordValues()[kId]); }

// A stored text field as a text: a field without a value reads as the empty text.
std::string storedText(const Variant& v) { return v.isNull() ? std::string() : toText(v); }
double storedNumber(const Variant& v) { return v.isNull() ? 0.0 : toDouble(v); }

void tellMissing() {
    rt::msgBox(twoLines("ID : " + idText() + " は存在しません。", "処理を中止します。"), rt::kOkOnly);
}

void tellUpdateTimeConflict() {
    rt::msgBox(twoLines("更新日時が不整合です。", "処理を中止します。"), rt::kOkOnly);
    storedData().Select();
}

// The first cell of a list whose text holds a comma, which would split its item in two
// when the job is loaded: "「sheet」の C5", or "".
std::string cellWithComma() {
    for (const ColumnCells& c : jobRecordMap()) {
        if (c.kind != ValueKind::List) continue;
        host::Worksheet& sheet = shell::document<host::Worksheet>(c.sheet);
        for (const std::string& address : c.cells)
            if (itemText(sheet.Range(address)->Value()).find(',') != std::string::npos)
                return "「" + sheet.Name() + "」の " + address;
    }
    return std::string();
}

// The first text cell whose text is longer than its column holds, which the engine would
// refuse part way through the save: the message that names it with its limit, or "".
std::string textBeyondItsColumn() {
    const JobRecordValues& r = recordValues();
    for (const ColumnCells& c : jobRecordMap()) {
        if (c.kind != ValueKind::Text) continue;
        host::Worksheet& sheet = shell::document<host::Worksheet>(c.sheet);
        const std::int32_t limit = jobTextLimit(sheet.CodeName(), c.cells[0]);
        if (limit > 0 && !jobTextFits(r[c.column].stringValue(), limit))
            return twoLines("「" + sheet.Name() + "」の " + c.cells[0] + " は " + std::to_string(limit) +
                                " 文字を超えるため保存できません。",
                            "処理を中止します。");
    }
    return std::string();
}

void debugStatement(const std::string& sql) { shell::debugLine(sql); }

// Runs one statement of the save on the link, written to the debug output first; answers
// the rows it changed.
std::int32_t runStatement(const std::string& sql, const host::Parameters& p) {
    debugStatement(sql);
    return settings::executeStatement(sql, p);
}

// Inside the transaction: whether the row still stands with the update time that the job
// was collected with.
enum class RowState { Current, Missing, Changed };
RowState storedRowState(double collectedUpdateTime) {
    Ref<host::Recordset> rs =
        settings::dbConnection()->Execute("SELECT updateTime FROM ALL_DATA_HXK WHERE ID = ?;", {idParameter()});
    if (rs->Eof()) return RowState::Missing;
    Variant stored = rs->Fields()->Item(Variant("updateTime"))->Value();
    rs->Close();
    return !stored.isNull() && toDate(stored) == collectedUpdateTime ? RowState::Current : RowState::Changed;
}

// The update time that a save stores over `stored`: the present, but always later than the
// time stored before. The clock gives whole seconds, and a save from another workbook within
// the same second would otherwise store the time that this workbook's sheet still holds, so
// that this workbook's next save passed the test and overwrote it.
double laterUpdateTime(double stored, double present) {
    return present > stored ? present : std::nextafter(stored, std::numeric_limits<double>::infinity());
}

// The save's report of an error: its two messages and the error's text as a debug line.
void reportFailure(const RuntimeError& e, std::int16_t& ok) {
    ok = kFalse;  // first, so that a failing message still leaves the save failed
    const std::string text = settings::errorText(e);
    rt::msgBox(kSaveFailed, rt::kOkOnly);
    rt::msgBox(text, rt::kOkOnly);
    shell::debugLine(text);
}

void rollBackQuietly() {
    try {
        settings::dbConnection()->RollbackTrans();
    } catch (const RuntimeError&) {
    }
    try {
        settings::closeDb(false);
    } catch (const RuntimeError&) {
    }
}

}  // namespace

Variant checkKeyFieldChanges() {
    const JobRecordValues& r = recordValues();
    settings::openDataDb(true);
    settings::openQuery(kRowQuery, {idParameter()});
    bool exists = !settings::dbRecordset()->Eof();
    if (exists) {
        struct Key {
            const char* field;
            JobColumn column;
            const char* label;
        };
        const Key texts[] = {{"productionNum", kProductionNum, "製造番号、"},
                             {"customerName", kCustomerName, "顧客名、"},
                             {"partName", kPartName, "部品名、"},
                             {"partNum", kPartNum, "部品番号、"}};
        const Key numbers[] = {{"z", kZ, "歯数、"}, {"mn", kMn, "モジュール、"}, {"Pa", kPa, "圧力角、"}, {"beta", kBeta, "ネジレ角、"}};
        std::string labels;
        for (const Key& k : texts)
            if (storedText(settings::fieldValue(k.field)) != r[k.column].stringValue()) labels += k.label;
        for (const Key& k : numbers)
            if (storedNumber(settings::fieldValue(k.field)) != r[k.column].doubleValue()) labels += k.label;
        if (!labels.empty() &&
            rt::msgBox(twoLines(labels + "が変更されています。", "保存を継続しますか？"), rt::kYesNoQuestion, "確認") != rt::kAnswerYes) {
            rt::msgBox("処理を中断します", rt::kOkOnly);
            rt::endProgram();
        }
    }
    settings::closeDb(true);
    return Variant(exists);
}

Variant checkUpdateTime() {
    JobRecordValues& r = recordValues();
    settings::openDataDb(true);
    debugStatement(kRowQuery);
    settings::openQuery(kRowQuery, {idParameter()});
    const double stored = toDate(settings::fieldValue("updateTime"));
    settings::closeDb(true);
    if (toDate(r[kUpdateTime]) != stored) return Variant(false);
    r[kUpdateTime] = Variant::date(now());
    return Variant(true);
}

void insertJobRecord() {
    JobRecordValues& r = recordValues();
    runStatement("INSERT INTO ALL_DATA_HXK (createdDate) VALUES (?);", {r[kCreatedDate]});
    Ref<host::Recordset> identity = settings::dbConnection()->Execute("SELECT @@IDENTITY");
    r[kId] = identity->Fields()->Item(Variant(0))->Value();
    identity->Close();
    storedData().Range("C2")->setValue(r[kId]);
    storedData().Range("C3")->setValue(r[kCreatedDate]);
}

void updateJobRecord() {
    const JobRecordValues& r = recordValues();
    const Variant id = idParameter();
    auto update = [&](std::initializer_list<JobColumn> columns) {
        std::string sql = "UPDATE ALL_DATA_HXK SET ";
        host::Parameters p;
        for (JobColumn c : columns) {
            if (!p.empty()) sql += ", ";
            sql += std::string(jobRecordMap()[c].name) + " = ?";
            p.push_back(r[c]);
        }
        sql += " WHERE ID = ?;";
        p.push_back(id);
        // A job whose row has gone changes nothing: that is no save.
        if (runStatement(sql, p) != 1) raise(kErrHost, "ID : " + toText(id) + " は存在しません。");
    };
    update({kUpdateTime, kProductionNum, kCustomerName, kPartName, kPartNum, kComment, kZ, kMn, kPa, kBeta, kMachine});
    update({kHobGeneration, kAxisAppL, kAxisAppR, kAxisAppRoot, kDiaAppL, kDiaAppR, kBallDeburrL, kBallDeburrR, kSemitop,
            kMakeProgram, kIsUse, kToolN, kOffsetN, kApproach});
    update({kBallChamferingL, kBallChamferingR});
}

bool saveCurrentJobIfAsked() {
    if (rt::msgBox("データベースに現在のデータを保存しますか？", rt::kYesNoQuestion, "確認") != rt::kAnswerYes) return true;
    std::int16_t saved = kTrue;
    saveJobRecord(saved);
    return saved != kFalse;
}

void saveJobRecord(std::int16_t& ok) {
    JobRecordValues& r = recordValues();
    bool isNew = false;
    double collectedUpdateTime = 0;
    // The saved-jobs sheet is open from here to the save's end; a save that fails or is
    // refused on the way leaves it protected as it was.
    std::optional<shell::RestoringGuard> guard;
    try {
        collectJobFields();
        const std::string comma = cellWithComma();
        if (!comma.empty()) {
            rt::msgBox(twoLines(comma + " にカンマ（,）があるため保存できません。", "処理を中止します。"), rt::kOkOnly);
            ok = kFalse;
            return;
        }
        if (const std::string tooLong = textBeyondItsColumn(); !tooLong.empty()) {
            rt::msgBox(tooLong, rt::kOkOnly);
            ok = kFalse;
            return;
        }
        isNew = isNewJob(r[kId]);
        collectedUpdateTime = toDate(r[kUpdateTime]);
        if (!isNew) {
            if (!toBool(checkKeyFieldChanges())) {
                tellMissing();
                ok = kFalse;
                return;
            }
            if (!toBool(checkUpdateTime())) {
                tellUpdateTimeConflict();
                ok = kFalse;
                return;
            }
        }
        guard.emplace();
        guard->unprotect(storedData(), kListOptions);
        settings::openDataDb(false);
    } catch (const RuntimeError& e) {
        // Nothing is written yet; the caller must know that nothing was saved.
        reportFailure(e, ok);
        return;
    }

    // The header as it stood, for a new job whose row is rolled back.
    const Variant oldId = storedData().Range("C2")->Value();
    const Variant oldCreated = storedData().Range("C3")->Value();
    try {
        settings::dbConnection()->BeginTrans();
        if (!isNew) {
            RowState state = storedRowState(collectedUpdateTime);
            if (state != RowState::Current) {
                rollBackQuietly();
                if (state == RowState::Missing) tellMissing();
                else tellUpdateTimeConflict();
                ok = kFalse;
                return;
            }
            r[kUpdateTime] = Variant::date(laterUpdateTime(collectedUpdateTime, toDate(r[kUpdateTime])));
        }
        if (isNew) insertJobRecord();
        updateJobRecord();
        settings::dbConnection()->CommitTrans();
        settings::closeDb(false);
    } catch (const RuntimeError& e) {
        rollBackQuietly();
        if (isNew) {
            r[kId] = oldId;
            storedData().Range("C2")->setValue(oldId);
            storedData().Range("C3")->setValue(oldCreated);
        }
        reportFailure(e, ok);
        return;
    }

    storedData().Range("C4")->setValue(r[kUpdateTime]);
    listJobData();
    sortJobList();
    rt::msgBox(isNew ? "データベースに未登録のデータを、ID" + idText() + "として追加しました。"
                     : "データベースにID" + idText() + "を更新しました。",
               rt::kOkOnly);
    guard->protect(storedData(), kListOptions);
}

}  // namespace hxk::jobs
