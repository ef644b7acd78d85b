// The path display dialog through its buttons: the deciding series, the series each button
// sets on both charts of wsChamferX, the captions and the protection afterwards.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

// Clicks the four buttons of the path display dialog and reads back which series of the two charts
// on wsChamferX are hidden. Button k looks at series 8 + k of chart 1 and gives the opposite state
// to that series and to series 12 + k; buttons 1 and 2 also set series 8 + k and 10 + k of chart
// 2. The caption names what the next click would do, so it reads 非表示 while the deciding series is
// visible. It is renewed at the opening, by a click and by the refresh exports, but does not
// decide the click.
class PathDisplayForm : public ProcessWorkbook {
protected:
    standin::Form& open() {
        run("e1lwjpnrvq23ix");
        standin::Form* f = form("PathDisplayForm");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    std::string caption(standin::Form& f, int k) { return f.control("CommandButton" + std::to_string(k)).Caption(); }
    // Hidden flags of series first..last of a chart of wsChamferX.
    std::vector<bool> states(int chart, int first, int last) {
        std::vector<bool> out;
        for (int n = first; n <= last; ++n) out.push_back(hidden("wsChamferX", chart, n));
        return out;
    }
};

using S = std::vector<bool>;

TEST_F(PathDisplayForm, TheCaptionsFollowTheLeftFlanksSeriesWhenTheFormOpens) {
    setHidden("wsChamferX", 1, 10, true);
    // Series 15 belongs to button 3, whose deciding series 11 stays visible, so caption 3 still
    // offers to hide.
    setHidden("wsChamferX", 1, 15, true);  // a right flank's series decides nothing
    standin::Form& f = open();
    EXPECT_EQ(f.Caption(), "パスの表示/非表示");
    EXPECT_EQ(caption(f, 1), "非表示");
    EXPECT_EQ(caption(f, 2), "表示");
    EXPECT_EQ(caption(f, 3), "非表示");
    EXPECT_EQ(caption(f, 4), "非表示");
}

TEST_F(PathDisplayForm, ButtonOneIsDecidedBySeriesNineAndSetsBothFlanksOnBothCharts) {
    setHidden("wsChamferX", 1, 9, true);
    // This series starts out of step with the deciding one; the click gives all the button's
    // series one common state instead of flipping each.
    setHidden("wsChamferX", 2, 11, true);
    standin::Form& f = open();
    f.control("CommandButton1").click();
    EXPECT_EQ(states(1, 9, 16), (S{false, false, false, false, false, false, false, false}));
    EXPECT_EQ(states(2, 9, 12), (S{false, false, false, false}));
    EXPECT_EQ(caption(f, 1), "非表示");
    // Series 9 of chart 2 alone hidden: the click hides by chart 1's series 9.
    setHidden("wsChamferX", 2, 9, true);
    f.control("CommandButton1").click();
    // Positions 1 and 5 of the list are series 9 and 13, the pair of button 1.
    EXPECT_EQ(states(1, 9, 16), (S{true, false, false, false, true, false, false, false}));
    EXPECT_EQ(states(2, 9, 12), (S{true, false, true, false}));
    EXPECT_EQ(caption(f, 1), "表示");
}

TEST_F(PathDisplayForm, ButtonsThreeAndFourLeaveTheSectionChartAlone) {
    standin::Form& f = open();
    f.control("CommandButton3").click();
    f.control("CommandButton4").click();
    EXPECT_EQ(states(1, 9, 16), (S{false, false, true, true, false, false, true, true}));
    // Round brackets make twelve false flags; braces would be taken as a list of elements.
    EXPECT_EQ(states(2, 1, 12), S(12, false));
    EXPECT_EQ(caption(f, 3), "表示");
    EXPECT_EQ(caption(f, 4), "表示");
    f.control("CommandButton2").click();
    EXPECT_EQ(states(2, 9, 12), (S{false, true, false, true}));
}

TEST_F(PathDisplayForm, AClickDecidesByTheSeriesNotByTheCaption) {
    standin::Form& f = open();
    setHidden("wsChamferX", 1, 10, true);  // changed elsewhere while the form is open
    EXPECT_EQ(caption(f, 2), "非表示") << "the caption keeps its text until the next click";
    // Series 10 is hidden by now, so the click shows it although the caption still offers to hide.
    // The caption text is the same before and after, but only afterwards does it match the chart.
    f.control("CommandButton2").click();
    EXPECT_FALSE(hidden("wsChamferX", 1, 10));
    EXPECT_FALSE(hidden("wsChamferX", 1, 14));
    EXPECT_EQ(caption(f, 2), "非表示");
}

TEST_F(PathDisplayForm, TheRadialSheetIsProtectedAfterEveryClickFromAnyActiveSheet) {
    standin::Form& f = open();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // The active sheet alternates between wsMenu and wsChamferB, so wsChamferX is not set
        // active here before a click; wsChamferB must stay unprotected even when it is the active
        // one.
        standOn(k % 2 ? "wsMenu" : "wsChamferB");
        sheet("wsChamferX").Unprotect();
        sheet("wsChamferB").Unprotect();
        f.control("CommandButton" + std::to_string(k)).click();
        EXPECT_TRUE(isProtected("wsChamferX"));
        // Each button is clicked once from the visible state, so its deciding series ends hidden:
        // series 9 for button 1 up to series 12 for button 4.
        EXPECT_TRUE(hidden("wsChamferX", 1, 8 + k));
        EXPECT_FALSE(isProtected("wsChamferB"));
    }
}

TEST_F(PathDisplayForm, TheRefreshTakesTheFormOrItsRecord) {
    standin::Form& f = open();
    setHidden("wsChamferX", 1, 12, true);
    // No button is clicked here, so the caption can change only through the refresh reading series
    // 12, the deciding one of button 4.
    lib->call("k4osyabgc4", {Variant(ObjectRef(f.instanceRecord()))});
    EXPECT_EQ(caption(f, 4), "表示");
    setHidden("wsChamferX", 1, 12, false);
    lib->call("y7re7xnsy", {Variant(static_cast<Object*>(&f))});
    EXPECT_EQ(caption(f, 4), "非表示");
}

}  // namespace
}  // namespace hxk::test
