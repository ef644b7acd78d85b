// The equipment settings store and its dialog through their exports and the dialog's
// controls: set-up, add, select, update and delete with their questions, the values
// applied to the NC program and NC settings sheets, and the refusals.
#include <gtest/gtest.h>

#include "platform/runtime/services.h"
#include "standin/controls.h"
#include "tests/settings/settings_workbook.h"

namespace hxk::test {
namespace {

class OutputSettings : public SettingsWorkbook {
protected:
    void SetUp() override {
        SettingsWorkbook::SetUp();
        // The table must exist before the dialog is first used, because the dialog's set-up reads
        // the stored names from it.
        addSettingsTable(settingsDb);
        range("wsNcSettings", "R16")->setValue(Variant("keep"));
        sheet("wsNcSettings").Protect();
        sheet("wsNcProgram").Protect();
    }
    // The dialog's single instance, made by its first use (its set-up tells that the empty
    // equipment name is not stored).
    standin::Form& dialog() {
        // A test that wants the set-up to find certain rows or sheet values has to put them there
        // before its first call of dialog(), box(), set() or click().
        if (!app->loadedForm("OutputSettingsForm")) run("listPostSettings");
        standin::Form* f = app->loadedForm("OutputSettingsForm");
        // A missing dialog ends the test with a message here, before the null pointer can be used.
        if (!f) throw std::runtime_error("no dialog");
        return *f;
    }
    standin::Control& box(const std::string& name) { return dialog().control(name); }
    void set(const std::string& name, const Variant& v) { box(name).setValue(v); }
    void click(const char* button) { box(button).click(); }

    // Every control filled: the name, program numbers, toggles, extension, control, axes
    // and the 30 macro-variable boxes.
    void fillAll(const std::string& name) {
        set("ComboBox_ConfigList", Variant(name));
        const char* programs[] = {"TextBox_BOPROG", "TextBox_PRECAL", "TextBox_BOPROC",
                                  "TextBox_TPROSD", "TextBox_EOPROC", "TextBox_EOPROG"};
        // The boxes take O700 to O705 in order, so the first shows up in M24 and the last in the
        // END_OF_PROGRAM column.
        for (int i = 0; i < 6; ++i) set(programs[i], Variant("O70" + std::to_string(i)));
        set("ToggleButton1", Variant(true));
        set("ToggleButton2", Variant(false));
        set("ToggleButton3", Variant(true));
        set("ComboBox_ext", Variant("EIA"));
        set("ComboBox_NC", Variant("Kashifuji"));
        // The order is that of the stored coordSet: the four axes, then their four signs, with the
        // check box as ninth item. These values give "X,－,Z,C,＋,＋,－,＋,True".
        const char* axes[][2] = {{"ComboBox_ax1", "X"},  {"ComboBox_ax2", "－"},  {"ComboBox_ax3", "Z"},
                                 {"ComboBox_ax4", "C"},  {"ComboBox_ax1s", "＋"}, {"ComboBox_ax2s", "＋"},
                                 {"ComboBox_ax3s", "－"}, {"ComboBox_ax4s", "＋"}};
        for (auto [b, v] : axes) set(b, Variant(v));
        set("CheckBox_isDia", Variant(true));
        // Box k gets #600 + k, from #600 to #630. Number 10 is left out because that place in the
        // list stays empty and belongs to R16, which the settings do not write.
        for (int k = 0; k <= 30; ++k)
            if (k != 10) set("TextBox_V" + std::to_string(k), Variant("#" + std::to_string(600 + k)));
    }
    // The values of every entry control, to compare a dialog with itself.
    std::vector<std::string> controls() {
        std::vector<std::string> all;
        // Leaves out the page control and, through the prefix test rfind(..., 0), the command
        // buttons, since these hold no entry.
        for (const auto& c : dialog().controlList())
            if (c->Name() != "MultiPage1" && c->Name().rfind("CommandButton", 0) != 0)
                all.push_back(c->Name() + "=" + describe(c->Value()));
        return all;
    }
    std::string stored(const std::string& name, const char* column) {
        auto r = rowsOf(settingsDb, std::string("SELECT ") + column + " FROM POST_PROGRAM_HXK WHERE POST_NAME = ?;", {Variant(name)});
        return r.empty() ? "<none>" : toText(r[0][0]);
    }
    // Calls a store procedure directly, without the dialog's button and its question. The
    // procedure answers through its argument: kTrue means that it failed, kFalse that it stored.
    // The argument starts at 7 so that a procedure which never writes it is not taken for one that
    // did.
    std::int16_t store(const char* procedure) {
        std::vector<Variant> args = {Variant(std::int16_t{7})};
        lib->call(procedure, args);
        return args[0].integerValue();
    }
    Variant nc(const char* a) { return cell("wsNcSettings", a); }
};

// What fillAll's macro boxes must become when joined: #600 to #630, with an empty item in place of
// #610.
const char* const kAddedMacroV =
    "#600,#601,#602,#603,#604,#605,#606,#607,#608,#609,,#611,#612,#613,#614,#615,#616,#617,#618,#619,#620,#621,#622,"
    "#623,#624,#625,#626,#627,#628,#629,#630";

TEST_F(OutputSettings, TheSetUpFillsTheListsAndShowsTheJobsEquipment) {
    addSetting(settingsDb, {Variant("machine"), Variant(true), Variant(false), Variant(true), Variant("txt"),
                            Variant("FANUC MELDAS"), Variant("X,Y,Z,C,＋,＋,＋,＋,True"), Variant("O1"), Variant("O2"),
                            Variant("O3"), Variant("O4"), Variant("O5"), Variant("O6"), Variant(kAddedMacroV)});
    // The fixture protects this sheet, so it is opened for the write. J17 has to be filled before
    // the first box() call below, as the dialog's set-up takes the equipment to show from there.
    sheet("wsNcProgram").Unprotect();
    range("wsNcProgram", "J17")->setValue(Variant("machine"));
    // Adding 0.0 turns the element count into a double, a type the Variant can hold, and toText
    // makes it plain text such as "3".
    auto list = [&](const char* name) { return toText(Variant(box(name).List().arrayValue().elements().size() + 0.0)); };
    EXPECT_EQ(list("ComboBox_ax1"), "3");
    EXPECT_EQ(list("ComboBox_ax2"), "4");
    EXPECT_EQ(list("ComboBox_ax4"), "3");
    EXPECT_EQ(list("ComboBox_ax3s"), "2");
    EXPECT_EQ(list("ComboBox_ext"), "3");
    EXPECT_EQ(list("ComboBox_NC"), "4");
    EXPECT_EQ(list("ComboBox_ConfigList"), "1");
    EXPECT_TRUE(sameValue(box("ComboBox_ConfigList").Value(), Variant("machine")));
    EXPECT_TRUE(sameValue(box("TextBox_BOPROC").Value(), Variant("O3")));
    EXPECT_TRUE(sameValue(box("ToggleButton2").Value(), Variant(false)));
    EXPECT_EQ(box("ToggleButton1").Caption(), "ON");
    EXPECT_TRUE(sameValue(box("CheckBox_isDia").Value(), Variant(true)));
    EXPECT_TRUE(sameValue(box("TextBox_V30").Value(), Variant("#630")));
    // The name in J17 is stored, so the set-up has nothing to tell, unlike in the tests where J17
    // is empty.
    EXPECT_TRUE(messages().empty());
    set("ToggleButton1", Variant(false));
    EXPECT_EQ(box("ToggleButton1").Caption(), "OFF");
}

TEST_F(OutputSettings, AnAddedSettingIsStoredWholeShowsBackAndIsApplied) {
    // The quote and the statement text in the name must be stored as plain characters; the checks
    // below find the row under exactly this name and the table still in place.
    const std::string name = "x'); DROP TABLE POST_PROGRAM_HXK;--";
    fillAll(name);
    const auto filled = controls();
    click("CommandButton_Add");
    // Only the last message is compared, because the dialog's set-up has already logged one about
    // the empty equipment name.
    EXPECT_EQ(messages().back(), "データベースに 「" + name + "」 を追加しました。");
    EXPECT_EQ(stored(name, "coordSet"), "X,－,Z,C,＋,＋,－,＋,True");
    EXPECT_EQ(stored(name, "Macro_V"), kAddedMacroV);
    EXPECT_EQ(stored(name, "PEndPercent"), "False");
    EXPECT_EQ(stored(name, "END_OF_PROGRAM"), "O705");
    // Applied at once: both sheets hold what the dialog shows.
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "J17"), Variant(name)));
    EXPECT_TRUE(sameValue(nc("M6"), Variant(true)));
    EXPECT_TRUE(sameValue(nc("M7"), Variant(false)));
    EXPECT_TRUE(sameValue(nc("M8"), Variant(true)));
    EXPECT_TRUE(sameValue(nc("L16"), Variant("－")));
    EXPECT_TRUE(sameValue(nc("L19"), Variant(true)));
    EXPECT_TRUE(sameValue(nc("M24"), Variant("O700")));
    EXPECT_TRUE(sameValue(nc("R16"), Variant("keep")));
    EXPECT_TRUE(sameValue(nc("R36"), Variant("#630")));
    EXPECT_TRUE(sheet("wsNcSettings").ProtectContents() && sheet("wsNcProgram").ProtectContents());
    // Emptied, then selected again: every control comes back.
    run("clearPostSettingForm");
    set("ToggleButton1", Variant(false));
    set("CheckBox_isDia", Variant(false));
    set("ComboBox_ConfigList", Variant(name));
    // The toggle and the check box were just set against their stored values, so the comparison
    // with the first snapshot holds only if the select restores them too.
    click("CommandButton_Select");
    EXPECT_EQ(controls(), filled);
    EXPECT_TRUE(errors.empty());
    // The name is stored now: a second add tells so and changes nothing.
    app->dialogs().log.clear();
    click("CommandButton_Add");
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "データベースに、この「設備（設定）リスト」 が存在します。\r\n名称を変更して下さい。"});
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 1u);
}

// The boxes are joined with commas into one column, so a comma inside a box would shift the items
// after it: "X,Y" as the first axis would read back as two axes. One box of each list is tried.
TEST_F(OutputSettings, ACommaInAListBoxIsRefusedAndNothingIsStored) {
    for (const char* boxName : {"ComboBox_ax1", "TextBox_V30"}) {
        SCOPED_TRACE(boxName);
        // Filling again also repairs the box that the previous round spoiled.
        fillAll("comma");
        set(boxName, Variant("X,Y"));
        app->dialogs().log.clear();
        click("CommandButton_Add");
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"軸設定とマクロ変数の欄には「,」を入力できません。\r\n処理を中止します。"});
        EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 0u);
        EXPECT_TRUE(cell("wsNcProgram", "J17").isEmpty()) << "a failed add applies nothing";
    }
    fillAll("comma");
    EXPECT_EQ(store("addPostSetting"), kFalse);
    set("TextBox_V0", Variant("#1,#2"));
    // An update is held to the same rule as an add, and the refused text leaves the stored list as
    // it was.
    EXPECT_EQ(store("updatePostSetting"), kTrue);
    EXPECT_EQ(stored("comma", "Macro_V"), kAddedMacroV);
}

// An SQL UPDATE that matches no row is not an error in itself, so the procedure has to report this
// case through its flag and a message, and it must not create the row.
TEST_F(OutputSettings, AnUpdateOfANameNoRowBearsIsAFailure) {
    fillAll("nowhere");
    EXPECT_EQ(store("updatePostSetting"), kTrue);
    EXPECT_EQ(messages().back(), "データベースに、この「設備（設定）リスト」 は存在しません。\r\nリストから選択して下さい。");
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 0u);
}

TEST_F(OutputSettings, UpdatesAskFirstAndApplyOnlyWhatWasStored) {
    fillAll("m1");
    click("CommandButton_Add");
    set("ComboBox_ext", Variant("NC"));
    // The answer is queued before the click because the question is asked while the click runs.
    app->dialogs().answerMessageBox(rt::kAnswerNo);
    click("CommandButton_Update");
    EXPECT_EQ(messages().back(), "処理を中断します");
    EXPECT_EQ(stored("m1", "MPextension"), "EIA");
    // The dialog already shows NC, but after a No neither the row nor the sheet may take it over.
    EXPECT_TRUE(sameValue(nc("M9"), Variant("EIA")));
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    click("CommandButton_Update");
    // After a Yes the log ends with the question and then the success message, so the question is
    // the last entry but one.
    const auto& asked = app->dialogs().log[app->dialogs().log.size() - 2];
    EXPECT_EQ(asked.prompt, "データベース内の 「m1」 のデータを\r\n本当に更新しても良いですか？");
    EXPECT_EQ(asked.buttons, 36);
    EXPECT_EQ(asked.title, "確認");
    EXPECT_EQ(messages().back(), "正常にデータ更新しました");
    EXPECT_EQ(stored("m1", "MPextension"), "NC");
    EXPECT_TRUE(sameValue(nc("M9"), Variant("NC")));
}

// J17 names the job's equipment. Deleting a row under another name removes only that row and
// empties the dialog, while deleting the one named in J17 also empties the cells on both sheets.
TEST_F(OutputSettings, DeletingAnotherNameLeavesTheSheetsDeletingTheJobsEquipmentEmptiesThem) {
    fillAll("other");
    click("CommandButton_Add");
    fillAll("job");
    click("CommandButton_Add");  // applied: J17 is "job"
    set("ComboBox_ConfigList", Variant("other"));
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    click("CommandButton_Delete");
    EXPECT_EQ(messages().back(), "データベースから 「other」 を削除しました。");
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 1u);
    EXPECT_TRUE(sameValue(cell("wsNcProgram", "J17"), Variant("job"))) << "the job keeps its equipment";
    EXPECT_TRUE(sameValue(nc("M9"), Variant("EIA")));
    EXPECT_TRUE(sameValue(box("ComboBox_ext").Value(), Variant(""))) << "the delete empties the entry controls";
    set("ComboBox_ConfigList", Variant("job"));
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    click("CommandButton_Delete");
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 0u);
    EXPECT_EQ(toText(cell("wsNcProgram", "J17")), "");
    EXPECT_EQ(toText(nc("M9")), "");
    EXPECT_TRUE(sameValue(nc("M6"), Variant(true))) << "the toggles keep their values";
    // A name that is not stored: Yes only empties the entry controls.
    fillAll("never stored");
    // No row bears this name, yet the question still comes and needs an answer.
    app->dialogs().answerMessageBox(rt::kAnswerYes);
    click("CommandButton_Delete");
    EXPECT_EQ(messages().back(), "入力値のみ消去を行います。");
    EXPECT_TRUE(sameValue(box("TextBox_V0").Value(), Variant("")));
    EXPECT_EQ(toText(cell("wsNcProgram", "J17")), "");
}

TEST_F(OutputSettings, AnAddThatTheDatabaseRefusesLeavesNoRowAndReportsTheStatement) {
    fillAll("refused");
    // The fault is set after fillAll, so the statements of the dialog's own set-up have already
    // run and do not count.
    standin::databaseFaults() = {2, 0};  // the existence test is the first statement, the insert the second
    click("CommandButton_Add");
    EXPECT_EQ(countOf(settingsDb, "POST_PROGRAM_HXK"), 0u);
    // An ASSERT, because the next lines index back from the end and would run out of bounds with
    // fewer than two entries.
    ASSERT_GE(app->debugLines.size(), 2u);
    // The statement is logged last and the error text just before it; that same text is what the
    // user is shown. The insert carries only the name, so a refusal here leaves no partly filled
    // row.
    EXPECT_EQ(app->debugLines[app->debugLines.size() - 1], "INSERT INTO POST_PROGRAM_HXK(POST_NAME) VALUES(?);");
    EXPECT_EQ(messages().back(), app->debugLines[app->debugLines.size() - 2]);
    EXPECT_TRUE(cell("wsNcProgram", "J17").isEmpty());
    EXPECT_EQ(box("ComboBox_ConfigList").ListCount(), 0) << "the list is not refreshed";
    EXPECT_TRUE(errors.empty()) << "the store's own handler took the error";
}

// With no name there is nothing to look up, so the dialog's current entries go to the sheet as
// they are, without a message and without touching R16.
TEST_F(OutputSettings, SelectWithAnEmptyNameOnlyApplies) {
    set("ComboBox_ext", Variant("txt"));
    // The set above made the dialog, whose set-up logged its message about the empty name;
    // clearing the log leaves only what the click shows.
    app->dialogs().log.clear();
    click("CommandButton_Select");
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(sameValue(nc("M9"), Variant("txt")));
    EXPECT_TRUE(sameValue(nc("R16"), Variant("keep")));
}

}  // namespace
}  // namespace hxk::test
