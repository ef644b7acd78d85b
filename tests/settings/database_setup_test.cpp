// The database set-up dialog through its buttons: the two tables and the three master
// equipment settings, each added once.
#include <gtest/gtest.h>

#include "standin/controls.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

// Expected whole in the last column of each master row. The empty entry between #517 and #521
// belongs to the value, so tidying the list would break the comparison.
const char* const kMacroV =
    "#500,#501,#502,#503,#504,#510,#511,#512,#513,#517,,#521,#522,#523,#524,#525,#526,#533,#540,#541,#560,#561,#562,"
    "#563,#564,#565,#566,#567,#568,#569,#570";

// The errors, the messages and the two database paths come from SettingsWorkbook; this class adds
// just the scripted button presses.
class DatabaseSetup : public SettingsWorkbook {
protected:
    // Shows the dialog modal from the menu, pressing the buttons in order.
    void press(std::vector<const char*> buttons) {
        // The script has to be registered before the macro runs, because a modal form holds the
        // macro until it is closed. The lambda takes its own copy of the button list, so it does
        // not depend on the parameter's lifetime.
        app->dialogs().scriptForm("DatabaseSetupForm", [buttons](standin::Form& f) {
            for (const char* b : buttons) f.control(b).click();
        });
        run("OpenDatabaseSetup");
    }
};

TEST_F(DatabaseSetup, TheMasterRowsAreAddedOnceWithTheirValues) {
    // The last button is pressed twice. The second press finds the name in the table, adds nothing
    // and reports it, which gives three rows but five messages.
    press({"CommandButton_CreateSettingsTable", "CommandButton_Add5Axis", "CommandButton_AddMultiTasking",
           "CommandButton_AddLatheNoY", "CommandButton_AddLatheNoY"});
    EXPECT_TRUE(errors.empty());
    auto rows = rowsOf(settingsDb, "SELECT * FROM POST_PROGRAM_HXK;");
    ASSERT_EQ(rows.size(), 3u);
    struct Expected {
        const char* name;
        bool flags;
        const char* extension;
        const char* coordSet;
    };
    // The entries stand in the order of the presses, since row i is compared with entry i.
    const Expected expected[] = {{"5軸(4軸)NC旋盤_左軸（マスター）", true, "txt", "X,Y,Z,C,＋,＋,＋,＋,True"},
                                 {"インテグレックス_MELDAS（マスター）", false, "EIA", "X,Y,Z,C,＋,＋,＋,＋,True"},
                                 {"NC旋盤_左軸_Y軸なし（マスター）", true, "txt", "X,－,Z,C,＋,＋,＋,＋,True"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].name);
        const auto& r = rows[i];
        EXPECT_TRUE(sameValue(r[0], Variant(expected[i].name)));
        // Columns 1 to 3 are the yes/no columns PHeadPercent, PEndPercent and outputfileO; within
        // a master row they share one value.
        for (int c = 1; c <= 3; ++c) EXPECT_TRUE(sameValue(r[c], Variant(expected[i].flags)));
        EXPECT_TRUE(sameValue(r[4], Variant(expected[i].extension)));
        EXPECT_TRUE(sameValue(r[5], Variant("FANUC MELDAS")));
        EXPECT_TRUE(sameValue(r[6], Variant(expected[i].coordSet)));
        // The program names run with the column: column 7 holds O6031 and column 12 holds O6036.
        for (int c = 7; c <= 12; ++c) EXPECT_TRUE(sameValue(r[c], Variant("O603" + std::to_string(c - 6))));
        EXPECT_TRUE(sameValue(r[13], Variant(kMacroV)));
    }
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "HXKを使用するためのテーブルをデータベースに追加しました。\r\nHXKを使用することが出来ます。",
                  "データベースに 「5軸(4軸)NC旋盤_左軸（マスター）」 を追加しました。",
                  "データベースに 「インテグレックス_MELDAS（マスター）」 を追加しました。",
                  "データベースに 「NC旋盤_左軸_Y軸なし（マスター）」 を追加しました。",
                  "「NC旋盤_左軸_Y軸なし（マスター）」は既にデータベースにあります。\r\n処理を中止します。"}));
}

TEST_F(DatabaseSetup, AMasterRowWithoutTheTableEndsInTheErrorTrapAndAFailedOneLeavesNothing) {
    // The settings table does not exist yet, so the command fails in the engine and reaches the
    // error trap without any message box.
    press({"CommandButton_Add5Axis"});
    EXPECT_EQ(errors, std::vector<std::int32_t>{host::kAdoErrCommand});
    EXPECT_TRUE(messages().empty());
    errors.clear();
    // The third statement of the row refused: the whole row is rolled back.
    standin::databaseFaults() = {5, 0};  // the create, key test, insert, first update, second update
    press({"CommandButton_CreateSettingsTable", "CommandButton_AddMultiTasking"});
    // A count of 0 also proves that the table itself was created. Only the row, whose insert had
    // already run, was taken back.
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 0u);
    ASSERT_GE(app->debugLines.size(), 2u);
    // A result of 0 from rfind with start 0 means that the line begins with this text. The refused
    // statement is logged last and the error text just before it, and that same text is what the
    // user sees.
    EXPECT_EQ(app->debugLines.back().rfind("UPDATE POST_PROGRAM_HXK SET PHeadPercent = FALSE", 0), 0u);
    EXPECT_EQ(messages().back(), app->debugLines[app->debugLines.size() - 2]);
    EXPECT_TRUE(errors.empty());
    // The job table from the same dialog.
    press({"CommandButton_CreateDataTable"});
    EXPECT_EQ(countOf(jobDb, "ALL_DATA_HXK"), 0u);
}

}  // namespace
}  // namespace hxk::test
