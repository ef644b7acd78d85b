// The process sheets' change handlers through their change events: their rows of the NC
// program sheet's process table, the helix hand, the flank option buttons and the flank
// data swap of the radial-approach sheet; and the procedures that open the dialogs.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

class ProcessSheet : public ProcessWorkbook {
protected:
    void SetUp() override {
        ProcessWorkbook::SetUp();
        paintTable();
    }
    void expectRowInUse(int row) {
        const std::string r = std::to_string(row);
        EXPECT_EQ(fill("F" + r), kGreen) << r;
        EXPECT_EQ(fill("G" + r + ":H" + r), kBlue) << r;
        EXPECT_EQ(fill("K" + r + ":O" + r), kBlue) << r;
        EXPECT_EQ(fill("I" + r + ":J" + r), kRed) << r;
        EXPECT_EQ(fill("P" + r), kRed) << r;
        EXPECT_EQ(ink("C" + r + ":P" + r), kBlack) << r;
        EXPECT_EQ(fill("C" + r + ":E" + r), kUntouched) << r;
    }
    void expectRowNotMachined(int row) {
        const std::string r = std::to_string(row);
        EXPECT_EQ(fill("F" + r + ":O" + r), kGrey) << r;
        EXPECT_EQ(ink("F" + r + ":O" + r), kLightGrey) << r;
        EXPECT_EQ(fill("C" + r + ":E" + r), kUntouched) << r;
        EXPECT_EQ(fill("P" + r), kUntouched) << r;
    }
    void expectRowUntouched(int row) {
        const std::string r = std::to_string(row);
        EXPECT_EQ(fill("C" + r + ":P" + r), kUntouched) << r;
        EXPECT_EQ(ink("C" + r + ":P" + r), kUntouched) << r;
    }
    // The four buttons' (visible, chosen) in the order L, R, L0, R0.
    std::vector<std::pair<bool, bool>> buttons(const std::string& codeName) {
        std::vector<std::pair<bool, bool>> out;
        for (const char* b : {"OptionButton_L", "OptionButton_R", "OptionButton_L0", "OptionButton_R0"})
            out.emplace_back(control(codeName, b).Visible(), on(codeName, b));
        return out;
    }
};

TEST_F(ProcessSheet, TheSwitchShadesItsRowOnlyWhileTheGroupIsInUse) {
    preset("wsChamferB", "C15", Variant("あり"));
    standOn("wsChamferB");
    put("wsChamferB", "C15", Variant("なし"));
    expectRowUntouched(13);
    EXPECT_EQ(active(), "wsChamferB");
    EXPECT_TRUE(isProtected("wsChamferB"));
    EXPECT_TRUE(app->EnableEvents());

    preset("wsNcProgram", "B13", Variant("○"));
    put("wsChamferB", "C15", Variant("なし"));
    expectRowNotMachined(13);
    paintTable();
    sheet("wsChamferB").Unprotect();
    put("wsChamferB", "C15", Variant("あり"));
    expectRowInUse(13);
    expectRowUntouched(14);
    EXPECT_EQ(active(), "wsChamferB");
    EXPECT_TRUE(isProtected("wsNcProgram"));
    EXPECT_TRUE(isProtected("wsChamferB"));
}

TEST_F(ProcessSheet, EachSheetShadesItsOwnRows) {
    struct Case {
        const char* sheet;
        const char* useMark;
        const char* switchCell;
        int row;
    } cases[] = {
        {"wsChamferZ", "B6", "C15", 6}, {"wsChamferZ", "B6", "D15", 7}, {"wsChamferZ", "B6", "E15", 8},
        {"wsChamferX", "B9", "C15", 9}, {"wsChamferX", "B9", "D15", 10},
        {"wsChamferBall", "B11", "C15", 11}, {"wsChamferBall", "B11", "D15", 12},
        {"wsChamferB", "B13", "C15", 13}, {"wsChamferB", "B13", "D15", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.switchCell);
        paintTable();
        preset("wsNcProgram", c.useMark, Variant("○"));
        put(c.sheet, c.switchCell, Variant("なし"));
        expectRowNotMachined(c.row);
        for (int other = 5; other <= 15; ++other)
            if (other != c.row) expectRowUntouched(other);
        preset("wsNcProgram", c.useMark, Variant(""));
        put(c.sheet, c.switchCell, Variant("あり"));
        expectRowNotMachined(c.row);  // the group is not in use: nothing is shaded
    }
}

TEST_F(ProcessSheet, AnEmptiedSwitchChangesNoColourExceptOnTheRadialSheet) {
    preset("wsNcProgram", "B11", Variant("○"));
    preset("wsChamferBall", "C15", Variant("あり"));
    sheet("wsNcProgram").Protect();
    put("wsChamferBall", "C15", Variant(""));
    expectRowUntouched(11);
    EXPECT_TRUE(isProtected("wsNcProgram")) << "selected, unprotected and protected again";
    EXPECT_FALSE(control("wsChamferBall", "OptionButton_L").Visible()) << "an empty switch counts as なし";

    preset("wsNcProgram", "B9", Variant("○"));
    preset("wsChamferX", "C15", Variant("あり"));
    put("wsChamferX", "C15", Variant(""));
    expectRowNotMachined(9);
}

TEST_F(ProcessSheet, APasteOverBothSwitchesShadesRowAfterRow) {
    preset("wsNcProgram", "B13", Variant("○"));
    Array pair = Array::fixed(VarType::Variant, {{1, 1}, {1, 2}});
    pair.set({1, 1}, Variant("なし"));
    pair.set({1, 2}, Variant("あり"));
    put("wsChamferB", "C15:D15", Variant(pair));
    expectRowNotMachined(13);
    expectRowInUse(14);
    EXPECT_TRUE(isProtected("wsNcProgram"));
    EXPECT_EQ(active(), "wsChamferB");
}

TEST_F(ProcessSheet, TheHelixHandReachesTheOtherSheetsAndTheProgramSheet) {
    preset("wsSemitopGeneration", "C3", Variant("RH"));
    for (const char* from : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"}) {
        SCOPED_TRACE(from);
        put(from, "C3", Variant("LH"));
        for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"}) EXPECT_EQ(text(s, "C3"), "LH") << s;
        EXPECT_EQ(text("wsNcProgram", "E17"), "LH");
        EXPECT_EQ(text("wsSemitopGeneration", "C3"), "RH");
        put(from, "C3", Variant("RH"));
        EXPECT_EQ(text("wsNcProgram", "E17"), "RH");
    }
}

TEST_F(ProcessSheet, AChangeOverASwitchAndTheHelixHandShadesFirstAndCopiesSecond) {
    preset("wsNcProgram", "B6", Variant("○"));
    Array block = Array::fixed(VarType::Variant, {{1, 13}, {1, 1}});
    block.set({1, 1}, Variant("LH"));
    block.set({13, 1}, Variant("なし"));
    // A protected program sheet with a locked E17: the copy there still goes through.
    range("wsNcProgram", "E17")->setLocked(true);
    sheet("wsNcProgram").Protect();
    sheet("wsChamferZ").Unprotect();  // the block covers locked cells too
    put("wsChamferZ", "C3:C15", Variant(block));
    expectRowNotMachined(6);
    EXPECT_EQ(text("wsNcProgram", "E17"), "LH");
    EXPECT_EQ(text("wsChamferB", "C3"), "LH");
    EXPECT_TRUE(isProtected("wsNcProgram"));
}

TEST_F(ProcessSheet, TheBallSheetsButtonsFollowTheSwitches) {
    using B = std::vector<std::pair<bool, bool>>;
    struct Case {
        const char* left;
        const char* right;
        B buttons;  // after the update, from L chosen and L0 chosen
    } cases[] = {
        {"あり", "あり", B{{true, true}, {true, false}, {true, true}, {true, false}}},     // P1
        {"あり", "なし", B{{true, true}, {false, false}, {true, true}, {false, false}}},   // P2
        {"なし", "あり", B{{false, false}, {true, true}, {false, false}, {true, true}}},   // P3
        {"なし", "なし", B{{false, false}, {false, false}, {false, false}, {false, false}}},  // P4
        {"", "あり ", B{{false, false}, {false, false}, {false, false}, {false, false}}},   // texts other than あり
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "/" + c.right);
        control("wsChamferBall", "OptionButton_L").setValue(Variant(true));
        control("wsChamferBall", "OptionButton_L0").setValue(Variant(true));
        preset("wsChamferBall", "C15", Variant(c.left));
        preset("wsChamferBall", "D15", Variant(c.right));
        run("r1lcdjvp8tf5b");
        EXPECT_EQ(buttons("wsChamferBall"), c.buttons);
    }
    // P2, then D15 switched on (P1): all four shown, the left ones still chosen.
    preset("wsChamferBall", "C15", Variant("あり"));
    put("wsChamferBall", "D15", Variant("なし"));
    put("wsChamferBall", "D15", Variant("あり"));
    EXPECT_EQ(buttons("wsChamferBall"), (B{{true, true}, {true, false}, {true, true}, {true, false}}));
}

TEST_F(ProcessSheet, TheRadialSheetsButtonsAreTheSectionsPairOnly) {
    using B = std::vector<std::pair<bool, bool>>;
    control("wsChamferX", "OptionButton_L0").setValue(Variant(true));
    preset("wsChamferX", "C15", Variant("なし"));
    preset("wsChamferX", "D15", Variant("あり"));
    run("o0fgj5vfc");
    EXPECT_EQ(buttons("wsChamferX"), (B{{false, false}, {true, true}, {true, true}, {true, false}}));
    put("wsChamferX", "C15", Variant("あり"));
    put("wsChamferX", "D15", Variant("なし"));
    EXPECT_EQ(buttons("wsChamferX"), (B{{true, true}, {false, false}, {true, true}, {true, false}}));
    EXPECT_TRUE(isProtected("wsChamferX"));
}

class FlankSwap : public ProcessSheet {
protected:
    void SetUp() override {
        ProcessSheet::SetUp();
        // Left flank row-6 value 11, right 22; the left flank's pair (1, 2) shown, the
        // right flank's (5, 6) kept in W15:W16.
        for (auto [a, v] : {std::pair{"C6", 11.0}, {"D6", 22.0}, {"W6", 11.0}, {"W7", 1.0}, {"W8", 2.0},
                            {"W15", 5.0}, {"W16", 6.0}, {"V15", 0.0}, {"V16", 0.0}})
            preset("wsChamferX", a, Variant(v));
    }
    // W6, W7, W8, V15, V16, W15, W16.
    std::vector<double> flankCells() {
        std::vector<double> out;
        for (const char* a : {"W6", "W7", "W8", "V15", "V16", "W15", "W16"}) out.push_back(toDouble(cell("wsChamferX", a)));
        return out;
    }
};

TEST_F(FlankSwap, ChoosingTheOtherFlankStoresTheShownPairAndLoadsItsOwn) {
    control("wsChamferX", "OptionButton_R").setValue(Variant(true));
    run("f1iwxs5yrgsce");
    EXPECT_EQ(flankCells(), (std::vector<double>{22, 5, 6, 1, 2, 5, 6}));
    EXPECT_TRUE(isProtected("wsChamferX"));
    EXPECT_TRUE(app->EnableEvents());
    // And back: the left flank's pair again, the right one's stored.
    control("wsChamferX", "OptionButton_L").setValue(Variant(true));
    run("f1iwxs5yrgsce");
    EXPECT_EQ(flankCells(), (std::vector<double>{11, 1, 2, 1, 2, 5, 6}));
}

// The swap called alone while the flank chosen is the flank shown, before any swap of the
// run (the library just loaded, or after the global reset): nothing moves. W6 tells which
// flank's pair is shown; when it tells neither (C6 and D6 alike), nothing moves either.
TEST_F(FlankSwap, NothingMovesWhenTheFlankShownIsTheFlankChosen) {
    const std::vector<double> leftShown{11, 1, 2, 0, 0, 5, 6};
    const std::vector<double> rightShown{22, 5, 6, 1, 2, 5, 6};
    struct Case {
        const char* what;
        const char* choose;  // the button chosen before the run
        bool resetFirst;     // a global reset after a swap to the right flank
        double d6;
        std::vector<double> after;
    } cases[] = {
        {"left chosen, just loaded", "OptionButton_L", false, 22, leftShown},
        {"right chosen after a reset", "OptionButton_R", true, 22, rightShown},
        {"left chosen, W6 tells neither", "OptionButton_L", false, 11, {11, 1, 2, 0, 0, 5, 6}},
        {"right chosen, W6 tells neither", "OptionButton_R", false, 11, {11, 1, 2, 0, 0, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto [a, v] : {std::pair{"C6", 11.0}, {"D6", c.d6}, {"W6", 11.0}, {"W7", 1.0}, {"W8", 2.0},
                            {"W15", 5.0}, {"W16", 6.0}, {"V15", 0.0}, {"V16", 0.0}})
            preset("wsChamferX", a, Variant(v));
        // Forget what an earlier case of this run noted.
        app->dialogs().answerFolder(std::nullopt);
        run("chooseOutputFolder");
        prompts();
        if (c.resetFirst) {
            control("wsChamferX", "OptionButton_R").setValue(Variant(true));
            run("f1iwxs5yrgsce");
            ASSERT_EQ(flankCells(), rightShown);
            app->dialogs().answerFolder(std::nullopt);
            run("chooseOutputFolder");  // the end of the run: the global reset
            prompts();
        }
        control("wsChamferX", c.choose).setValue(Variant(true));
        run("f1iwxs5yrgsce");
        EXPECT_EQ(flankCells(), c.after);
        run("f1iwxs5yrgsce");
        EXPECT_EQ(flankCells(), c.after) << "and again";
        EXPECT_TRUE(isProtected("wsChamferX"));
    }
}

TEST_F(FlankSwap, NoPairIsLostWhenTheChosenFlankStays) {
    const std::vector<double> leftShown{11, 1, 2, 0, 0, 5, 6};
    control("wsChamferX", "OptionButton_L").setValue(Variant(true));
    preset("wsChamferX", "C15", Variant("あり"));
    preset("wsChamferX", "D15", Variant("なし"));
    // P1: both flanks on, the choice stays left.
    put("wsChamferX", "D15", Variant("あり"));
    EXPECT_EQ(flankCells(), leftShown);
    // A paste over both switches runs the update twice.
    Array both = Array::fixed(VarType::Variant, {{1, 1}, {1, 2}});
    both.set({1, 1}, Variant("あり"));
    both.set({1, 2}, Variant("あり"));
    put("wsChamferX", "C15:D15", Variant(both));
    EXPECT_EQ(flankCells(), leftShown);
    // P2 keeps the left flank chosen: still nothing moves.
    put("wsChamferX", "D15", Variant("なし"));
    EXPECT_EQ(flankCells(), leftShown);
    // P3 chooses the right flank: one swap.
    both.set({1, 1}, Variant("なし"));
    both.set({1, 2}, Variant("あり"));
    put("wsChamferX", "C15:D15", Variant(both));
    EXPECT_EQ(flankCells(), (std::vector<double>{22, 5, 6, 1, 2, 5, 6}));
    EXPECT_TRUE(on("wsChamferX", "OptionButton_R"));
    // Back to P2: the pairs go back where they were.
    put("wsChamferX", "D15", Variant("なし"));
    put("wsChamferX", "C15", Variant("あり"));
    EXPECT_EQ(flankCells(), (std::vector<double>{11, 1, 2, 1, 2, 5, 6}));
    EXPECT_TRUE(isProtected("wsChamferX"));
    EXPECT_TRUE(app->EnableEvents());
}

// A handler that fails (a sheet it reaches was never registered by the workbook: the NC
// program sheet before the shading, wsChamferZ at the helix hand's copy) leaves event
// handling on and its sheet protected as it found it; a change that also covers a switch
// shades its row before the failure.
TEST_F(ProcessSheet, AFailedHandlerLeavesEventsOnAndEachSheetProtectedAsItWas) {
    Array block = Array::fixed(VarType::Variant, {{1, 13}, {1, 2}});
    block.set({1, 1}, Variant("LH"));
    block.set({13, 1}, Variant("なし"));
    struct Case {
        const char* missing;
        std::int32_t code;
        const char* target;
        Variant value;
        bool wasProtected;
        bool shades;
    } cases[] = {
        {"wsNcProgram", 35, "C15", Variant("なし"), true, false},
        {"wsNcProgram", 35, "C15", Variant("なし"), false, false},
        {"wsChamferZ", 3, "C3", Variant("LH"), true, false},
        {"wsChamferZ", 3, "C3", Variant("LH"), false, false},
        // A block over C3 and C15 can be written only with the sheet open.
        {"wsChamferZ", 3, "C3:D15", Variant(block), false, true},
    };
    preset("wsNcProgram", "B13", Variant("○"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.missing) + " missing, " + c.target + (c.wasProtected ? " protected" : " open"));
        preset("wsChamferX", "C3", Variant("RH"));
        paintTable();
        sheet("wsNcProgram").Protect();
        standOn("wsChamferB");
        if (c.wasProtected) sheet("wsChamferB").Protect();
        else sheet("wsChamferB").Unprotect();
        lib->call("registerDocument", {Variant(c.code), Variant(ObjectRef())});
        put("wsChamferB", c.target, c.value);
        lib->call("registerDocument", {Variant(c.code), Variant(ObjectRef(&sheet(c.missing)))});
        EXPECT_EQ(text("wsChamferX", "C3"), "RH") << "the handler ended before the helix hand's copy";
        EXPECT_TRUE(app->EnableEvents());
        EXPECT_EQ(isProtected("wsChamferB"), c.wasProtected);
        EXPECT_TRUE(isProtected("wsNcProgram"));
        if (c.shades) expectRowNotMachined(13);
        else expectRowUntouched(13);
    }
    // Registered again, the next change runs its handler whole.
    sheet("wsChamferB").Protect();
    put("wsChamferB", "C3", Variant("LH"));
    EXPECT_EQ(text("wsChamferX", "C3"), "LH");
    EXPECT_TRUE(isProtected("wsChamferB"));
}

// A change on a hidden sheet (a run macro writes S4 of wsChamferBall, or a switch of a
// group whose sheet the menu hid) is handled without selecting it; a hidden NC program
// sheet is shaded without selecting it. Nothing fails, the sheets end protected.
TEST_F(ProcessSheet, AChangeOnAHiddenSheetIsHandledWithoutSelectingIt) {
    struct Case {
        const char* sheet;
        const char* address;
        Variant value;
        bool programHidden;
        int shadedRow;  // 0: none
    } cases[] = {
        {"wsChamferBall", "S4", Variant(12.5), false, 0},
        {"wsChamferBall", "C15", Variant("なし"), false, 11},
        {"wsChamferB", "C15", Variant("なし"), true, 13},
        {"wsChamferX", "D15", Variant("なし"), false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " " + c.address);
        paintTable();
        sheet("wsNcProgram").Protect();
        for (const char* mark : {"B9", "B11", "B13"}) preset("wsNcProgram", mark, Variant("○"));
        standOn("wsMenu");
        sheet(c.sheet).setVisible(host::kXlSheetHidden);
        if (c.programHidden) sheet("wsNcProgram").setVisible(host::kXlSheetHidden);
        put(c.sheet, c.address, c.value);
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(active(), c.shadedRow && !c.programHidden ? "wsNcProgram" : "wsMenu");
        EXPECT_TRUE(isProtected(c.sheet));
        EXPECT_TRUE(isProtected("wsNcProgram"));
        EXPECT_TRUE(app->EnableEvents());
        if (c.shadedRow) expectRowNotMachined(c.shadedRow);
        sheet(c.sheet).setVisible(host::kXlSheetVisible);
        sheet("wsNcProgram").setVisible(host::kXlSheetVisible);
    }
    EXPECT_DOUBLE_EQ(toDouble(cell("wsChamferBall", "S4")), 12.5);
}

TEST_F(ProcessSheet, TheDialogsOpenModelessAsSingleInstances) {
    struct Case {
        const char* exportName;
        const char* form;
    } cases[] = {
        {"g2upbc7dykz", "AxialPathForm"},
        {"i2n4my2n4l15", "SectionStepForm"},
        {"z6idutg5lumvd", "SectionStepForm"},
        {"e1lwjpnrvq23ix", "PathDisplayForm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        run(c.exportName);
        standin::Form* f = form(c.form);
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->Visible());
        EXPECT_FALSE(f->shownModal());
        run(c.exportName);
        EXPECT_EQ(form(c.form), f) << "opened again: the same instance";
    }
    for (const char* empty : {"o8c9qb3tunv3qo7", "y0eakg48dl0ln"}) run(empty);
    app->dialogs().log.clear();
}

}  // namespace
}  // namespace hxk::test
