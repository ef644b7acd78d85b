// The menu sheet through its exports: the process-group check boxes (also when another
// procedure sets them and the click runs nested), hiding and showing the sheet list, the
// go-to and show procedures, the forms and the database file choosers.
#include <gtest/gtest.h>

#include <set>

#include "standin/hyperlinks.h"
#include "tests/shell/shell_workbook.h"

namespace hxk::test {
namespace {

// Runs the menu sheet's exported procedures by name and checks the workbook they leave: visible
// sheets, box values and colours, selection, protection, event handling and the dialog log. Check
// boxes are set or clicked through the host, which runs the library's click handler. The rows of
// kGroups and kGoTos feed loops, and the fixture's helpers turn sheet state into values that can
// be compared. Starting states often contradict the expected ones, such as events off or a back
// colour of 0, so a procedure that does nothing fails. The colour holds red in its low byte: 102 +
// 204 * 256 + 255 * 65536 = 16764006.
constexpr std::int32_t kClickColour = 16764006;  // RGB(102, 204, 255)

struct Group {
    int box;
    const char* process;
    // The order matters: the hiding is expected to take the process sheet, then others[0], then
    // others[1], and UntickingHidesTheGroupInItsOrder depends on others[1] coming last.
    const char* others[2];
};
const Group kGroups[] = {
    {1, "wsChamferZ", {"wsChamferZCoords", "wsChamferZData"}},
    {2, "wsChamferX", {"wsChamferXCoords", "wsChamferXData"}},
    {3, "wsChamferB", {"wsChamferBCoords", "wsChamferBData"}},
    {4, "wsSemitopGeneration", {"wsSemitopCoords", "wsSemitopTable"}},
    {5, "wsChamferBall", {"wsChamferBallCoords", "wsChamferBallData"}},
};

class MenuSheet : public ShellWorkbook {
protected:
    // Sets the visibility directly and leaves the box alone, so no click runs. Ticking brings back
    // the process sheet but not the other two, so a test that wants the whole group open needs
    // this.
    void showGroup(const Group& g) {
        sheet(g.process).setVisible(host::kXlSheetVisible);
        for (const char* o : g.others) sheet(o).setVisible(host::kXlSheetVisible);
    }
    // The sheets of the list that are visible.
    std::set<std::string> visibleOfList() {
        // A set makes comparisons independent of the order in which the list names its sheets.
        std::set<std::string> shown;
        for (const std::string& s : allSheetsList())
            if (visible(s)) shown.insert(s);
        return shown;
    }
    // The arguments are row, then column, so the text is looked for in AA30. Text without a link,
    // or a link without text, does not count as a credit block.
    bool hasMenuCredit() {
        return !sheet("wsMenu").value(30, 27).isEmpty() && sheet("wsMenu").hyperlinks().Count() > 0;
    }
};

TEST_F(MenuSheet, TickingShowsTheProcessSheetUntickingHidesTheGroup) {
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.process);
        // Raises a click if the box was unticked and nothing if it was ticked already; showGroup
        // then makes the starting point the same in both cases.
        checkBox(g.box).setValue(Variant(true));
        showGroup(g);
        // The click still runs with event handling off, and it must switch events on again itself
        // for the last check of this half to hold.
        app->setEnableEvents(false);
        checkBox(g.box).click();  // the user unticks it
        EXPECT_FALSE(ticked(g.box));
        EXPECT_FALSE(visible(g.process));
        for (const char* o : g.others) EXPECT_FALSE(visible(o)) << o;
        EXPECT_EQ(checkBox(g.box).BackColor(), kClickColour);
        EXPECT_TRUE(app->EnableEvents());

        // Wipes the colour left by the first click; otherwise the check after the second click
        // would pass even if that click painted nothing.
        checkBox(g.box).setBackColor(0);
        checkBox(g.box).click();  // ticks it again
        EXPECT_TRUE(visible(g.process));
        for (const char* o : g.others) EXPECT_FALSE(visible(o)) << o << " stays hidden";
        EXPECT_EQ(checkBox(g.box).BackColor(), kClickColour);
    }
}

// The order of the hiding shows when the last visible sheet of the workbook, which the
// host refuses to hide, is the group's third sheet: the click stops there.
TEST_F(MenuSheet, UntickingHidesTheGroupInItsOrder) {
    for (const Group& g : kGroups) {
        SCOPED_TRACE(g.process);
        checkBox(g.box).setValue(Variant(true));
        showGroup(g);
        // The process sheet becomes the active one before the loop below closes everything outside
        // the group.
        sheet(g.process).Select();
        // Leaves just the group's three sheets visible. For box 1, wsChamferZ and wsChamferZCoords
        // can then be hidden, and wsChamferZData remains as the last visible sheet. Any other
        // order would leave a different sheet standing.
        for (const auto& s : app->workbook().sheets()) {
            const std::string name = s->CodeName();
            // name is a std::string, so these comparisons go by text and not by pointer.
            if (name != g.process && name != g.others[0] && name != g.others[1]) s->setVisible(host::kXlSheetHidden);
        }
        // Switching events on comes after the hiding in the click, so a value still off afterwards
        // shows that the click did not get that far.
        app->setEnableEvents(false);
        checkBox(g.box).setValue(Variant(false));
        EXPECT_FALSE(visible(g.process));
        EXPECT_FALSE(visible(g.others[0]));
        EXPECT_TRUE(visible(g.others[1])) << "the last one could not be hidden";
        EXPECT_FALSE(app->EnableEvents()) << "the click ended at the failure";
        // Undoes the single-sheet state, so the next group starts with the whole workbook visible.
        for (const auto& s : app->workbook().sheets()) s->setVisible(host::kXlSheetVisible);
    }
}

TEST_F(MenuSheet, SettingABoxFromAnotherProcedureRunsItsClick) {
    // The host raises the click nested in whatever sets the value; the same value again
    // runs nothing.
    const Group& g = kGroups[3];
    checkBox(g.box).setValue(Variant(true));
    showGroup(g);
    // A marker: the click paints the box, so a colour still at 0 after the next assignment means
    // that no click ran.
    checkBox(g.box).setBackColor(0);
    checkBox(g.box).setValue(Variant(true));
    EXPECT_EQ(checkBox(g.box).BackColor(), 0) << "no change, no click";
    // A real change from ticked to unticked, so the click runs inside this assignment and its
    // effects can be checked on the next line.
    checkBox(g.box).setValue(Variant(false));
    EXPECT_FALSE(visible("wsSemitopGeneration"));
    EXPECT_FALSE(visible("wsSemitopCoords"));
    EXPECT_FALSE(visible("wsSemitopTable"));
    EXPECT_EQ(checkBox(g.box).BackColor(), kClickColour);
}

TEST_F(MenuSheet, HideAllSheetsLeavesTheMenuAlone) {
    for (int n = 1; n <= 5; ++n) checkBox(n).setValue(Variant(true));
    // Ticking the boxes does not open the coordinate and data sheets, so the full list is made
    // visible here for the procedure to hide.
    for (const std::string& s : allSheetsList()) sheet(s).setVisible(host::kXlSheetVisible);
    standOn("wsMenu");
    // Selected while the menu is the active sheet, and away from A1, so that a procedure that
    // selects a cell on the menu would be noticed at the end.
    sheet("wsMenu").Range("B3")->Select();
    standOn("wsChamferX");
    // The credit block has to be written in spite of the protection, and the protection has to be
    // back afterwards.
    sheet("wsMenu").Protect();
    checkBox(3).setBackColor(0);
    checkBox(3).setValue(Variant(false));  // already unticked before the call
    // The assignment above ran a click and painted the box, so the marker is set again. Box 3 is
    // now unticked with colour 0, and HideAllSheets has nothing to change on it.
    checkBox(3).setBackColor(0);
    run("HideAllSheets");
    EXPECT_TRUE(visibleOfList().empty());
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(ticked(n)) << n;
    EXPECT_EQ(checkBox(1).BackColor(), kClickColour) << "a box it changed took the click";
    EXPECT_EQ(checkBox(3).BackColor(), 0) << "a box it did not change ran no click";
    EXPECT_TRUE(visible("wsMenu"));
    EXPECT_TRUE(hasMenuCredit());
    EXPECT_TRUE(isProtected("wsMenu"));
    EXPECT_EQ(sheet("wsMenu").selection(), standin::cellArea(3, 2)) << "nothing is selected";
    EXPECT_TRUE(app->EnableEvents());
}

// The credit block goes onto the menu sheet even when another visible sheet outside the
// list (here a protected one) is the active sheet.
TEST_F(MenuSheet, HideAllSheetsStampsTheMenuWhateverIsActive) {
    standOn("wsUnreferencedA");
    sheet("wsUnreferencedA").Protect();
    sheet("wsMenu").Protect();
    run("HideAllSheets");
    EXPECT_TRUE(hasMenuCredit());
    EXPECT_TRUE(visibleOfList().empty());
    EXPECT_TRUE(isProtected("wsUnreferencedA"));
    // Without this check, a credit stamped on both the menu and the active sheet would go
    // unnoticed.
    EXPECT_EQ(sheet("wsUnreferencedA").hyperlinks().Count(), 0);
}

TEST_F(MenuSheet, ResetSheetViewShowsExactlyTheMainSheets) {
    // The coordinate and data sheets are deliberately absent: comparing whole sets makes an extra
    // visible sheet fail just as a missing one does.
    const std::set<std::string> main = {"wsStoredData", "wsGearInput", "wsNcProgram", "wsChamferZ",
                                        "wsChamferX",   "wsChamferB",  "wsSemitopGeneration", "wsChamferBall"};
    // Pass 0 starts from the workbook as the fixture sets it up, pass 1 with too many sheets
    // visible and pass 2 with none of the list visible and the boxes unticked, so the procedure
    // has to both hide and show.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        if (start == 1) run("ShowAllSheets");
        if (start == 2) run("HideAllSheets");
        run("ResetSheetView");
        EXPECT_EQ(visibleOfList(), main);
        EXPECT_TRUE(visible("wsMenu"));
        for (int n = 1; n <= 5; ++n) EXPECT_TRUE(ticked(n)) << n;
        EXPECT_TRUE(app->EnableEvents());
    }
}

TEST_F(MenuSheet, ShowAllSheetsShowsTheListAndLeavesAHiddenMenuHidden) {
    run("HideAllSheets");
    // Another sheet must be open before the menu is hidden, because the host refuses to hide the
    // last visible sheet.
    standOn("wsNcProgram");
    sheet("wsMenu").setVisible(host::kXlSheetHidden);
    run("ShowAllSheets");
    // The left side counts distinct names, so equality also requires that the list holds no sheet
    // twice.
    EXPECT_EQ(visibleOfList().size(), allSheetsList().size());
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(ticked(n)) << n;
    EXPECT_FALSE(visible("wsMenu"));
}

TEST_F(MenuSheet, CollapseToMenuHidesEverySheetOfTheList) {
    run("ShowAllSheets");
    standOn("wsGearInput");
    run("CollapseToMenu");
    EXPECT_TRUE(visibleOfList().empty());
    EXPECT_TRUE(visible("wsMenu"));
    EXPECT_TRUE(hasMenuCredit());
}

struct GoTo {
    const char* procedure;
    int box;  // 0: none
    const char* sheet;
    // The credit line is read at row r, column c1, and the link one row lower in column cL. For
    // GoToChamferZ that is row 37, column 7 (G37) and row 38, column 9 (I38).
    std::int32_t c1, r, c2, cL;
};
const GoTo kGoTos[] = {
    {"GoToChamferZ", 1, "wsChamferZ", 7, 37, 11, 9},
    {"GoToChamferX", 2, "wsChamferX", 16, 36, 18, 17},
    {"GoToChamferB", 3, "wsChamferB", 6, 36, 10, 8},
    {"GoToSemitopGeneration", 4, "wsSemitopGeneration", 5, 35, 9, 7},
    {"GoToChamferBall", 5, "wsChamferBall", 16, 36, 18, 17},
    {"GoToNcProgram", 0, "wsNcProgram", 14, 24, 16, 15},
    {"GoToStoredData", 0, "wsStoredData", 11, 10, 14, 13},
    {"GoToGearInput", 0, "wsGearInput", 3, 31, 6, 5},
};

TEST_F(MenuSheet, GoToProceduresArriveOnTheirSheetWithItsCredit) {
    for (const GoTo& g : kGoTos) {
        SCOPED_TRACE(g.procedure);
        standOn(g.sheet);
        run("HideAllSheets");  // every process sheet hidden, every box unticked
        // Set after HideAllSheets, which switches events on; set earlier, it would be lost and the
        // last check would prove nothing about the go-to procedure.
        app->setEnableEvents(false);
        run(g.procedure);
        EXPECT_EQ(active(), g.sheet);
        EXPECT_TRUE(a1Selected(g.sheet));
        if (g.box) { EXPECT_TRUE(ticked(g.box)); }
        EXPECT_FALSE(sheet(g.sheet).value(g.r, g.c1).isEmpty()) << "credit line";
        EXPECT_FALSE(sheet(g.sheet).value(g.r + 1, g.cL).isEmpty()) << "link";
        EXPECT_TRUE(isProtected(g.sheet));
        EXPECT_TRUE(app->EnableEvents());
    }
}

TEST_F(MenuSheet, GoToFromACleanViewShowsTheMainSheets) {
    // Opens the coordinate sheets too, so the go-to procedure must hide wsChamferZCoords while
    // keeping wsNcProgram, a main sheet, in view.
    run("ShowAllSheets");
    run("GoToStoredData");
    EXPECT_FALSE(visible("wsChamferZCoords"));
    EXPECT_TRUE(visible("wsNcProgram"));
    EXPECT_EQ(active(), "wsStoredData");
}

TEST_F(MenuSheet, GoToWithTheBoxTickedButItsSheetHiddenStopsAtTheSelection) {
    run("ResetSheetView");
    // Hides the sheet behind the box's back: box 2 stays ticked, so ticking it again is no change
    // and the click that would show the sheet does not run.
    sheet("wsChamferX").setVisible(host::kXlSheetHidden);
    run("GoToChamferX");
    EXPECT_FALSE(visible("wsChamferX")) << "no click ran: the box was ticked already";
    // Row 36, column 16 is where the wsChamferX row of kGoTos expects the credit line.
    EXPECT_TRUE(sheet("wsChamferX").value(36, 16).isEmpty()) << "no credit block";
    EXPECT_FALSE(isProtected("wsChamferX"));
}

TEST_F(MenuSheet, ShowOneSheetProcedures) {
    struct Case {
        const char* procedure;
        const char* sheet;
        // These differ by procedure: ShowChamferZCoords leaves events off as it found them, and
        // ShowMainNcProgram leaves the sheet unprotected.
        bool protects, eventsOn;
    } cases[] = {
        {"ShowThicknessConversion", "wsThicknessConversion", true, true},
        {"ShowHobData", "wsHobData", true, true},
        {"ShowInputHelper", "wsInputHelper", true, true},
        {"ShowAuxiliaryA", "wsAuxiliaryA", true, true},
        {"ShowAuxiliaryB", "wsAuxiliaryB", true, true},
        {"ShowSemitopCoords", "wsSemitopCoords", true, true},
        {"ShowChamferBCoords", "wsChamferBCoords", true, true},
        {"ShowChamferZCoords", "wsChamferZCoords", true, false},
        {"ShowChamferXCoords", "wsChamferXCoords", true, true},
        {"ShowChamferBallCoords", "wsChamferBallCoords", true, true},
        {"ShowMainNcProgram", "wsMainNcProgram", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        standOn(c.sheet);
        standOn("wsMenu");
        // Hidden, unprotected and with events off: the reverse of what a row with both flags true
        // expects, so each of those results must come from the procedure.
        sheet(c.sheet).setVisible(host::kXlSheetHidden);
        sheet(c.sheet).Unprotect();
        app->setEnableEvents(false);
        run(c.procedure);
        EXPECT_TRUE(visible(c.sheet));
        EXPECT_EQ(active(), c.sheet);
        EXPECT_TRUE(a1Selected(c.sheet));
        EXPECT_EQ(isProtected(c.sheet), c.protects);
        EXPECT_EQ(app->EnableEvents(), c.eventsOn);
    }
}

TEST_F(MenuSheet, OutputSettingsOpenWithTheMenusEquipmentOnTheFirstPage) {
    // The two cells hold different names, so the name seen in the form tells which cell it came
    // from; AB24 must win over J17.
    sheet("wsNcProgram").Range("J17")->setValue(Variant("前回の設備"));
    sheet("wsMenu").Range("AB24")->setValue(Variant("5軸加工機"));
    standOn("wsMenu");
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        std::string seenName;
        Variant seenPage;
        // Runs while the form is open. It records what the user would see, then turns to page 1
        // and selects G7: a form kept for the second press would open on page 1, and A1 can only
        // be selected by a step after closing.
        app->dialogs().scriptForm("OutputSettingsForm", [&](standin::Form& f) {
            seenName = toText(f.control("ComboBox_ConfigList").Value());
            seenPage = f.control("MultiPage1").Value();
            f.control("MultiPage1").setValue(Variant(1));
            sheet("wsMenu").Range("G7")->Select();
        });
        app->setEnableEvents(false);
        run("OpenOutputSettings");
        EXPECT_EQ(seenName, "5軸加工機");
        EXPECT_EQ(toLong(seenPage), 0);
        EXPECT_TRUE(a1Selected("wsMenu")) << "A1 once the form is closed";
        EXPECT_FALSE(app->EnableEvents()) << "event handling untouched";
        app->setEnableEvents(true);
    }
    int made = 0;
    // The whole && expression is added as 0 or 1, which counts the form's Initialize events over
    // both presses.
    for (const auto& e : app->events().log) made += e.owner == "OutputSettingsForm" && e.event == "Initialize";
    EXPECT_EQ(made, 2) << "each opening makes a fresh instance: closing the form released the last one";
}

TEST_F(MenuSheet, OutputSettingsSetUpTakesTheJobsEquipment) {
    sheet("wsNcProgram").Range("J17")->setValue(Variant("前回の設備"));
    sheet("wsMenu").Range("AB24")->setValue(Variant("5軸加工機"));
    Ref<standin::Form> f;
    // Keeps a reference to the form beyond its closing, so its controls can still be read and the
    // set-up run on it again.
    app->dialogs().scriptForm("OutputSettingsForm", [&](standin::Form& shown) { f = Ref<standin::Form>(&shown); });
    // The set-up runs when the host makes the form; its value is then replaced by AB24.
    run("OpenOutputSettings");
    ASSERT_TRUE(f);
    bool initializeRan = false;
    for (const auto& e : app->events().log)
        if (e.owner == "OutputSettingsForm" && e.event == "Initialize") initializeRan = e.ran;
    EXPECT_TRUE(initializeRan);
    std::vector<Variant> args{Variant(static_cast<Object*>(f.get()))};
    // After the opening, the box holds the AB24 name, which hides what the set-up chose. Running
    // the set-up directly on the same form makes the J17 name visible.
    lib->call("outputSettingsFormInitialize", args);
    EXPECT_EQ(toText(f->control("ComboBox_ConfigList").Value()), "前回の設備");
}

TEST_F(MenuSheet, DatabaseSetupOpensModal) {
    bool shown = false;
    // shown starts as false, so the test fails both when the form opens without being modal and
    // when it does not open.
    app->dialogs().scriptForm("DatabaseSetupForm", [&](standin::Form& f) { shown = f.shownModal(); });
    run("OpenDatabaseSetup");
    EXPECT_TRUE(shown);
}

TEST_F(MenuSheet, DatabaseFileChoosers) {
    struct Case {
        const char* procedure;
        const char* cell;
    } cases[] = {{"ChooseSettingsDatabase", "K24"}, {"ChooseJobDatabase", "K27"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        sheet("wsMenu").Unprotect();
        sheet("wsMenu").Range(c.cell)->setValue(Variant("old.accdb"));
        standOn("wsMenu");
        // Protected after the old value is written, so the procedure has to get past the
        // protection to store the path and then restore it.
        sheet("wsMenu").Protect();
        app->dialogs().log.clear();
        // Two files are offered as the answer; the first is the one that must reach the cell.
        app->dialogs().answerFileOpen({"/data/first.accdb", "/data/second.accdb"});
        run(c.procedure);
        EXPECT_EQ(toText(sheet("wsMenu").Range(c.cell)->Value()), "/data/first.accdb");
        EXPECT_TRUE(isProtected("wsMenu"));
        EXPECT_TRUE(a1Selected("wsMenu"));
        ASSERT_FALSE(app->dialogs().log.empty());
        EXPECT_EQ(app->dialogs().log[0].kind, "FileOpen");
        // For the file dialog, the logged prompt is the workbook's folder with a closing
        // backslash.
        EXPECT_EQ(app->dialogs().log[0].prompt, app->workbook().Path() + "\\");

        sheet("wsMenu").Range("C3")->Select();
        app->dialogs().log.clear();
        // An empty answer stands for a cancelled dialog: the cell keeps the path from the first
        // run, and the log gains a message as its second entry.
        app->dialogs().answerFileOpen({});  // cancelled
        run(c.procedure);
        EXPECT_EQ(toText(sheet("wsMenu").Range(c.cell)->Value()), "/data/first.accdb");
        ASSERT_EQ(app->dialogs().log.size(), 2u);
        EXPECT_EQ(app->dialogs().log[1].prompt, "キャンセルされました。");
        EXPECT_EQ(app->dialogs().log[1].buttons, 0);
        EXPECT_TRUE(a1Selected("wsMenu")) << "A1 all the same";
    }
    // Choosing a file stores its path without creating a database object.
    EXPECT_EQ(databaseObjectsMade, 0);
}

TEST_F(MenuSheet, OutputFolderChooserWritesTheMenu) {
    sheet("wsMenu").Protect();
    app->dialogs().answerFolder(std::string("/nc/out"));
    run("chooseOutputFolder");
    EXPECT_EQ(toText(sheet("wsMenu").Range("R24")->Value()), "/nc/out");
    EXPECT_TRUE(isProtected("wsMenu"));
    ASSERT_EQ(app->dialogs().log.size(), 1u);
    EXPECT_EQ(app->dialogs().log[0].prompt, "フォルダを選んでください");
    EXPECT_EQ(app->dialogs().log[0].buttons, 17);
}

TEST_F(MenuSheet, OutputFolderCancelledEndsTheRun) {
    sheet("wsMenu").Range("R24")->setValue(Variant("/nc/before"));
    // No folder at all means cancelled. The old path must survive, and the log must hold the
    // chooser followed by the message about stopping.
    app->dialogs().answerFolder(std::nullopt);
    run("chooseOutputFolder");  // the end operation stops inside the library, not in the host
    EXPECT_EQ(toText(sheet("wsMenu").Range("R24")->Value()), "/nc/before");
    ASSERT_EQ(app->dialogs().log.size(), 2u);
    EXPECT_EQ(app->dialogs().log[1].prompt, "処理を中止します。");
    EXPECT_EQ(app->dialogs().log[1].buttons, 16);
    // The library goes on working after the reset.
    run("GoToChamferZ");
    EXPECT_EQ(active(), "wsChamferZ");
}

TEST_F(MenuSheet, OpenJobListSelectsTheStoredJobs) {
    standOn("wsGearInput");
    run("OpenJobList");
    EXPECT_EQ(active(), "wsStoredData");
    // With the target hidden the selection fails, so the user stays on wsGearInput; the procedure
    // does not make the sheet visible itself.
    sheet("wsStoredData").setVisible(host::kXlSheetHidden);
    standOn("wsGearInput");
    run("OpenJobList");
    EXPECT_EQ(active(), "wsGearInput") << "a hidden sheet cannot be selected";
}

}  // namespace
}  // namespace hxk::test
