// The navigation macros through both their exports (in the frame, and the body itself
// where it has a second export): the sheet they leave active, what they show and hide,
// the A1 selection and event handling.
#include <gtest/gtest.h>

#include "tests/shell/shell_workbook.h"

namespace hxk::test {
namespace {

struct Macro {
    const char* framed;  // x64 names
    const char* bare;    // the second export; null: none
    const char* from;    // the sheet the user stands on
    const char* selects;
    const char* shows;   // null: nothing
    const char* hides;   // null: nothing
    bool eventsOn;
};
const Macro kMacros[] = {
    {"h6yeak4k9h", "s4a2pr7q8d", "wsChamferZ", "wsChamferZCoords", "wsChamferZCoords", nullptr, true},
    {"p6ujsrw7394c4", "r4bm9f23tq", "wsChamferX", "wsChamferXCoords", "wsChamferXCoords", nullptr, true},
    {"k0f3b2rbzl1u7h", "f1j6oim4gv", "wsChamferB", "wsChamferBCoords", "wsChamferBCoords", nullptr, true},
    {"i6lkz1yu98tdcyu", "g6lxzxqre5", "wsChamferBall", "wsChamferBallCoords", "wsChamferBallCoords", nullptr, true},
    {"c1wer9mptbrk", "z7l50q0q1m", "wsChamferZCoords", "wsChamferZ", nullptr, "wsChamferZCoords", true},
    {"l4xo89rydl02ygl", "j4f36qvxei", "wsChamferXCoords", "wsChamferX", nullptr, "wsChamferXCoords", true},
    {"p1vtot14uzxh", "e2uq13585x", "wsChamferBCoords", "wsChamferB", nullptr, "wsChamferBCoords", true},
    {"n4u1pbui6mnkwrk", "p7zy8b4ap0", "wsChamferBallCoords", "wsChamferBall", nullptr, "wsChamferBallCoords", true},
    {"p0rt9a6sa7qz", "n8jkzgatp0", "wsSemitopCoords", "wsSemitopGeneration", nullptr, "wsSemitopCoords", true},
    {"a3kuy2jbr5wu5", nullptr, "wsChamferZ", "wsSpeedFeedCheck", "wsSpeedFeedCheck", nullptr, false},
    {"t1kp89j8hyk38rh", "a6my8w0ewr", "wsChamferX", "wsSpeedFeedCheck", "wsSpeedFeedCheck", nullptr, false},
    {"c4uc0chq5tf7kn", "z7paypy2wr", "wsSemitopGeneration", "wsTipChamferCoords", "wsTipChamferCoords", nullptr, false},
    {"n3km7fdg27bw", "q8dxmibg2w", "wsChamferB", "wsMenu", nullptr, nullptr, true},
    {"p6t9fazmc", "u8rbdvswh4", "wsChamferBall", "wsMenu", nullptr, "wsChamferBall", true},
};

class Navigation : public ShellWorkbook {
protected:
    // Every sheet the macro touches shows a selection other than A1; the target sheet is
    // hidden when the macro is to show it.
    void prepare(const Macro& m) {
        if (m.shows) sheet(m.shows).setVisible(host::kXlSheetHidden);
        sheet(m.selects).setVisible(host::kXlSheetVisible);
        sheet(m.selects).Select();
        sheet(m.selects).Range("F6")->Select();
        if (m.shows) sheet(m.shows).setVisible(host::kXlSheetHidden);
        standOn(m.from);
        if (m.hides) sheet(m.hides).setVisible(host::kXlSheetVisible);
        sheet(m.from).Protect();
        sheet(m.selects).Protect();
        app->setEnableEvents(false);
    }
};

TEST_F(Navigation, EachMacroLeavesItsSheetSelectionAndEvents) {
    for (const Macro& m : kMacros) {
        for (const char* name : {m.framed, m.bare}) {
            if (!name) continue;
            SCOPED_TRACE(name);
            for (int n = 1; n <= 5; ++n) checkBox(n).setValue(Variant(n % 2 == 0));
            prepare(m);
            run(name);
            EXPECT_EQ(active(), m.selects);
            EXPECT_TRUE(a1Selected(m.selects));
            if (m.shows) { EXPECT_TRUE(visible(m.shows)); }
            if (m.hides) { EXPECT_FALSE(visible(m.hides)); }
            EXPECT_EQ(app->EnableEvents(), m.eventsOn);
            // Never the check boxes, never the protection.
            for (int n = 1; n <= 5; ++n) EXPECT_EQ(ticked(n), n % 2 == 0) << "box " << n;
            EXPECT_TRUE(isProtected(m.from));
            EXPECT_TRUE(isProtected(m.selects));
        }
    }
}

TEST_F(Navigation, BackToAProcessSheetLeavesItsDataSheetAlone) {
    for (bool dataShown : {true, false}) {
        sheet("wsChamferXData").setVisible(dataShown ? host::kXlSheetVisible : host::kXlSheetHidden);
        standOn("wsChamferXCoords");
        run("NavBackToChamferX");
        EXPECT_EQ(visible("wsChamferXData"), dataShown);
    }
}

TEST_F(Navigation, BackToAHiddenProcessSheetStopsBeforeHidingTheCoordinates) {
    for (const char* name : {"c1wer9mptbrk", "z7l50q0q1m"}) {
        SCOPED_TRACE(name);
        standOn("wsChamferZCoords");
        sheet("wsChamferZ").setVisible(host::kXlSheetHidden);
        app->setEnableEvents(false);
        run(name);
        EXPECT_TRUE(visible("wsChamferZCoords"));
        EXPECT_EQ(active(), "wsChamferZCoords");
        EXPECT_FALSE(app->EnableEvents());
    }
}

TEST_F(Navigation, ShowingAVisibleCoordinateSheetOnlySelectsIt) {
    standOn("wsChamferBallCoords");
    sheet("wsChamferBallCoords").Range("B2")->Select();
    app->setEnableEvents(false);
    run("NavShowChamferBallCoords");
    EXPECT_TRUE(visible("wsChamferBallCoords"));
    EXPECT_TRUE(a1Selected("wsChamferBallCoords"));
    EXPECT_TRUE(app->EnableEvents());
}

// Closing from the menu sheet itself keeps the menu: hiding it and then selecting it
// would fail and leave the user with no menu in sight.
TEST_F(Navigation, CloseToMenuOnTheMenuKeepsTheMenu) {
    for (const char* name : {"p6t9fazmc", "u8rbdvswh4"}) {
        SCOPED_TRACE(name);
        standOn("wsMenu");
        app->setEnableEvents(false);
        run(name);
        EXPECT_TRUE(visible("wsMenu"));
        EXPECT_EQ(active(), "wsMenu");
        EXPECT_TRUE(a1Selected("wsMenu"));
        EXPECT_TRUE(app->EnableEvents());
    }
}

TEST_F(Navigation, CloseToMenuLeavesTheBoxesAsTheyAre) {
    checkBox(1).setValue(Variant(true));
    standOn("wsChamferZ");
    run("NavCloseToMenu");
    EXPECT_FALSE(visible("wsChamferZ"));
    EXPECT_TRUE(ticked(1)) << "the box still shows the group as on";
}

}  // namespace
}  // namespace hxk::test
