// Chart windows through the exports: the major unit of setChartScale, the tooth-space
// window of scaleChartAxes, and the wider windows of ScaleChartToData and
// ScaleChartAxesFixed, from the gear data of the gear input sheet.
#include <gtest/gtest.h>

#include "tests/shell/shell_workbook.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

struct Window {
    double yMin, yMax, xMin, xMax, unit;
};

class ChartWindows : public ShellWorkbook {
protected:
    void gear(const Variant& z, double da, double df) {
        standin::Worksheet& g = sheet("wsGearInput");
        g.Range("C5")->setValue(z);
        g.Range("C13")->setValue(Variant(da));
        g.Range("S11")->setValue(Variant(df));
    }
    // Plotted data reaching +reach in column C and -reach / 2 in column F.
    void plotted(const std::string& codeName, double reach) {
        standin::Worksheet& s = sheet(codeName);
        s.Unprotect();
        s.Range("C8")->setValue(Variant(1.5));
        s.Range("C40")->setValue(Variant(reach));
        s.Range("F9")->setValue(Variant(-reach / 2));
    }
    Window window(const std::string& codeName, int chartIndex = 1) {
        standin::Axis& y = axis(codeName, chartIndex, host::kXlValue);
        standin::Axis& x = axis(codeName, chartIndex, host::kXlCategory);
        EXPECT_EQ(y.MajorUnit(), x.MajorUnit()) << "one major unit for both axes";
        return {y.MinimumScale(), y.MaximumScale(), x.MinimumScale(), x.MaximumScale(), y.MajorUnit()};
    }
    void expectWindow(const std::string& codeName, const Window& want, int chartIndex = 1) {
        Window got = window(codeName, chartIndex);
        EXPECT_EQ(got.yMin, want.yMin);
        EXPECT_EQ(got.yMax, want.yMax);
        EXPECT_EQ(got.xMin, want.xMin);
        EXPECT_EQ(got.xMax, want.xMax);
        EXPECT_EQ(got.unit, want.unit);
    }
    void setChartScale(std::int16_t i, std::int32_t yMin, std::int32_t yMax, std::int32_t xMin, std::int32_t xMax) {
        lib->call("setChartScale", {Variant(i), Variant(yMin), Variant(yMax), Variant(xMin), Variant(xMax)});
    }
};

TEST_F(ChartWindows, MajorUnitFollowsTheYSpanAlone) {
    struct Case {
        std::int32_t yMin, yMax, xMin, xMax;
        double unit;
    } cases[] = {
        {10, 14, -2, 2, 1},    // span 4
        {10, 15, -2, 2, 2},    // 5
        {0, 19, -30, 30, 2},   // 19; the wide x span does not count
        {0, 20, -1, 1, 5},     // 20
        {0, 30, -5, 5, 5},     // x span 10 takes the unit of the y span 30
        {7, 7, 0, 0, 1},       // zero span
        {12, 3, 5, -5, 1},     // negative span; the limits go to the host unreordered
    };
    standOn("wsChamferZCoords");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.yMin << ".." << c.yMax);
        setChartScale(1, c.yMin, c.yMax, c.xMin, c.xMax);
        expectWindow("wsChamferZCoords", {double(c.yMin), double(c.yMax), double(c.xMin), double(c.xMax), c.unit});
        EXPECT_TRUE(isProtected("wsChamferZCoords")) << "protected again after the change";
    }
}

TEST_F(ChartWindows, ToothSpaceWindowsOfWorkedGears) {
    struct Case {
        std::int32_t z;
        double da, df;
        Window want;
    } cases[] = {
        {30, 98, 85, {41, 53, -6, 6, 2}},    // a 5, b 6; the top stands 3 above: no shift
        {8, 50, 30, {11, 33, -11, 11, 5}},   // a 7, b 11; 10 above: down by 3
        {40, 50, 40, {19, 27, -4, 4, 2}},    // a = Int(5)/2 + 2 = 4.5 stored as 4 (halves to even)
        {40, 52, 40, {19, 29, -5, 5, 2}},    // a = 5
    };
    standOn("wsChamferZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "z " << c.z << " da " << c.da << " df " << c.df);
        gear(Variant(c.z), c.da, c.df);
        lib->call("scaleChartAxes", {Variant(std::int16_t(1))});
        expectWindow("wsChamferZ", c.want);
    }
}

TEST_F(ChartWindows, ToothSpaceWindowGoesToTheChartItIsAskedFor) {
    standOn("wsChamferX");
    gear(Variant(30), 98, 85);
    Window before = window("wsChamferX", 1);
    lib->call("scaleChartAxes", {Variant(std::int16_t(2))});
    expectWindow("wsChamferX", {41, 53, -6, 6, 2}, 2);
    Window first = window("wsChamferX", 1);
    EXPECT_EQ(first.yMin, before.yMin);
    EXPECT_EQ(first.yMax, before.yMax);
}

TEST_F(ChartWindows, DataWindowCoversThePlottedData) {
    struct Case {
        double da, df, reach;
        Window want;
    } cases[] = {
        {98, 85, 12.3, {32, 80, -24, 24, 5}},  // g 24 wins over 15: no shift
        {20, 14, 2, {-11, 19, -15, 15, 5}},    // g 7, w 15: down by 8
        {20, 14, 15, {-11, 19, -15, 15, 5}},   // data reaching exactly 15 keeps w = 15
        {20, 14, 16.2, {-13, 21, -17, 17, 5}}, // w = 17: down by 10
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "da " << c.da << " df " << c.df << " reach " << c.reach);
        standOn("wsChamferBCoords");
        plotted("wsChamferBCoords", c.reach);
        gear(Variant(30), c.da, c.df);
        run("ScaleChartToData");
        expectWindow("wsChamferBCoords", c.want);
    }
}

TEST_F(ChartWindows, DataReachCountsNegativeValuesOfEitherColumn) {
    standOn("wsChamferBCoords");
    sheet("wsChamferBCoords").Range("F100")->setValue(Variant(-18.5));
    sheet("wsChamferBCoords").Range("C101")->setValue(Variant(40.0));  // beyond row 100: not plotted
    gear(Variant(30), 20, 14);
    run("ScaleChartToData");
    expectWindow("wsChamferBCoords", {-15, 23, -19, 19, 5});  // w = Int(18.5) + 1 = 19, down by 12
}

TEST_F(ChartWindows, FixedWindowTakesWidthFifteen) {
    struct Case {
        double da, df;
        Window want;
    } cases[] = {
        {20, 14, {-3, 27, -15, 15, 5}},  // g 7: h 15, no shift
        {98, 85, {23, 71, -24, 24, 5}},  // g 24: down by 9
    };
    standOn("wsSemitopCoords");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "da " << c.da << " df " << c.df);
        plotted("wsSemitopCoords", 30);  // the data are not looked at
        gear(Variant(30), c.da, c.df);
        run("ScaleChartAxesFixed");
        expectWindow("wsSemitopCoords", c.want);
    }
}

TEST_F(ChartWindows, BadGearDataEndTheCallBeforeTheAxesChange) {
    struct Case {
        const char* what;
        Variant z;
        double da, df;
        const char* procedure;
    } cases[] = {
        {"no teeth", Variant(0), 50, 30, "scaleChartAxes"},
        {"teeth not a number", Variant("abc"), 50, 30, "ScaleChartToData"},
        {"tip inside the root", Variant(30), 80, 85, "ScaleChartAxesFixed"},
        {"tip inside the root", Variant(30), 80, 85, "ScaleChartToData"},
    };
    standOn("wsChamferZCoords");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " in " << c.procedure);
        setChartScale(1, 1, 2, -3, 3);
        sheet("wsChamferZCoords").Unprotect();
        gear(c.z, c.da, c.df);
        if (std::string(c.procedure) == "scaleChartAxes") lib->call(c.procedure, {Variant(std::int16_t(1))});
        else run(c.procedure);
        expectWindow("wsChamferZCoords", {1, 2, -3, 3, 1});
        EXPECT_FALSE(isProtected("wsChamferZCoords")) << "nothing was done";
    }
}

// Gear cells that the gear sheet's refresh refuses (and has named) give no window: each
// window keeps the one it has, without a message and without a runtime error, also where
// the gear is too large for the chart's whole-number axes.
TEST_F(ChartWindows, GearCellsTheGearSheetRefusesLeaveTheWindowQuietly) {
    const struct {
        Variant z, da;
        double df;
    } cases[] = {
        {Variant(0), Variant(66.117), 0},   {Variant(""), Variant(66.117), 0},
        {Variant("abc"), Variant(66.117), 0}, {Variant(1e15), Variant(66.117), 0},
        {Variant(24.5), Variant(66.117), 0}, {Variant(30), Variant("abc"), 0},
        {Variant(30), Variant(1e6), 0},     {Variant(30), Variant(1e308), 61.0},
        {Variant(30), Variant(1e6), 61.0},
    };
    TrappedErrors trapped(*lib);
    standOn("wsChamferZCoords");
    for (const char* procedure : {"scaleChartAxes", "ScaleChartToData", "ScaleChartAxesFixed"})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << procedure << " z " << toText(c.z) << " da " << toText(c.da));
            setChartScale(1, 1, 2, -3, 3);
            sheet("wsChamferZCoords").Unprotect();
            standin::Worksheet& g = sheet("wsGearInput");
            g.Range("C5")->setValue(c.z);
            g.Range("C13")->setValue(c.da);
            g.Range("S11")->setValue(Variant(c.df));
            app->dialogs().log.clear();
            if (std::string(procedure) == "scaleChartAxes") lib->call(procedure, {Variant(std::int16_t(1))});
            else run(procedure);
            expectWindow("wsChamferZCoords", {1, 2, -3, 3, 1});
            EXPECT_EQ(trapped.take(), 0);
            EXPECT_TRUE(app->dialogs().log.empty());
        }
}

TEST_F(ChartWindows, AMissingChartEndsTheCallBeforeTheSheetIsUnprotected) {
    gear(Variant(30), 98, 85);
    for (auto [codeName, index] : {std::pair{"wsNcProgram", 1}, std::pair{"wsChamferZ", 3}}) {
        SCOPED_TRACE(codeName);
        standOn(codeName);
        sheet(codeName).Protect();
        lib->call("scaleChartAxes", {Variant(std::int16_t(index))});
        EXPECT_TRUE(isProtected(codeName));
    }
}

}  // namespace
}  // namespace hxk::test
