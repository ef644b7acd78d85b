// The sheet-module members through each module's own exports: the range test, the series
// switches (single, on both charts), the events switch and the chart range button.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

using SheetTemplate = ProcessWorkbook;

// The five InRange copies (x64 names; the loader finds this build's by either name).
const char* const kInRange[] = {"g6nks4mgn7", "v8i8bcvn", "t6hn96vr5fs", "g3vj82d4iz", "j3b7pwp69"};

TEST_F(SheetTemplate, InRangeIsTrueWhenTheRangesShareACell) {
    struct Case {
        const char* target;
        const char* watched;
        bool meets;
    } cases[] = {
        {"C15", "C15", true},       {"B14:D16", "C15", true},  {"A1:Z40", "C3", true},
        {"B15", "C15", false},      {"C14", "C15", false},     {"D14:D16", "C15", false},
        {"B5:B15", "B9", true},     {"C5:C15", "B5:B15", false},
    };
    for (const char* name : kInRange)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " " + c.target + " / " + c.watched);
            Variant result = lib->call(name, {Variant(static_cast<Object*>(range("wsChamferX", c.target).get())),
                                              Variant(static_cast<Object*>(range("wsChamferX", c.watched).get()))});
            EXPECT_EQ(toBool(result), c.meets);
        }
}

TEST_F(SheetTemplate, ASingleSwitchFlipsItsSeriesOnTheActiveSheetAndProtectsIt) {
    struct Case {
        const char* exportName;
        const char* sheet;
        int series;
    } cases[] = {
        {"k5h6qjvef3u60w", "wsChamferZ", 12},
        {"b2f05sox49mtj81", "wsChamferBall", 10},
        {"p0kbsyf7pc", "wsChamferB", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        standOn(c.sheet);
        run(c.exportName);
        EXPECT_TRUE(hidden(c.sheet, 1, c.series));
        EXPECT_TRUE(isProtected(c.sheet));
        run(c.exportName);
        EXPECT_FALSE(hidden(c.sheet, 1, c.series)) << "twice: back as it was";
        EXPECT_TRUE(isProtected(c.sheet));
        EXPECT_FALSE(hidden(c.sheet, 1, c.series - 1)) << "no other series";
    }
    // The switch acts on the active sheet, whichever module's export it is.
    standOn("wsChamferB");
    run("k5h6qjvef3u60w");  // wsChamferZ's copy: series 12 of the active sheet has 10 series only
    EXPECT_TRUE(isProtected("wsChamferB")) << "the missing series ends it, the sheet protected as it was";
    run("b2f05sox49mtj81");
    EXPECT_TRUE(hidden("wsChamferB", 1, 10));
}

// A switch that fails (the active sheet lacks the chart or the series) leaves the active
// sheet's protection as it found it, protected or not, also when it fails part way.
TEST_F(SheetTemplate, AFailedSwitchLeavesTheSheetsProtectionAsItWas) {
    struct Case {
        const char* exportName;
        const char* sheet;  // made active; it lacks what the copy switches
    } cases[] = {
        {"k5h6qjvef3u60w", "wsChamferB"},     // series 12 of a chart of 10
        {"k5h6qjvef3u60w", "wsMenu"},         // no chart at all
        {"s0b4l0gktq0y9e7", "wsChamferB"},    // no "グラフ 2"
        {"s0b4l0gktq0y9e7", "wsMenu"},
        {"f8o5tqt4c20hz", "wsMenu"},          // the gear sheet's copies
        {"o1ui9p9x27ra1tp", "wsMenu"},
        {"p7ay03y7k0r", "wsChamferB"},        // series 10 switched, then 11 of a chart of 10
    };
    for (const Case& c : cases)
        for (bool wasProtected : {true, false}) {
            SCOPED_TRACE(std::string(c.exportName) + " on " + c.sheet + (wasProtected ? " protected" : " open"));
            standOn(c.sheet);
            if (wasProtected) sheet(c.sheet).Protect();
            else sheet(c.sheet).Unprotect();
            run(c.exportName);
            EXPECT_EQ(isProtected(c.sheet), wasProtected);
            EXPECT_TRUE(app->EnableEvents());
        }
}

TEST_F(SheetTemplate, TheRadialSheetsSwitchFlipsSeriesSixOfEachChartByItsOwnState) {
    setHidden("wsChamferX", 1, 6, true);
    standOn("wsChamferX");
    run("s0b4l0gktq0y9e7");
    EXPECT_FALSE(hidden("wsChamferX", 1, 6));
    EXPECT_TRUE(hidden("wsChamferX", 2, 6));
    EXPECT_TRUE(isProtected("wsChamferX"));
}

TEST_F(SheetTemplate, EventsOnSwitchesEventHandlingOn) {
    for (const char* name : {"p4oji7x4w8k", "j8oayw4sq4g0", "t1jse7xvf", "q8a3a27dmuo", "m0hy7u53"}) {
        SCOPED_TRACE(name);
        app->setEnableEvents(false);
        run(name);
        EXPECT_TRUE(app->EnableEvents());
        run(name);
        EXPECT_TRUE(app->EnableEvents());
    }
}

TEST_F(SheetTemplate, ChartRangeButtonsOpenTheOneFormForTheirChart) {
    struct Case {
        const char* exportName;
        const char* sheet;
        const char* chart;
    } cases[] = {
        {"i5qsudid7", "wsChamferZ", "1"},     {"t5ku9vca4s", "wsChamferX", "1"},
        {"s3v09xne29d", "wsChamferX", "2"},   {"s5zylfd0qiri9", "wsChamferBall", "1"},
        {"r2g75cfspbu4iy", "wsChamferBall", "2"}, {"u6vkjxyq60c1nhn", "wsChamferB", "1"},
    };
    standin::Form* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        standOn(c.sheet);
        run(c.exportName);
        standin::Form* f = form("ChartRangeForm");
        ASSERT_NE(f, nullptr);
        if (!first) first = f;
        EXPECT_EQ(f, first) << "the single instance";
        EXPECT_TRUE(f->Visible());
        EXPECT_FALSE(f->shownModal());
        EXPECT_EQ(toText(f->control("TextBox1").Value()), c.chart);
        EXPECT_EQ(f->control("ComboBox1").ListCount(), 4) << "the lists are emptied before they are filled";
        EXPECT_EQ(f->control("ComboBox2").ListIndex(), 2);
    }
}

TEST_F(SheetTemplate, ProfileDataIsUnprotectedAndStaysSo) {
    for (const char* name : {"x2av2lh6uvsahx", "e6c2jguk5b7v"}) {
        sheet("wsProfileData").Protect();
        run(name);
        EXPECT_FALSE(isProtected("wsProfileData")) << name;
    }
}

}  // namespace
}  // namespace hxk::test
