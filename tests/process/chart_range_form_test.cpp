// The chart display-range dialog through its buttons: zoom and pan of the chart that the
// identifier names on the sheet active at each press, the refusals, and the public field.
#include <gtest/gtest.h>

#include "platform/abi/export_invoke.h"
#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

// Drives the zoom and pan buttons of the chart display-range dialog and checks the axis limits,
// sheet protection and messages that result. A test puts a sheet in front, sets known limits on a
// chart, opens the dialog from that sheet's button, then presses buttons and reads the limits back
// from the chart itself. Setting the limits also removes the sheet's protection, so a protected
// sheet afterwards proves that a press got as far as its write, and an unprotected one that it
// stopped earlier. Limits travel as four numbers in the order category minimum, category maximum,
// value minimum, value maximum.
class ChartRangeForm : public ProcessWorkbook {
protected:
    // Opens the dialog from the sheet's button for chart n and sets both axes of that chart.
    standin::Form& openOn(const std::string& codeName, const char* button, int chart, double xMin, double xMax,
                          double yMin, double yMax) {
        // The sheet is made active and its limits set before the dialog opens; the button passed
        // in has to be the one that opens the dialog for this same chart number, or the presses
        // would move another chart than the one prepared.
        standOn(codeName);
        setAxes(codeName, chart, xMin, xMax, yMin, yMax);
        run(button);
        standin::Form* f = form("ChartRangeForm");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void setAxes(const std::string& codeName, int chart, double xMin, double xMax, double yMin, double yMax) {
        // The sheet stays unprotected after this call, which the protection checks in the tests
        // rely on.
        sheet(codeName).Unprotect();
        standin::Axis& x = axis(codeName, chart, host::kXlCategory);
        standin::Axis& y = axis(codeName, chart, host::kXlValue);
        x.setMinimumScale(xMin);
        x.setMaximumScale(xMax);
        y.setMinimumScale(yMin);
        y.setMaximumScale(yMax);
    }
    // (category min, max, value min, max)
    std::vector<double> limits(const std::string& codeName, int chart) {
        standin::Axis& x = axis(codeName, chart, host::kXlCategory);
        standin::Axis& y = axis(codeName, chart, host::kXlValue);
        return {x.MinimumScale(), x.MaximumScale(), y.MinimumScale(), y.MaximumScale()};
    }
    void press(standin::Form& f, const char* button) { f.control(button).click(); }
    void pickStep(standin::Form& f, const char* list, int index) { f.control(list).pick(index); }
};

using L = std::vector<double>;

// With the step at 1, zooming in moves each minimum up by 1 and each maximum down by 1, so 0 to 10
// becomes 1 to 9, and zooming out reverses it exactly.
TEST_F(ChartRangeForm, ZoomInAndOutByTheZoomStep) {
    standin::Form& f = openOn("wsChamferZ", "i5qsudid7", 1, 0, 10, -5, 5);
    press(f, "CommandButton_ZoomIn");
    EXPECT_EQ(limits("wsChamferZ", 1), (L{1, 9, -4, 4}));
    EXPECT_TRUE(isProtected("wsChamferZ"));
    EXPECT_TRUE(a1Selected("wsChamferZ"));
    press(f, "CommandButton_ZoomOut");
    EXPECT_EQ(limits("wsChamferZ", 1), (L{0, 10, -5, 5}));
    // Zoom out never refuses.
    pickStep(f, "ComboBox2", 3);
    // The fourth entry of the zoom list is 10, so three presses widen each side by 30: 0 to 10
    // becomes -30 to 40 and -5 to 5 becomes -35 to 35.
    for (int i = 0; i < 3; ++i) press(f, "CommandButton_ZoomOut");
    EXPECT_EQ(limits("wsChamferZ", 1), (L{-30, 40, -35, 35}));
    EXPECT_TRUE(prompts().empty());
}

// The test is made on the limits as they would be after the step, and one failing axis stops both.
// At step 1, 0 to 2 would become 1 to 1 and is refused, while 0 to 2.00002 leaves 1 to 1.00002 and
// is accepted.
TEST_F(ChartRangeForm, ZoomInRefusesWhenEitherAxisWouldCloseUp) {
    const std::string refusal = std::string("これ以上拡大出来ません。") + "\r\n" + "拡大を中止します。";
    struct Case {
        L before;  // category min, max, value min, max
        bool refused;
    } cases[] = {
        {{0, 2, -5, 5}, true},      // category 1 to 1
        {{0, 10, 0, 1}, true},      // value 1 to 0
        {{0, 10, 0, 2}, true},      // value 1 to 1
        {{0, 2.00002, -5, 5}, false},
        {{0, 10, 0, 2.00002}, false},
        {{0, 10, -5, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        standin::Form& f = openOn("wsChamferX", "t5ku9vca4s", 1, c.before[0], c.before[1], c.before[2], c.before[3]);
        press(f, "CommandButton_ZoomIn");
        if (c.refused) {
            EXPECT_EQ(prompts(), std::vector<std::string>{refusal});
            EXPECT_EQ(limits("wsChamferX", 1), c.before);
            EXPECT_FALSE(isProtected("wsChamferX")) << "the protection is not touched";
        } else {
            EXPECT_TRUE(prompts().empty());
            // The expected limits use the same additions and subtractions as the zoom, because the
            // vectors are compared exactly, without a tolerance for rounding.
            EXPECT_EQ(limits("wsChamferX", 1), (L{c.before[0] + 1, c.before[1] - 1, c.before[2] + 1, c.before[3] - 1}));
        }
    }
}

// Left and right move the category axis, up and down the value axis, and both limits of that axis
// shift by the same amount, so its span is kept: up by 10 turns 0 to 5 into 10 to 15.
TEST_F(ChartRangeForm, PanShiftsOneAxisByThePanStep) {
    struct Case {
        const char* button;
        int step;  // entry of ComboBox1: 0.01, 0.1, 1, 10
        L after;
    } cases[] = {
        {"CommandButton_Left", 0, {-0.01, 9.99, 0, 5}},
        {"CommandButton_Right", 1, {0.1, 10.1, 0, 5}},
        {"CommandButton_Up", 3, {0, 10, 10, 15}},
        {"CommandButton_Down", 2, {0, 10, -1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        standin::Form& f = openOn("wsChamferB", "u6vkjxyq60c1nhn", 1, 0, 10, 0, 5);
        pickStep(f, "ComboBox1", c.step);
        press(f, c.button);
        EXPECT_EQ(limits("wsChamferB", 1), c.after);
        EXPECT_TRUE(isProtected("wsChamferB")) << "protected after a pan, unprotected before";
        EXPECT_TRUE(a1Selected("wsChamferB"));
    }
}

TEST_F(ChartRangeForm, AStepThatIsNoNumberEndsThePressBeforeAnyWrite) {
    standin::Form& f = openOn("wsChamferB", "u6vkjxyq60c1nhn", 1, 0, 10, 0, 5);
    f.control("ComboBox1").type("abc");
    press(f, "CommandButton_Up");
    // Unchanged limits together with the missing protection show that the step is converted before
    // the sheet is touched at all.
    EXPECT_EQ(limits("wsChamferB", 1), (L{0, 10, 0, 5}));
    EXPECT_FALSE(isProtected("wsChamferB"));
    app->dialogs().log.clear();
}

// The dialog keeps the chart number from its opening but not the sheet. Opened for chart 2 of
// wsChamferX, it moves chart 2 of wsChamferBall once that sheet is active. The charts compared
// there start with equal limits, so the one that moved stands out.
TEST_F(ChartRangeForm, EveryPressActsOnTheChartOfTheSheetActiveThen) {
    standin::Form& f = openOn("wsChamferX", "s3v09xne29d", 2, 0, 10, 0, 10);
    setAxes("wsChamferBall", 2, 0, 10, 0, 10);
    setAxes("wsChamferBall", 1, 0, 10, 0, 10);
    standOn("wsChamferBall");
    press(f, "CommandButton_Right");
    EXPECT_EQ(limits("wsChamferBall", 2), (L{1, 11, 0, 10}));
    EXPECT_EQ(limits("wsChamferBall", 1), (L{0, 10, 0, 10}));
    EXPECT_EQ(limits("wsChamferX", 2), (L{0, 10, 0, 10}));
    // Chart 2 on a sheet with one chart: the lookup fails before anything is written.
    standOn("wsChamferB");
    setAxes("wsChamferB", 1, 0, 10, 0, 10);
    press(f, "CommandButton_Right");
    EXPECT_EQ(limits("wsChamferB", 1), (L{0, 10, 0, 10}));
    EXPECT_FALSE(isProtected("wsChamferB"));
    app->dialogs().log.clear();
}

TEST_F(ChartRangeForm, ShownAgainTheListsHoldTheFourStepsOnceAndTheStepOne) {
    standin::Form& f = openOn("wsChamferZ", "i5qsudid7", 1, 0, 10, 0, 10);
    pickStep(f, "ComboBox1", 0);
    // Opening again while the form is still loaded must refill the lists rather than append to
    // them, which would give eight entries, and must put the pan step back from 0.01 to 1.
    run("i5qsudid7");
    for (const char* list : {"ComboBox1", "ComboBox2"}) {
        EXPECT_EQ(f.control(list).ListCount(), 4) << list;
        EXPECT_EQ(toText(f.control(list).Value()), "1") << list;
    }
}

TEST_F(ChartRangeForm, TheOperationsTakeTheFormOrItsRecord) {
    standin::Form& f = openOn("wsChamferZ", "i5qsudid7", 1, 0, 10, 0, 10);
    Variant form(static_cast<Object*>(&f));
    std::vector<Variant> args{form, Variant(static_cast<std::int16_t>(1))};
    lib->call("i8afy8lpw6h0b87", args);  // panChartUp with the form, trapped
    // Each of the two calls pans up by the default step of 1, so the value axis goes from 0 to 10
    // first to 1 to 11 and then to 2 to 12.
    EXPECT_EQ(limits("wsChamferZ", 1), (L{0, 10, 1, 11}));
    Variant record(ObjectRef(f.instanceRecord()));
    std::vector<Variant> bare{record, Variant(std::string("1"))};
    lib->call("w2v0eydozx", bare);  // the bare body with the record, the identifier as text
    EXPECT_EQ(limits("wsChamferZ", 1), (L{0, 10, 2, 12}));
}

TEST_F(ChartRangeForm, ThePublicValueReadsBackAsSet) {
    standin::Form& f = openOn("wsChamferZ", "i5qsudid7", 1, 0, 10, 0, 10);
    Variant form(static_cast<Object*>(&f));
    // The getter answers a 16-bit integer, which the generic invoker would read as a
    // Boolean: it is called through its C type.
    const abi::ExportDescriptor* getter = abi::findExport("g2ju1yk7q3");
    ASSERT_NE(getter, nullptr);
    // The pointer type has to match the export's calling convention and 16-bit result, since the
    // cast removes any check by the compiler.
    auto get = reinterpret_cast<std::int16_t(HXK_STDCALL*)(Object*)>(lib->symbol(getter->name()));
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get(&f), 0);
    lib->call("h6dxuz10vw", {form, Variant(static_cast<std::int16_t>(5))});
    press(f, "CommandButton_ZoomIn");
    // A zoom leaves the public value alone: it is still 5 after the press.
    EXPECT_EQ(get(&f), 5);
    // The smallest 16-bit integer checks that the sign and the full width survive the round trip.
    lib->call("h6dxuz10vw", {form, Variant(static_cast<std::int16_t>(-32768))});
    EXPECT_EQ(get(f.instanceRecord()), -32768) << "the record in place of the form";
}

TEST_F(ChartRangeForm, ClosedTheFormIsMadeAnewOnTheNextOpening) {
    standin::Form& f = openOn("wsChamferZ", "i5qsudid7", 1, 0, 10, 0, 10);
    // The reference f must not be used after this line, as the form it names is unloaded; the new
    // form is fetched by name.
    app->unloadForm(f);
    EXPECT_EQ(form("ChartRangeForm"), nullptr);
    run("i5qsudid7");
    standin::Form* again = form("ChartRangeForm");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Visible());
    // The zoom from 0 to 10 to 1 to 9 shows that the new form has received both its chart number
    // and the default step.
    press(*again, "CommandButton_ZoomIn");
    EXPECT_EQ(limits("wsChamferZ", 1), (L{1, 9, 1, 9}));
}

}  // namespace
}  // namespace hxk::test
