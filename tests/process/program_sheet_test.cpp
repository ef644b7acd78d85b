// The NC program sheet's change handler through its change event: the process table shaded
// by the use marks and switches, row 19 by the end face, the helix hand handed on.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

class ProgramSheet : public ProcessWorkbook {
protected:
    void SetUp() override {
        ProcessWorkbook::SetUp();
        paintTable();
    }
    // The in-use look of rows top to bottom of a whole group.
    void expectInUse(int top, int bottom) {
        std::string rows = std::to_string(top) + ":";
        auto block = [&](const char* from, const char* to) {
            return std::string(from) + std::to_string(top) + ":" + to + std::to_string(bottom);
        };
        EXPECT_EQ(fill(block("C", "F")), kGreen);
        EXPECT_EQ(fill(block("G", "H")), kBlue);
        EXPECT_EQ(fill(block("K", "O")), kBlue);
        EXPECT_EQ(fill(block("I", "J")), kRed);
        EXPECT_EQ(fill(block("P", "P")), kRed);
        EXPECT_EQ(ink(block("C", "P")), kBlack);
    }
    void expectDisabled(const std::string& block) {
        EXPECT_EQ(fill(block), kGrey) << block;
        EXPECT_EQ(ink(block), kLightGrey) << block;
    }
    // The switches of wsChamferB (G13, G14 read them).
    void chamferBSwitches(const char* left, const char* right) {
        preset("wsChamferB", "C15", Variant(left));
        preset("wsChamferB", "D15", Variant(right));
    }
};

TEST_F(ProgramSheet, OnlyTheWhiteCircleIsAUseMark) {
    struct Case {
        const char* mark;
        bool inUse;
    } cases[] = {
        {"○", true}, {"", false}, {"〇", false}, {"o", false}, {"O", false}, {"なし ", false}, {"○ ", false},
    };
    chamferBSwitches("あり", "あり");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        paintTable();
        put("wsNcProgram", "B13", Variant(c.mark));
        if (c.inUse) expectInUse(13, 14);
        else expectDisabled("C13:P14");
        EXPECT_TRUE(app->EnableEvents());
        EXPECT_FALSE(isProtected("wsNcProgram")) << "the handler leaves its sheet unprotected";
    }
}

TEST_F(ProgramSheet, EveryGroupIsShadedAtEveryUseMarkChange) {
    // B5 in use, B9 in use with its right flank not machined, the others not in use.
    preset("wsNcProgram", "B5", Variant("○"));
    preset("wsChamferX", "C15", Variant("あり"));
    preset("wsChamferX", "D15", Variant("なし"));
    put("wsNcProgram", "B9", Variant("○"));
    expectInUse(5, 5);
    expectDisabled("C6:P8");
    EXPECT_EQ(fill("C9:E10"), kGreen) << "columns C to E keep the in-use look";
    EXPECT_EQ(fill("P9:P10"), kRed);
    EXPECT_EQ(fill("F9"), kGreen);
    expectDisabled("F10:O10");
    expectDisabled("C11:P15");
    // A change in B5:B15 that is no use-mark cell shades all groups again.
    paintTable();
    put("wsNcProgram", "B7", Variant("x"));
    expectInUse(5, 5);
    expectDisabled("F10:O10");
    expectDisabled("C13:P14");
    // Emptying B9 greys its rows whatever their switches say.
    put("wsNcProgram", "B9", Variant(""));
    expectDisabled("C9:P10");
}

TEST_F(ProgramSheet, ClearingTheUseMarksGreysEveryGroup) {
    for (const char* mark : {"B5", "B6", "B9", "B11", "B13", "B15"}) preset("wsNcProgram", mark, Variant("○"));
    paintTable();
    range("wsNcProgram", "B5:B15")->ClearContents();
    expectDisabled("C5:P15");
    EXPECT_EQ(fill("C16:P19"), kUntouched);
}

TEST_F(ProgramSheet, TheSemitopRowIsGreyedByItsOwnSwitch) {
    preset("wsNcProgram", "G15", Variant("なし"));
    put("wsNcProgram", "B15", Variant("○"));
    expectDisabled("F15:O15");
    EXPECT_EQ(fill("C15:E15"), kGreen);
    EXPECT_EQ(fill("P15"), kRed);
}

TEST_F(ProgramSheet, TheEndFaceShadesRowNineteen) {
    struct Case {
        const char* face;
        std::int32_t entries;
        std::int32_t labels;
    } cases[] = {
        {"表側（Z+側）端面", kGrey, kLightGrey},
        {"裏側（Z-側）端面", kRed, kBlack},
        {"表側・裏側両端面", kRed, kBlack},
        {"", kUntouched, kUntouched},
        {"表側", kUntouched, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        paintTable();
        put("wsNcProgram", "E19", Variant(c.face));
        EXPECT_EQ(fill("J19"), c.entries);
        EXPECT_EQ(fill("M19"), c.entries);
        EXPECT_EQ(fill("K19:L19"), kUntouched);
        EXPECT_EQ(ink("H19:N19"), c.labels);
    }
}

TEST_F(ProgramSheet, AnEditOutsideTheTriggersChangesNoColourButUnprotects) {
    sheet("wsNcProgram").Unprotect();
    sheet("wsNcProgram").Range("I7")->setLocked(false);
    sheet("wsNcProgram").Protect();
    put("wsNcProgram", "I7", Variant(3.0));
    EXPECT_EQ(fill("C5:P19"), kUntouched);
    EXPECT_FALSE(isProtected("wsNcProgram"));
    EXPECT_TRUE(app->EnableEvents());
}

TEST_F(ProgramSheet, APasteOverUseMarksAndEndFaceShadesGroupsThenRowNineteen) {
    // A block written at once: one change event for B5:E19.
    Array block = Array::fixed(VarType::Variant, {{1, 15}, {1, 4}});
    block.set({9, 1}, Variant("○"));   // B13
    block.set({15, 4}, Variant("裏側（Z-側）端面"));  // E19
    chamferBSwitches("なし", "あり");
    std::size_t before = app->events().log.size();
    put("wsNcProgram", "B5:E19", Variant(block));
    int changes = 0;
    for (std::size_t i = before; i < app->events().log.size(); ++i)
        if (app->events().log[i].owner == "wsNcProgram" && app->events().log[i].event == "Change") ++changes;
    EXPECT_EQ(changes, 1);
    expectDisabled("F13:O13");
    EXPECT_EQ(fill("F14"), kGreen);
    EXPECT_EQ(fill("J19"), kRed);
    EXPECT_EQ(ink("H19:N19"), kBlack);
}

TEST_F(ProgramSheet, TheHelixHandReachesTheFourProcessSheetsOnly) {
    preset("wsSemitopGeneration", "C3", Variant("RH"));
    for (const char* hand : {"LH", "RH"}) {
        SCOPED_TRACE(hand);
        put("wsNcProgram", "E17", Variant(hand));
        for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"})
            EXPECT_EQ(text(s, "C3"), hand) << s;
        EXPECT_EQ(text("wsNcProgram", "E17"), hand);
        EXPECT_EQ(text("wsSemitopGeneration", "C3"), "RH");
    }
}

TEST_F(ProgramSheet, AProtectedSheetWithALockedHelixCellGetsTheHandAndStaysProtected) {
    // wsChamferX locked and protected, the others open: every sheet gets the hand, none
    // changes its protection.
    sheet("wsChamferX").Unprotect();
    range("wsChamferX", "C3")->setLocked(true);
    sheet("wsChamferX").Protect();
    sheet("wsChamferZ").Unprotect();
    put("wsNcProgram", "E17", Variant("LH"));
    for (const char* s : {"wsChamferZ", "wsChamferX", "wsChamferBall", "wsChamferB"}) EXPECT_EQ(text(s, "C3"), "LH") << s;
    EXPECT_TRUE(isProtected("wsChamferX"));
    EXPECT_TRUE(isProtected("wsChamferB"));
    EXPECT_FALSE(isProtected("wsChamferZ"));
    EXPECT_TRUE(app->EnableEvents());
}

}  // namespace
}  // namespace hxk::test
