// The run and clear macros through their exports and the sheets' buttons: the tool-data
// check by active sheet, what the side-chamfer runs set afterwards, the semi-top run's
// sheet moves, the copies on wsChamferZ, the output settings form and the clears.
#include "standin/form.h"
#include "tests/ball_semitop/ball_workbook.h"

namespace hxk::test {
namespace {

// The tests drive the workbook by export name through call() or by raising a sheet button's Click
// event, then read the result back from cells, sheet states, form controls and the dialog log. The
// tool-data check looks at the active sheet, so a test selects its sheet with standOn before a run
// whose block check matters. The log gathers prompts until it is cleared, so a test with several
// runs clears it wherever the next assertion concerns one run alone.
const char* const kCheckTool = HXK_EXPORT_NAME("q0lqlxvmxj6", "_f3sw57j8o2b3@0");
const char* const kRunDeburrL = HXK_EXPORT_NAME("k6r703ar1", "_t3ypjpzxci5@0");
const char* const kRunBallChamferR = HXK_EXPORT_NAME("l6njrxy65uq6", "_v2n78zk0y8roq@0");
const char* const kRunBallChamferRBody = HXK_EXPORT_NAME("x0p68pa65f", "_w3jc65zc0b@0");
const char* const kRunSemitop = HXK_EXPORT_NAME("o5bzlszmgw7", "_e5q0v4k39@0");
const char* const kCopyLeft = HXK_EXPORT_NAME("v4dne3h3wa3xr5b", "_a6iw5gnqiq@0");
const char* const kCopyRightBody = HXK_EXPORT_NAME("g8ai8n4car", "_o2wutcwkm7@0");
const char* const kShowOutput = HXK_EXPORT_NAME("z8jdjikwmdm4dic", "_a0vh2ofmq8d76@0");
const char* const kClearSet1 = HXK_EXPORT_NAME("z7bn5zck74vqs", "_a1deuiu51pj78sz@0");
const char* const kClearSet2Body = HXK_EXPORT_NAME("g7rtif2gk2", "_i6gynjix4j@0");
const char* const kClearDeburrBoth = HXK_EXPORT_NAME("r4eigsilf7kt", "_l8udi6rj671ydp2@0");
const char* const kClearBallBoth = HXK_EXPORT_NAME("g1qmlpyt5", "_u0amv06u05@0");

// Compared as a whole, line break included. Since it belongs to the tool block check, it also
// tells a refused block from a computation that started and then stopped with its own message.
const std::string kMissing = "工具諸元を全て入力してください。\r\n計算を中止します。";

class Macros : public BallWorkbook {
protected:
    // The sheet is made visible first because a hidden sheet cannot be selected, and the check
    // would then judge whichever sheet was active before.
    void standOn(const char* codeName) {
        sheet(codeName).setVisible(host::kXlSheetVisible);
        sheet(codeName).Select();
    }
    bool option(const char* name) { return toBool(sheet("wsChamferBall").Controls(name)->Value()); }
    // Goes through the sheet's event handler instead of the export, so the wiring of the button is
    // tested along with the macro.
    void click(const char* codeName, const char* button) { app->raiseEvent(codeName, button, "Click", {}, false); }
};

// One row of the check's table. A row with nothing emptied can still be incomplete: that is how a
// sheet without a tool block, such as wsMenu, is expressed.
struct BlockCase {
    const char* active;
    const char* emptied;  // a cell of the block in column C left empty; null: all filled
    bool complete;
};

TEST_F(Macros, TheToolBlockOfTheActiveSheetMustBeFilled) {
    // The check itself takes no argument, so the column it looks at has to come from an earlier
    // run.
    call(kRunDeburrL);  // sets the tool column to C
    set("wsChamferZ", "C32:C35", 1.0);
    set("wsChamferX", "C29:C36", "x");  // any text counts as filled
    // C35 and C36 are the last cells filled above on their sheets, so a check that counted one row
    // too few would miss them. wsMenu and wsGearInput have no tool block and are refused as they
    // stand.
    const std::vector<BlockCase> cases = {
        {"wsChamferZ", nullptr, true},      {"wsChamferZ", "C35", false}, {"wsChamferX", nullptr, true},
        {"wsChamferX", "C36", false},       {"wsChamferB", "C30", false}, {"wsChamferBall", "C27", false},
        {"wsSemitopGeneration", nullptr, true}, {"wsMenu", nullptr, false}, {"wsGearInput", nullptr, false},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(std::string(c.active) + (c.emptied ? c.emptied : ""));
        // The emptied cell gets its value back at the end of the pass, so a later case on the same
        // sheet starts from a full block.
        Variant kept;
        if (c.emptied) {
            kept = cell(c.active, c.emptied);
            set(c.active, c.emptied, Variant());
        }
        standOn(c.active);
        app->dialogs().log.clear();
        call(kCheckTool);
        EXPECT_EQ(prompts().size(), c.complete ? 0u : 1u);
        if (!c.complete) { EXPECT_EQ(prompts()[0], kMissing); }
        if (c.emptied) set(c.active, c.emptied, kept);
    }
}

// The left run reads column C and marks H13; emptying D28 then stops only the right run, whose
// mark H14 stays empty. The log is not cleared in between, so the single expected prompt also
// shows that the left run gave none.
TEST_F(Macros, TheDeburrButtonRunsTheLeftFlankOnlyWithACompleteBlock) {
    standOn("wsChamferB");
    click("wsChamferB", "CommandButton_RunL");
    EXPECT_EQ(toText(cell("wsNcProgram", "H13")), "済");
    set("wsChamferB", "D28", Variant());
    click("wsChamferB", "CommandButton_RunR");
    EXPECT_EQ(prompts(), std::vector<std::string>{kMissing});
    EXPECT_TRUE(cell("wsNcProgram", "H14").isEmpty());
}

TEST_F(Macros, TheRightSideChamferRunSetsTheViewsEvenAfterAStoppedComputation) {
    for (const char* name : {kRunBallChamferR, kRunBallChamferRBody}) {
        // A value other than the expected 0, so that the reset of S4 by the macro can be seen.
        SCOPED_TRACE(name);
        set("wsChamferBall", "S4", 5.0);
        set("wsChamferBall", "D21", 10.0);  // below the base circle: the computation stops
        standOn("wsChamferBall");
        app->dialogs().log.clear();
        call(name);
        // The tool block is complete here, so the one prompt comes from the computation, and the
        // assertions below show that the view settings follow it all the same.
        EXPECT_EQ(prompts().size(), 1u);
        EXPECT_EQ(num("wsChamferBall", "S4"), 0.0);
        EXPECT_TRUE(option("OptionButton_R"));
        EXPECT_TRUE(option("OptionButton_R0"));
        // The option buttons raise their events when set; the workbook has no handlers for them.
        bool raised = false;
        for (const auto& e : app->events().log) raised |= e.control == "OptionButton_R0";
        EXPECT_TRUE(raised);
        // Both buttons are switched off again, so the second export has to set them itself and the
        // refused run at the end starts from false.
        sheet("wsChamferBall").Controls("OptionButton_R")->setValue(Variant(false));
        sheet("wsChamferBall").Controls("OptionButton_R0")->setValue(Variant(false));
    }
    // A refused tool block leaves them as they are.
    set("wsChamferBall", "S4", 5.0);
    set("wsChamferBall", "D30", Variant());
    standOn("wsChamferBall");
    call(kRunBallChamferR);
    // S4 still holds 5 and the option is still off: the block check comes before the view settings
    // and ends the macro.
    EXPECT_EQ(num("wsChamferBall", "S4"), 5.0);
    EXPECT_FALSE(option("OptionButton_R"));
}

TEST_F(Macros, TheSemitopRunEndsOnItsSheetWithStoredDataShownEitherWay) {
    // The order matters: the complete run writes the done mark that the refused second pass must
    // leave in place. C29 is emptied only in that last pass, so it needs no restoring.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        if (!complete) set("wsSemitopGeneration", "C29", Variant());
        // Hidden before each pass, so its visibility afterwards is the work of the macro.
        sheet("wsStoredData").setVisible(host::kXlSheetHidden);
        standOn("wsSemitopGeneration");
        call(kRunSemitop);
        EXPECT_EQ(sheet("wsStoredData").Visible(), host::kXlSheetVisible);
        EXPECT_EQ(app->activeSheet()->CodeName(), "wsSemitopGeneration");
        EXPECT_TRUE(sheet("wsSemitopGeneration").ProtectContents());
        EXPECT_EQ(toText(cell("wsNcProgram", "H15")), "済");  // from the complete run
    }
}

TEST_F(Macros, TheCopiesTakeThreeValuesAndAnEmptyCellAsZero) {
    set("wsChamferZ", "C21", Variant());
    set("wsChamferZ", "C22", 2.5);
    set("wsChamferZ", "C23", 3.5);
    set("wsChamferZ", "E21", 4.0);
    call(kCopyLeft);
    // Tells a written 0 from a cell that was left empty; the value alone might not show the
    // difference.
    EXPECT_EQ(cell("wsChamferZ", "C26").isEmpty(), false);
    EXPECT_EQ(num("wsChamferZ", "C26"), 0.0);
    EXPECT_EQ(num("wsChamferZ", "C27"), 2.5);
    EXPECT_EQ(num("wsChamferZ", "C28"), 3.5);
    call(kCopyRightBody);
    EXPECT_EQ(num("wsChamferZ", "E26"), 4.0);
    click("wsChamferZ", "CommandButton_CopyL");
    EXPECT_TRUE(sheet("wsChamferZ").ProtectContents());
}

// That the assertions run while the form is still visible shows that the call returns without
// waiting for it to close.
TEST_F(Macros, TheOutputSettingsFormOpensModeless) {
    call(kShowOutput);
    standin::Form* form = app->loadedForm("OutputSettingsForm");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Visible());
    call(kShowOutput);
    EXPECT_EQ(app->loadedForm("OutputSettingsForm"), form);  // the one instance
}

// Columns B to D of the coordinates and G, H, K, L of the table hold the first set; E to G and I,
// J, M, N hold its mirror. The first clear must empty the former and the done mark, and keep the
// mirror and the table's column B.
TEST_F(Macros, TheFirstSemitopSetAloneLeavesTheMirror) {
    standOn("wsSemitopGeneration");
    call(kRunSemitop);
    ASSERT_TRUE(prompts().empty());
    const double mirrorAngle = num("wsSemitopCoords", "E8");
    const double mirrorOutline = num("wsSemitopTable", "I7");
    // Left unprotected on purpose: the protection found after the clear can then only come from
    // the clear.
    sheet("wsSemitopCoords").Unprotect();
    call(kClearSet1);
    for (const char* c : {"B8", "C8", "D8"}) EXPECT_TRUE(cell("wsSemitopCoords", c).isEmpty()) << c;
    for (const char* c : {"G7", "H7", "K7", "L7"}) EXPECT_TRUE(cell("wsSemitopTable", c).isEmpty()) << c;
    EXPECT_EQ(num("wsSemitopCoords", "E8"), mirrorAngle);
    EXPECT_EQ(num("wsSemitopTable", "I7"), mirrorOutline);
    EXPECT_FALSE(cell("wsSemitopTable", "B7").isEmpty());
    EXPECT_TRUE(cell("wsNcProgram", "H15").isEmpty());
    EXPECT_TRUE(sheet("wsSemitopCoords").ProtectContents());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsSemitopGeneration");
    call(kClearSet2Body);
    for (const char* c : {"E8", "F8", "G8"}) EXPECT_TRUE(cell("wsSemitopCoords", c).isEmpty()) << c;
    EXPECT_TRUE(cell("wsSemitopTable", "M7").isEmpty());
}

TEST_F(Macros, TheProcessClearsEmptyBothFlanks) {
    // Fills both flanks of both processes: the coordinate blocks starting at columns B and F, and
    // the done marks H11 to H14.
    for (const char* flank : {"L", "R"}) {
        call(HXK_EXPORT_NAME("w6ifzwgd1n", "_a4gmitlo2xzt165@4"), {Variant(flank)});
        call(HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4"), {Variant(flank)});
    }
    call(kClearDeburrBoth);
    call(kClearBallBoth);
    for (const char* c : {"H11", "H12", "H13", "H14"}) EXPECT_TRUE(cell("wsNcProgram", c).isEmpty()) << c;
    EXPECT_TRUE(cell("wsChamferBCoords", "B8").isEmpty());
    EXPECT_TRUE(cell("wsChamferBCoords", "F8").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallCoords", "B8").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallCoords", "F8").isEmpty());
}

// Columns C and D have all four cells filled, column E only three, so E35 alone makes the right
// flank's run stop at the block check.
TEST_F(Macros, TheAxialRunsCountTheirOwnColumnOfWsChamferZ) {
    set("wsChamferZ", "C32:D35", 1.0);
    set("wsChamferZ", "E32:E34", 1.0);
    standOn("wsChamferZ");
    call(HXK_EXPORT_NAME("h0bexi4vo9u", "_l7gjygd826dfq@0"));  // right flank: column E
    EXPECT_EQ(prompts(), std::vector<std::string>{kMissing});
    for (const char* run : {HXK_EXPORT_NAME("z4pm8rm9tjm", "_i8hsg8xoyu@0"), HXK_EXPORT_NAME("y1o18iayt6", "_h7wk4qg0l@0")}) {
        app->dialogs().log.clear();
        // Selected again for each run, whatever sheet the previous one ended on, because the check
        // goes by the active sheet.
        standOn("wsChamferZ");
        call(run);  // the computation runs; its own checks judge the empty inputs
        for (const std::string& p : prompts()) EXPECT_NE(p, kMissing);
    }
}

TEST_F(Macros, TheRadialRunsCountColumnsCAndDOfWsChamferX) {
    set("wsChamferX", "C29:C36", 1.0);
    set("wsChamferX", "D29:D35", 1.0);
    standOn("wsChamferX");
    call(HXK_EXPORT_NAME("v8kvdqf1", "_o5su297i562drq@0"));  // right flank: seven of eight
    EXPECT_EQ(prompts(), std::vector<std::string>{kMissing});
    // Without this the refusal of the right flank would still be in the log and fail the loop
    // below.
    app->dialogs().log.clear();
    standOn("wsChamferX");
    call(HXK_EXPORT_NAME("k6olbrue8r", "_g5g2khtbo5@0"));  // left flank, the body itself
    for (const std::string& p : prompts()) EXPECT_NE(p, kMissing);
}

// The marks are written directly, so no computation is needed. H9 surviving the first clear shows
// that it stops at H8 and leaves the other process's marks alone.
TEST_F(Macros, TheAxialAndRadialClearsEmptyTheirDoneMarks) {
    set("wsNcProgram", "H6:H10", "済");
    call(HXK_EXPORT_NAME("l8dz8yfaor1dw7n", "_i3m5wdso875goxr@0"));
    for (const char* c : {"H6", "H7", "H8"}) EXPECT_TRUE(cell("wsNcProgram", c).isEmpty()) << c;
    EXPECT_EQ(toText(cell("wsNcProgram", "H9")), "済");
    call(HXK_EXPORT_NAME("n7vxg6sr", "_t3n75owq@0"));
    for (const char* c : {"H9", "H10"}) EXPECT_TRUE(cell("wsNcProgram", c).isEmpty()) << c;
}

}  // namespace
}  // namespace hxk::test
