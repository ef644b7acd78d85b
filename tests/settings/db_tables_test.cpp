// The database tables through their exports: the creating statements and the columns they
// make, the table and key tests, and the version-4 upgrade.
#include <gtest/gtest.h>

#include "platform/runtime/services.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

// Compared character by character with the logged statement. The column names, including the
// spelling BEGINING, are the names stored in the database, so a corrected spelling would no longer
// fit existing tables.
const char* const kCreateSettings =
    "CREATE TABLE POST_PROGRAM_HXK(POST_NAME TEXT(254), PHeadPercent BIT, PEndPercent BIT, outputfileO BIT, "
    "MPextension TEXT(254), NCdevice TEXT(254), coordSet TEXT(254), BEGINING_OF_PROGRAM TEXT(254), "
    "PRECALCULATION TEXT(254), BEGINING_OF_PROCESSING TEXT(254), TOOTH_PROCESS_SEQUENCE_DECISION TEXT(254), "
    "END_OF_PROCESSING TEXT(254), END_OF_PROGRAM TEXT(254), Macro_V TEXT);";
// The statement makes 29 columns. The last two, ballChamfering_L and ballChamfering_R, are the
// ones the upgrade adds to an older table.
const char* const kCreateData =
    "CREATE TABLE ALL_DATA_HXK(ID COUNTER PRIMARY KEY, createdDate DATETIME, updateTime DATETIME, "
    "productionNum TEXT(254), customerName TEXT(254), partName TEXT(254), partNum TEXT(254), comment TEXT(254), "
    "Z DOUBLE, Mn DOUBLE, Pa DOUBLE, Beta DOUBLE, Machine TEXT(254), HobGeneration TEXT, axisApp_L TEXT, "
    "axisApp_R TEXT, axisApp_Root TEXT, diaApp_L TEXT, diaApp_R TEXT, ballDeburr_L TEXT, ballDeburr_R TEXT, "
    "semitop TEXT, makeProgram TEXT, isUse TEXT, toolN TEXT, offsetN TEXT, approach TEXT, ballChamfering_L TEXT, "
    "ballChamfering_R TEXT);";
const char* const kReady = "HXKを使用するためのテーブルをデータベースに追加しました。\r\nHXKを使用することが出来ます。";

// Looks at the tables from two sides: through the library's exports and through a connection of
// its own, so that a wrong table cannot be hidden by the code that made it.
class DbTables : public SettingsWorkbook {
protected:
    // The names come from the fields of the result and not from its rows, so this also works on a
    // table that is still empty, as right after its creation.
    std::vector<std::string> columnsOf(const std::string& path, const std::string& table) {
        Ref<standin::Connection> c = makeObject<standin::Connection>();
        c->Open(connectionString(path));
        Ref<host::Recordset> rs = c->Execute("SELECT * FROM " + table + ";");
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < rs->Fields()->Count(); ++i) names.push_back(rs->Fields()->Item(Variant(i))->Name());
        return names;
    }
    // The answer stays a Variant because it can be an error value as well as True or False.
    Variant exists(const char* kind, const char* table) { return call("tableExists", {Variant(kind), Variant(table)}); }
    // The result comes back through the argument, so the vector must be a named one that can be
    // read after the call. It starts at 5, neither True nor False, so an answer that was not
    // written would show.
    std::int16_t upgrade() {
        std::vector<Variant> args = {Variant(std::int16_t{5})};
        lib->call("upgradeDataTableVer004", args);
        return args[0].integerValue();
    }
};

TEST_F(DbTables, TheSettingsTableIsCreatedOnceWithItsColumns) {
    run("createSettingsTable");
    // The whole log is compared, which also shows that the creation ran one statement and logged
    // nothing else.
    ASSERT_EQ(app->debugLines, std::vector<std::string>{kCreateSettings});
    EXPECT_EQ(columnsOf(settingsDb, "POST_PROGRAM_HXK"),
              (std::vector<std::string>{"POST_NAME", "PHeadPercent", "PEndPercent", "outputfileO", "MPextension",
                                        "NCdevice", "coordSet", "BEGINING_OF_PROGRAM", "PRECALCULATION",
                                        "BEGINING_OF_PROCESSING", "TOOTH_PROCESS_SEQUENCE_DECISION",
                                        "END_OF_PROCESSING", "END_OF_PROGRAM", "Macro_V"}));
    // Only the name is given, so the other columns show what an omitted value becomes: False for a
    // yes/no column, Null for a text.
    runStatements(settingsDb, {"INSERT INTO POST_PROGRAM_HXK(POST_NAME) VALUES('a');"});
    auto row = rowsOf(settingsDb, "SELECT POST_NAME, PHeadPercent, Macro_V FROM POST_PROGRAM_HXK;").at(0);
    EXPECT_TRUE(sameValue(row[1], Variant(false))) << "a yes/no column not given is False";
    EXPECT_TRUE(row[2].isNull());
    run("createSettingsTable");
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              kReady, "既に「設定情報のデータベース」にHXKを利用する準備が出来ています。\r\n処理を中止します。"}));
    EXPECT_EQ(app->debugLines.size(), 1u) << "the second press runs no statement";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DbTables, TheJobTableIsCreatedOnceWithItsColumnsAndTypes) {
    run("createDataTable");
    ASSERT_EQ(app->debugLines, std::vector<std::string>{kCreateData});
    const auto columns = columnsOf(jobDb, "ALL_DATA_HXK");
    ASSERT_EQ(columns.size(), 29u);
    EXPECT_EQ(columns.front(), "ID");
    EXPECT_EQ(columns.back(), "ballChamfering_R");
    // Z is given as the quoted text '20' and comes back as the number 20, because the column is
    // numeric. The ID is left out, and the counter starts at 1.
    runStatements(jobDb, {"INSERT INTO ALL_DATA_HXK(createdDate, Z, productionNum) VALUES(45000.25, '20', 'P-1');"});
    auto row = rowsOf(jobDb, "SELECT ID, createdDate, Z, productionNum, HobGeneration FROM ALL_DATA_HXK;").at(0);
    EXPECT_TRUE(sameValue(row[0], Variant(std::int32_t{1})));
    // The date is kept as a day number with the time as its fraction: 45000.25 is six o'clock in
    // the morning of day 45000. It has to come back as a date and not as a plain number.
    EXPECT_TRUE(sameValue(row[1], Variant::date(45000.25)));
    EXPECT_TRUE(sameValue(row[2], Variant(20.0)));
    EXPECT_TRUE(sameValue(row[3], Variant("P-1")));
    EXPECT_TRUE(row[4].isNull());
    run("createDataTable");
    EXPECT_EQ(messages().back(), "既に「加工データのデータベース」にHXKを利用する準備が出来ています。\r\n処理を中止します。");
}

TEST_F(DbTables, AnySqliteToolWritesTheSetUpsTablesButNoTextIntoANumberOrADate) {
    run("createSettingsTable");
    run("createDataTable");
    // Gives the ENDMIL statements below a row to work on. An update that meets no row would
    // succeed whatever its value, and the refusal of 'wide' would not be tested.
    runStatements(settingsDb, {"INSERT INTO ENDMIL(model, noseR) VALUES('EM-1', '0.5');"});
    struct Case {
        const std::string* file;
        const char* sql;
        bool runs;
    };
    // The order matters: the first insert supplies the row that the job updates act on, and the
    // 'tool' row does the same for the settings table. A date written as text is refused too,
    // since date columns hold numbers.
    const Case cases[] = {
        {&jobDb, "INSERT INTO ALL_DATA_HXK(createdDate, updateTime, Z, Mn) VALUES(46000.5, 46000.5, 30, 2.5);", true},
        {&jobDb, "UPDATE ALL_DATA_HXK SET updateTime = 46001.25, Beta = -15.0, comment = 'by the tool';", true},
        {&jobDb, "UPDATE ALL_DATA_HXK SET Z = 'thirty';", false},
        {&jobDb, "UPDATE ALL_DATA_HXK SET updateTime = '2025/12/25 12:00:00';", false},
        {&jobDb, "INSERT INTO ALL_DATA_HXK(createdDate) VALUES('today');", false},
        {&settingsDb, "INSERT INTO POST_PROGRAM_HXK(POST_NAME, PHeadPercent) VALUES('tool', 1);", true},
        {&settingsDb, "UPDATE POST_PROGRAM_HXK SET PEndPercent = 'yes';", false},
        {&settingsDb, "UPDATE ENDMIL SET noseR = 0.75 WHERE model = 'EM-1';", true},
        {&settingsDb, "UPDATE ENDMIL SET topland = 'wide';", false},
    };
    for (const Case& c : cases) {
        const std::string error = runAsAnotherTool(*c.file, c.sql);
        // An empty error text means that the statement ran.
        EXPECT_EQ(error.empty(), c.runs) << c.sql << ": " << error;
        // A refusal must come from the value itself. A check that called a function known only to
        // the library's own connection would also fail in another tool, but with this message, and
        // would block valid writes too.
        EXPECT_EQ(error.find("no such function"), std::string::npos) << c.sql << ": " << error;
    }
    // The library reads and writes what the tool wrote.
    app->dialogs().log.clear();
    run("listJobData");
    EXPECT_TRUE(errors.empty());
    // The quantity is still 30, so the refused 'thirty' left the row as it was.
    EXPECT_EQ(toDouble(range("wsStoredData", "J14")->Value()), 30);
    EXPECT_EQ(toText(range("wsStoredData", "I14")->Value()), "by the tool");
    EXPECT_TRUE(messages().empty()) << messages()[0];
}

TEST_F(DbTables, OnlyAPlainTableOfExactlyThatNameExists) {
    EXPECT_TRUE(sameValue(exists("DATA", "ALL_DATA_HXK"), Variant(false)));
    // The table exists in the file under a lower-case name. The test has to compare the name
    // exactly, although SQLite itself would find the table under either spelling.
    runStatements(jobDb, {"CREATE TABLE all_data_hxk(a TEXT);"});
    EXPECT_TRUE(sameValue(exists("DATA", "ALL_DATA_HXK"), Variant(false))) << "letter case counts";
    EXPECT_TRUE(sameValue(exists("DATA", "all_data_hxk"), Variant(true)));
    EXPECT_TRUE(sameValue(exists("POST", "all_data_hxk"), Variant(false))) << "POST looks into the settings database";
    // A SELECT on this name would work, so a test that merely tried to read from it would wrongly
    // answer True.
    runStatements(settingsDb, {"CREATE VIEW POST_PROGRAM_HXK AS SELECT model FROM ENDMIL;"});
    EXPECT_TRUE(sameValue(exists("POST", "POST_PROGRAM_HXK"), Variant(false))) << "a view does not count";
    // The engine's own catalogue can be queried like a table but is not one of the user's tables.
    EXPECT_TRUE(sameValue(exists("POST", "sqlite_master"), Variant(false)));
    EXPECT_TRUE(errors.empty());
    // The kind is compared with its letter case too: "post" matches neither database and gives an
    // error value, although ENDMIL does exist in the settings database.
    EXPECT_TRUE(sameValue(exists("post", "ENDMIL"), Variant::error(kErrorValue))) << "another kind opens nothing";
    // The job table's creation after a table of another case fails on the engine's duplicate name.
    errors.clear();
    // The existence test answers False for the upper-case name, so the creation goes ahead, and
    // SQLite refuses it because its table names ignore letter case.
    run("createDataTable");
    EXPECT_EQ(errors, std::vector<std::int32_t>{host::kAdoErrCommand});
}

TEST_F(DbTables, KeyExistsFindsAValueAsItselfAndKnowsOnlyTheTwoKeys) {
    // A doubled quote stands for one quote inside an SQL text, so the stored models are a'b, say
    // "hi" and x'); DROP TABLE ENDMIL;--.
    runStatements(settingsDb, {"INSERT INTO ENDMIL(model) VALUES('a''b');", "INSERT INTO ENDMIL(model) VALUES('say \"hi\"');",
                               "INSERT INTO ENDMIL(model) VALUES('x''); DROP TABLE ENDMIL;--');"});
    struct Case {
        const char* table;
        const char* field;
        const char* value;
        Variant result;
    };
    // The value is compared as data: "a" does not match a'b, and ' OR '1'='1 finds no row,
    // although it would match all of them if it were pasted into the statement. A table and field
    // pair that is not a known key gives an error value instead of False.
    const Case cases[] = {
        {"ENDMIL", "model", "a'b", Variant(true)},
        {"ENDMIL", "model", "x'); DROP TABLE ENDMIL;--", Variant(true)},
        {"ENDMIL", "model", "say \"hi\"", Variant(true)},
        {"ENDMIL", "model", "a", Variant(false)},
        {"ENDMIL", "model", "' OR '1'='1", Variant(false)},
        {"ENDMIL", "type", "a'b", Variant::error(kErrorValue)},
        {"ENDMIL; DROP TABLE ENDMIL", "model", "a", Variant::error(kErrorValue)},
        {"ALL_DATA_HXK", "ID", "1", Variant::error(kErrorValue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Variant r = call("keyExists", {Variant(c.table), Variant(c.field), Variant(c.value)});
        EXPECT_TRUE(sameValue(r, c.result)) << describe(r);
    }
    // A message appears just for the three values that were found. The values not found and the
    // refused pairs stay silent.
    EXPECT_EQ(messages(), (std::vector<std::string>{"「a'b」は既にデータベースにあります。\r\n処理を中止します。",
                                                    "「x'); DROP TABLE ENDMIL;--」は既にデータベースにあります。\r\n処理を中止します。",
                                                    "「say \"hi\"」は既にデータベースにあります。\r\n処理を中止します。"}));
    // All three rows are still there, so none of the embedded DROP statements ran.
    EXPECT_EQ(countOf(settingsDb, "ENDMIL"), 3u);
}

// The three stages use a current table, one without both columns and one with a single column,
// each time dropping the table before.
TEST_F(DbTables, UpgradeAsksOnlyForAnOlderTableAndAddsWhatIsMissing) {
    // Current table: True, no question.
    run("createDataTable");
    // The table just created already has both columns, so the answer is True without any reply
    // prepared for a question.
    EXPECT_EQ(upgrade(), kTrue);
    std::size_t shown = messages().size();
    EXPECT_EQ(messages().size(), shown);
    // An older table: asked each time; No changes nothing.
    runStatements(jobDb, {"DROP TABLE ALL_DATA_HXK;", "CREATE TABLE ALL_DATA_HXK(ID COUNTER PRIMARY KEY, Z DOUBLE);"});
    // The reply has to be set before the call, since the question is asked while the upgrade is
    // running.
    app->dialogs().answerMessageBox(rt::kAnswerNo);
    EXPECT_EQ(upgrade(), kFalse);
    const auto& asked = app->dialogs().log.back();
    EXPECT_EQ(asked.prompt, "Ver004以降に必要なフィールドがデータベースに存在しません。\r\nフィールドを追加しますか？");
    EXPECT_EQ(asked.buttons, 36);
    EXPECT_EQ(asked.title, "フィールド追加の確認");
    // Still the two columns of the old table: the answer No came before any change.
    EXPECT_EQ(columnsOf(jobDb, "ALL_DATA_HXK").size(), 2u);
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    EXPECT_EQ(upgrade(), kTrue);
    EXPECT_EQ(app->debugLines.back(), "ALTER TABLE ALL_DATA_HXK ADD column ballChamfering_L TEXT, ballChamfering_R TEXT;");
    EXPECT_EQ(messages().back(), "データベースに必要なフィールドを追加しました。");
    // The two old columns plus the two added ones.
    EXPECT_EQ(columnsOf(jobDb, "ALL_DATA_HXK").size(), 4u);
    // One of the two present: only the other is added.
    runStatements(jobDb, {"DROP TABLE ALL_DATA_HXK;", "CREATE TABLE ALL_DATA_HXK(ID COUNTER PRIMARY KEY, ballChamfering_L TEXT);"});
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    EXPECT_EQ(upgrade(), kTrue);
    // The statement is put together from the missing columns alone. Naming ballChamfering_L again
    // would make the engine refuse a duplicate column.
    EXPECT_EQ(app->debugLines.back(), "ALTER TABLE ALL_DATA_HXK ADD column ballChamfering_R TEXT;");
    EXPECT_EQ(columnsOf(jobDb, "ALL_DATA_HXK"), (std::vector<std::string>{"ID", "ballChamfering_L", "ballChamfering_R"}));
    // No reply is prepared for this call, because the finished upgrade leaves nothing to ask
    // about.
    EXPECT_EQ(upgrade(), kTrue) << "and the next listing goes on without a question";
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace hxk::test
