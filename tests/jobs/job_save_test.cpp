// Saving the current job through its exports: a new job and an update, the conflict and
// key-field tests, a missing row, a failure at every statement, a comma in a list cell;
// deleting a saved job; the listing of the saved jobs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/jobs/jobs_workbook.h"

namespace hxk::test {
namespace {

class JobSave : public JobsWorkbook {
protected:
    bool sameBits(const Variant& a, double b) {
        if (a.kind() != VarType::Double) return false;
        double d = a.doubleValue();
        return std::memcmp(&d, &b, sizeof d) == 0;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const auto& p : app->dialogs().log)
            if (p.kind == "MsgBox" && p.buttons == 36) asked.push_back(p.prompt);
        return asked;
    }
};

TEST_F(JobSave, ANewJobStoresEveryCellAndTakesItsId) {
    std::map<std::string, std::string> lists = fillJob();
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"データベースに未登録のデータを、ID1として追加しました。"});
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 1);
    std::map<std::string, Variant> row = storedRow(1);
    ASSERT_FALSE(row.empty());
    for (const auto& [column, text] : lists) EXPECT_EQ(toText(row[column]), text) << column;
    EXPECT_TRUE(sameBits(row["Z"], 31));
    EXPECT_TRUE(sameBits(row["Mn"], 0.1 + 0.2));
    EXPECT_TRUE(sameBits(row["Pa"], 1.0 / 3.0));
    EXPECT_TRUE(sameBits(row["Beta"], 1e-300));
    for (const char* c : {"productionNum", "customerName", "partName", "partNum", "comment", "Machine"})
        EXPECT_EQ(toText(row[c]), std::string(c) + "-a") << c;
    EXPECT_EQ(toDate(row["createdDate"]), toDate(cell("wsStoredData", "C3")));
    EXPECT_EQ(toDate(row["updateTime"]), toDate(cell("wsStoredData", "C4")));
    EXPECT_TRUE(sheet("wsStoredData").ProtectContents());
}

TEST_F(JobSave, TheStoredTimesAreThePresentTheHostGives) {
    fillJob();
    const double present = 46016.5;  // 2025/12/25 12:00:00
    lib->setClock(present);
    ASSERT_EQ(save(), -1);
    std::map<std::string, Variant> row = storedRow(1);
    EXPECT_EQ(toDate(row["createdDate"]), present);
    EXPECT_EQ(toDate(row["updateTime"]), present);
    // An hour later the update is stamped anew and the creation stays.
    lib->setClock(present + 1.0 / 24);
    put("wsStoredData", "C9", Variant("later"));
    ASSERT_EQ(save(), -1);
    row = storedRow(1);
    EXPECT_EQ(toDate(row["createdDate"]), present);
    EXPECT_NEAR(toDate(row["updateTime"]), present + 1.0 / 24, 0.5 / 86400);
    EXPECT_EQ(toDate(row["updateTime"]), toDate(cell("wsStoredData", "C4")));
}

TEST_F(JobSave, EmptyCellsKeepEveryListsItemCount) {
    fillJob();
    app->setEnableEvents(false);
    for (const JobList& l : jobLists())
        for (const std::string& c : l.cells) range(l.sheet, c)->setValue(Variant());
    app->setEnableEvents(true);
    EXPECT_EQ(save(), -1);
    std::map<std::string, Variant> row = storedRow(1);
    const std::size_t counts[] = {21, 17, 17, 22, 25, 25, 22, 22, 19, 19, 19, 5, 6, 11, 11, 6};
    std::size_t i = 0;
    for (const JobList& l : jobLists()) {
        std::string text = toText(row[l.column]);
        EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1, counts[i++]) << l.column;
        EXPECT_EQ(text, std::string(counts[i - 1] - 1, ',')) << l.column;
    }
}

TEST_F(JobSave, ASecondSaveAsksNothingAndUpdatesTheSameRow) {
    fillJob();
    ASSERT_EQ(save(), -1);
    app->dialogs().log.clear();
    put("wsStoredData", "C9", Variant("second"));
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"データベースにID1を更新しました。"});
    EXPECT_EQ(allRows().size(), 1u);
    std::map<std::string, Variant> row = storedRow(1);
    EXPECT_EQ(toText(row["comment"]), "second");
    EXPECT_EQ(toDate(row["updateTime"]), toDate(cell("wsStoredData", "C4")));
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 1);
}

TEST_F(JobSave, ARowSavedElsewhereSinceIsNotOverwritten) {
    fillJob();
    ASSERT_EQ(save(), -1);
    execute("UPDATE ALL_DATA_HXK SET updateTime = ?, comment = ? WHERE ID = 1;", {Variant::date(46100.5), Variant("elsewhere")});
    auto before = allRows();
    app->dialogs().log.clear();
    sheet("wsGearInput").Select();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"更新日時が不整合です。\r\n処理を中止します。"});
    EXPECT_EQ(allRows().size(), before.size());
    EXPECT_EQ(toText(storedRow(1)["comment"]), "elsewhere");
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsStoredData");
}

TEST_F(JobSave, ASaveWithinTheSameSecondStillStoresALaterTime) {
    // The first save at `first`; a second save of the same job (as another workbook that
    // loaded it since would make) with the clock at `second`. The update time it stores
    // must be later than the first one, so that a workbook whose sheet still holds the first
    // time is refused and cannot overwrite the second save.
    const double first = 46016.5;  // 2025/12/25 12:00:00
    struct Case {
        const char* what;
        double second;
        bool storesThePresent;
    };
    const Case cases[] = {
        {"the same second", first, false},
        {"a clock set back", first - 1.0 / 24, false},
        {"the next second", first + 1.0 / 86400, true},
    };
    for (const Case& c : cases) {
        execute("DELETE FROM ALL_DATA_HXK;");
        fillJob();
        lib->setClock(first);
        ASSERT_EQ(save(), -1) << c.what;
        const Variant firstTime = cell("wsStoredData", "C4");
        lib->setClock(c.second);
        put("wsStoredData", "C9", Variant("second save"));
        ASSERT_EQ(save(), -1) << c.what;
        const Variant stored = storedRow(toLong(cell("wsStoredData", "C2")))["updateTime"];
        ASSERT_TRUE(stored.isDate()) << c.what << ": " << describe(stored);
        EXPECT_GT(stored.dateValue(), toDate(firstTime)) << c.what;
        // Not pushed on by whole seconds: the present, or the first time when the present is not later.
        EXPECT_NEAR(stored.dateValue(), c.storesThePresent ? c.second : first, 0.5 / 86400) << c.what;
        EXPECT_TRUE(sameValue(cell("wsStoredData", "C4"), stored)) << c.what;
        // The workbook that saved first, its sheet still with the first time, in the same second.
        lib->setClock(first);
        put("wsStoredData", "C4", firstTime);
        put("wsStoredData", "C9", Variant("stale"));
        app->dialogs().log.clear();
        EXPECT_EQ(save(), 0) << c.what;
        EXPECT_EQ(messages(), std::vector<std::string>{"更新日時が不整合です。\r\n処理を中止します。"}) << c.what;
        EXPECT_EQ(toText(storedRow(toLong(cell("wsStoredData", "C2")))["comment"]), "second save") << c.what;
    }
}

TEST_F(JobSave, ChangedKeyFieldsAreAskedAbout) {
    fillJob();
    ASSERT_EQ(save(), -1);
    put("wsStoredData", "C6", Variant("another customer"));
    put("wsGearInput", "C5", Variant(32.0));
    const std::string question = "顧客名、歯数、が変更されています。\r\n保存を継続しますか？";
    // No: nothing written, the run ends.
    app->dialogs().log.clear();
    app->dialogs().answerMessageBox(7);
    save();
    EXPECT_EQ(questions(), std::vector<std::string>{question});
    EXPECT_EQ(messages().back(), "処理を中断します");
    EXPECT_EQ(toText(storedRow(1)["customerName"]), "customerName-a");
    // Yes: saved.
    app->dialogs().log.clear();
    app->dialogs().answerMessageBox(6);
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(toText(storedRow(1)["customerName"]), "another customer");
    EXPECT_TRUE(sameBits(storedRow(1)["Z"], 32));
}

TEST_F(JobSave, AJobWhoseRowIsGoneIsNotSaved) {
    fillJob();
    ASSERT_EQ(save(), -1);
    execute("DELETE FROM ALL_DATA_HXK;");
    app->dialogs().log.clear();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"ID : 1 は存在しません。\r\n処理を中止します。"});
    EXPECT_TRUE(allRows().empty());
}

TEST_F(JobSave, AFailureAtAnyStatementLeavesTheFileAsItWas) {
    // A new job, then an existing one: each statement of its save fails in turn.
    for (bool existing : {false, true}) {
        fillJob();
        if (existing) { ASSERT_EQ(save(), -1); }
        auto before = allRows();
        const Variant c2 = cell("wsStoredData", "C2"), c3 = cell("wsStoredData", "C3");
        int failures = 0;
        for (std::int32_t n = 1;; ++n) {
            app->dialogs().log.clear();
            standin::databaseFaults() = {n, 0};
            std::int16_t ok = save();
            standin::databaseFaults() = {};
            if (ok) break;
            ++failures;
            EXPECT_EQ(allRows(), before) << "statement " << n << (existing ? " of an update" : " of an insert");
            EXPECT_TRUE(sameValue(cell("wsStoredData", "C2"), c2)) << n;
            EXPECT_TRUE(sameValue(cell("wsStoredData", "C3"), c3)) << n;
            // The handler's two messages, before the transaction (the tests' queries of an
            // update) as inside it.
            std::vector<std::string> shown = messages();
            ASSERT_EQ(shown.size(), 2u) << n;
            EXPECT_EQ(shown[0], "エラーが発生しましたヌモリへ不具合内容を連絡してください") << n;
            ASSERT_LT(n, 20);
        }
        // insert, identity, three updates, commit; or two tests, the repeated test, three
        // updates, commit
        EXPECT_GE(failures, existing ? 6 : 5) << (existing ? "update" : "insert");
        execute("DELETE FROM ALL_DATA_HXK;");
        put("wsStoredData", "C2", Variant());
    }
}

TEST_F(JobSave, ACommaInAListCellIsRefused) {
    fillJob();
    put("wsChamferX", "D20", Variant("a,b"));
    EXPECT_EQ(save(), 0);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("D20"), std::string::npos);
    EXPECT_NE(messages()[0].find(sheet("wsChamferX").Name()), std::string::npos);
    EXPECT_TRUE(allRows().empty());
}

// A text longer than its column holds is refused before anything is written, naming the
// cell and the limit; one at the limit is stored whole. Characters count, not bytes, and
// a NUL does not end the count.
TEST_F(JobSave, ATextLongerThanItsColumnIsRefusedNamingTheCell) {
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* sheet;
        const char* cell;
        std::string text;
        bool stored;
    };
    const Case cases[] = {
        {"wsStoredData", "C9", times("a", 254), true},
        {"wsStoredData", "C9", times("a", 255), false},
        {"wsStoredData", "C9", times("歯", 254), true},  // 762 bytes
        {"wsStoredData", "C9", times("歯", 255), false},
        {"wsStoredData", "C9", times("a", 200) + std::string(1, '\0') + times("b", 102), false},
        {"wsStoredData", "C5", times("p", 255), false},
        {"wsStoredData", "C6", times("c", 300), false},
        {"wsStoredData", "C7", times("n", 255), false},
        {"wsStoredData", "C8", times("m", 255), false},
        {"wsNcProgram", "J17", times("M", 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.cell + " of " + std::to_string(c.text.size()) + " bytes");
        execute("DELETE FROM ALL_DATA_HXK;");
        fillJob();
        put(c.sheet, c.cell, Variant(c.text));
        app->dialogs().log.clear();
        const auto filesBefore = allRows();
        EXPECT_EQ(save(), c.stored ? -1 : 0);
        if (c.stored) {
            ASSERT_EQ(allRows().size(), 1u);
            continue;
        }
        EXPECT_EQ(allRows(), filesBefore);
        EXPECT_TRUE(cell("wsStoredData", "C2").isEmpty());
        ASSERT_EQ(messages().size(), 1u);
        const std::string m = messages()[0];
        EXPECT_NE(m.find("「" + sheet(c.sheet).Name() + "」の " + c.cell + " "), std::string::npos) << m;
        EXPECT_NE(m.find("254"), std::string::npos) << m;
        EXPECT_EQ(m.find("CHECK"), std::string::npos) << m;
    }
}

TEST_F(JobSave, ADeletedJobIsGoneAndItsIdIsNeverGivenAgain) {
    fillJob();
    ASSERT_EQ(save(), -1);
    standin::Worksheet& s = sheet("wsStoredData");
    s.Select();
    s.Range("E14")->Select();
    app->dialogs().log.clear();
    app->dialogs().answerMessageBox(6);
    run("deleteSelectedJob");
    EXPECT_EQ(messages()[0], "ID : 1を削除しようとしています。\r\n削除しても本当に大丈夫ですか？");
    EXPECT_EQ(messages()[1], "ID : 1を削除します。");
    EXPECT_TRUE(allRows().empty());
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 1);
    // A later save of the current job: its row is gone.
    app->dialogs().log.clear();
    EXPECT_EQ(save(), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"ID : 1 は存在しません。\r\n処理を中止します。"});
    // A new job gets a new ID.
    put("wsStoredData", "C2", Variant());
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(toLong(cell("wsStoredData", "C2")), 2);
}

TEST_F(JobSave, ADeleteWhileTheTqzListIsShownIsRefused) {
    fillJob();
    ASSERT_EQ(save(), -1);
    run("ShowTqzListMode");
    standin::Worksheet& s = sheet("wsStoredData");
    s.Select();
    s.Range("B14")->Select();
    app->dialogs().log.clear();
    run("deleteSelectedJob");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(allRows().size(), 1u);
}

TEST_F(JobSave, TheSwitchBringsUpTheOtherListAndItsButtons) {
    execute("CREATE TABLE ALL_DATA(id COUNTER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
            "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), comment TEXT(254), "
            "z DOUBLE, mn DOUBLE, Pa DOUBLE, beta DOUBLE, machine TEXT(254), hobGeneration TEXT);");
    execute("INSERT INTO ALL_DATA(createdDate, updateTime, customerName, z) VALUES(?, ?, ?, ?);",
            {Variant::date(46000.0), Variant::date(46001.5), Variant("TQZ customer"), Variant(44.0)});
    fillJob();
    ASSERT_EQ(save(), -1);
    standin::Worksheet& s = sheet("wsStoredData");
    run("switchJobList");  // from the saved jobs to the TQZ list
    EXPECT_EQ(toText(s.Range("G6")->Value()), "TQZデータリストを選択中");
    EXPECT_TRUE(s.Controls("CommandButton3")->Visible());
    EXPECT_EQ(toText(s.Range("F14")->Value()), "TQZ customer");
    EXPECT_EQ(toDouble(s.Range("J14")->Value()), 44.0);
    EXPECT_EQ(toText(s.Range("R13")->Value()), "TQZ customer");
    run("switchJobList");  // and back
    EXPECT_TRUE(s.Range("G6")->Value().isEmpty());
    EXPECT_FALSE(s.Controls("CommandButton3")->Visible());
    EXPECT_EQ(toText(s.Range("F14")->Value()), "customerName-a");
}

TEST_F(JobSave, RowsOfAnOlderFileWithATextInANumberOrDateAreToldAndListed) {
    // The job table as files made before keep it, whose columns another tool could fill
    // with texts once the conversions were gone.
    makeOlderJobTable();
    for (const char* tag : {"a", "b", "c"}) {
        fillJob(tag);
        ASSERT_EQ(save(), -1) << tag;
    }
    ASSERT_EQ(runAsAnotherTool(jobDb, "DROP TRIGGER hxk_types_update_ALL_DATA_HXK; "
                                      "UPDATE ALL_DATA_HXK SET Z = 'thirty' WHERE ID = 1; "
                                      "UPDATE ALL_DATA_HXK SET createdDate = 'someday', Beta = 'x' WHERE ID = 2;"),
              "");
    const std::string told = "ID : 1, 2 のデータに型の合わない値があります。\r\nその値は文字のまま表示します。";
    app->dialogs().log.clear();
    run("listJobData");
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{told});
    standin::Worksheet& s = sheet("wsStoredData");
    std::map<std::int32_t, std::int32_t> rowOf;  // ID -> sheet row
    for (std::int32_t r = 14; r <= 16; ++r) rowOf[toLong(s.Cells(r, 2)->Value())] = r;
    ASSERT_EQ(rowOf.size(), 3u);
    EXPECT_TRUE(sameValue(s.Cells(rowOf[1], 10)->Value(), Variant("thirty")));
    EXPECT_TRUE(sameValue(s.Cells(rowOf[2], 3)->Value(), Variant("someday")));
    EXPECT_TRUE(sameValue(s.Cells(rowOf[2], 13)->Value(), Variant("x")));
    EXPECT_TRUE(sameValue(s.Cells(rowOf[3], 10)->Value(), Variant(31.0)));
    // The current job (ID 3) still saves; the listing after it tells again.
    put("wsStoredData", "C9", Variant("saved again"));
    app->dialogs().log.clear();
    EXPECT_EQ(save(), -1);
    EXPECT_EQ(messages(), (std::vector<std::string>{told, "データベースにID3を更新しました。"}));
    EXPECT_EQ(toText(storedRow(3)["comment"]), "saved again");
}

TEST_F(JobSave, TheListShowsTheNewestUpdateFirst) {
    for (const char* tag : {"a", "b", "c"}) {
        fillJob(tag);
        ASSERT_EQ(save(), -1) << tag;
    }
    const double updated[] = {46000.5, 47000.25, 46500.0};
    for (std::int32_t id = 1; id <= 3; ++id)
        execute("UPDATE ALL_DATA_HXK SET updateTime = ? WHERE ID = ?;", {Variant::date(updated[id - 1]), Variant(id)});
    app->dialogs().log.clear();
    run("listJobData");
    EXPECT_TRUE(messages().empty());
    standin::Worksheet& s = sheet("wsStoredData");
    EXPECT_EQ(toLong(s.Range("B14")->Value()), 2);
    EXPECT_EQ(toLong(s.Range("B15")->Value()), 3);
    EXPECT_EQ(toLong(s.Range("B16")->Value()), 1);
    EXPECT_EQ(toDate(s.Range("D14")->Value()), 47000.25);
    EXPECT_EQ(toText(s.Range("C14")->NumberFormatLocal()), "yyyy/m/d");
    EXPECT_EQ(toDouble(s.Range("B14:B16")->RowHeight()), 13.5);
    EXPECT_EQ(toText(s.Range("F14")->Value()), "customerName-b");
    EXPECT_TRUE(s.ProtectContents());
    EXPECT_EQ(s.Controls("CommandButton1")->Caption(), "TQZデータリストの呼出");
    std::vector<std::string> customers;
    for (int r = 13; r <= 15; ++r) customers.push_back(toText(s.Cells(r, 18)->Value()));
    std::sort(customers.begin(), customers.end());
    EXPECT_EQ(customers, (std::vector<std::string>{"customerName-a", "customerName-b", "customerName-c"}));
    // An empty table: the message and an empty list.
    execute("DELETE FROM ALL_DATA_HXK;");
    app->dialogs().log.clear();
    run("listJobData");
    EXPECT_EQ(messages(), std::vector<std::string>{"空のテーブル（データベース）です。"});
    EXPECT_TRUE(s.Range("B14")->Value().isEmpty());
}

}  // namespace
}  // namespace hxk::test
