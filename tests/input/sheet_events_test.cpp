// The change handlers of the gear input and conversion sheets, the gear chart's series
// switches, and the hob data sheet, through their exports on the stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "standin/chart.h"
#include "tests/input/input_workbook.h"
#include "tests/support/export_name.h"
#include "tests/value/error_of.h"

namespace hxk::test {
namespace {

class SheetEvents : public InputWorkbook {
protected:
    std::string text(const std::string& codeName, const char* address) { return toText(cell(codeName, address)); }
    bool filtered(int n) { return chart("wsGearInput").series(n).IsFiltered(); }
};

// A kind entered into C9 relabels the rows, picked from the list (C9 stays the active cell)
// or typed and entered with Enter (the active cell is C10 by the time Change runs): the
// kind is read from C9 either way.
TEST_F(SheetEvents, EnteringAKindOnTheGearSheetRelabelsItsRows) {
    standOn("wsGearInput");
    gear().enter("C9", Variant("OBD"), standin::EntryMove::Down);
    ASSERT_EQ(gear().activeCell(), standin::cellArea(10, 3));
    EXPECT_EQ(text("wsGearInput", "B10"), "OBD（歯切時）");
    EXPECT_EQ(text("wsGearInput", "B11"), "OBD（完成）");
    EXPECT_EQ(text("wsGearInput", "B12"), "ﾎﾞｰﾙ径");
    expectValueCell("wsGearInput", "C12", "B12", true);
    EXPECT_TRUE(gear().Controls("CommandButton_obdOnOff")->Visible());

    gear().enter("C9", Variant("歯直転位係数"), standin::EntryMove::Stay);
    EXPECT_EQ(text("wsGearInput", "B10"), " 歯直転位係数（歯切時）");
    EXPECT_EQ(text("wsGearInput", "B11"), " 歯直転位係数（完成）");
    EXPECT_EQ(text("wsGearInput", "B12"), "");
    expectValueCell("wsGearInput", "C12", "B12", false);
    EXPECT_FALSE(gear().Controls("CommandButton_obdOnOff")->Visible());
    EXPECT_TRUE(isProtected("wsGearInput"));
    EXPECT_TRUE(app->EnableEvents());

    // A text that is no kind, and an entry elsewhere (here one that lands on C9), leave the rows.
    // The user cannot enter one (C9 has its list); a procedure's write can, as the transfer's.
    EXPECT_EQ(errorOf([&] { gear().enter("C9", Variant("xyz"), standin::EntryMove::Down); }), kErrHost);
    EXPECT_EQ(text("wsGearInput", "C9"), "歯直転位係数");
    gear().select(standin::cellArea(9, 3));
    gear().Range("C9")->setValue(Variant("xyz"));
    gear().enter("C8", Variant(15.0), standin::EntryMove::Down);
    EXPECT_EQ(text("wsGearInput", "B10"), " 歯直転位係数（歯切時）");
    EXPECT_TRUE(isProtected("wsGearInput"));
}

TEST_F(SheetEvents, EnteringAKindOnTheConversionSheetRelabelsItsRows) {
    standin::Worksheet& s = sheet("wsThicknessConversion");
    standOn("wsThicknessConversion");
    s.enter("C12", Variant("OBD"), standin::EntryMove::Down);
    EXPECT_EQ(text("wsThicknessConversion", "B13"), "     OBD");
    EXPECT_EQ(text("wsThicknessConversion", "B14"), "　 　ﾎﾞｰﾙ径");
    expectValueCell("wsThicknessConversion", "C14", "B14", true);
    s.enter("C12", Variant("軸直転位係数"), standin::EntryMove::Stay);
    EXPECT_EQ(text("wsThicknessConversion", "B13"), "   軸直転位係数");
    EXPECT_EQ(text("wsThicknessConversion", "B14"), "");
    expectValueCell("wsThicknessConversion", "C14", "B14", false);
    s.enter("C12", Variant("ﾏﾀｷﾞ歯厚"), standin::EntryMove::Down);
    EXPECT_EQ(text("wsThicknessConversion", "B13"), "     ﾏﾀｷﾞ歯厚");
    EXPECT_EQ(text("wsThicknessConversion", "B14"), "　　 ﾏﾀｷﾞ枚数");
}

// The library's own writes raise the sheet's Change while events are on, one for each
// cell written; recalculation raises none.
TEST_F(SheetEvents, LibraryWritesRaiseChangeAndRecalculationDoesNot) {
    hold("wsInputHelper", {{"C12", Variant(20.0)}, {"C13", Variant(2.5)}, {"C14", Variant(15.0)}});
    enter({{"C6", Variant(2.0)}, {"C9", Variant("OBD")}});
    struct Case {
        const char* procedure;
        const char* standOnSheet;
        const char* changed;
        std::size_t changes;
    } cases[] = {
        {"applyStandardHobValues", "wsGearInput", "wsGearInput", 6},
        {"returnHelperInputs", "wsInputHelper", "wsGearInput", 3},
        {"openThicknessConversionSheet", "wsGearInput", "wsThicknessConversion", 1},
    };
    auto changes = [&](const std::string& owner) {
        std::size_t n = 0;
        for (const auto& e : app->events().log) n += e.owner == owner && e.event == "Change" && e.ran;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        standOn(c.standOnSheet);
        app->events().log.clear();
        run(c.procedure);
        EXPECT_EQ(changes(c.changed), c.changes);
    }
    app->events().log.clear();
    app->Calculate();
    app->setCalculation(host::kXlCalculationManual);
    app->setCalculation(host::kXlCalculationAutomatic);
    EXPECT_EQ(changes("wsGearInput") + changes("wsThicknessConversion"), 0u);
}

// Every change of the conversion sheet stamps its credit block and leaves it protected.
TEST_F(SheetEvents, EveryChangeOfTheConversionSheetStampsItsCreditBlock) {
    standOn("wsThicknessConversion");
    type("wsThicknessConversion", {{"C13", Variant(0.25)}});
    EXPECT_FALSE(text("wsThicknessConversion", "I20").empty()) << "the credit line";
    EXPECT_TRUE(isProtected("wsThicknessConversion"));
    EXPECT_TRUE(app->EnableEvents());
}

TEST_F(SheetEvents, TheGearChartsSeriesSwitches) {
    standOn("wsGearInput");
    gear().Unprotect();
    for (int n = 1; n <= 13; ++n) chart("wsGearInput").series(n).setIsFiltered(false);
    gear().Protect();
    run("toggleGearChartSeriesGroup");
    for (int n = 10; n <= 13; ++n) EXPECT_TRUE(filtered(n)) << n;
    EXPECT_FALSE(filtered(1));
    EXPECT_TRUE(filtered(2));
    run("toggleGearChartSeriesGroup");
    for (int n = 10; n <= 13; ++n) EXPECT_FALSE(filtered(n)) << n;
    EXPECT_TRUE(filtered(1));
    EXPECT_FALSE(filtered(2));
    run("swapGearChartSeries");
    EXPECT_FALSE(filtered(1));
    EXPECT_TRUE(filtered(2));
    run(HXK_EXPORT_NAME("f8o5tqt4c20hz", "_k1ho5wmiotix0nk@0"));
    EXPECT_TRUE(filtered(7));
    run(HXK_EXPORT_NAME("f8o5tqt4c20hz", "_k1ho5wmiotix0nk@0"));
    EXPECT_FALSE(filtered(7));
    EXPECT_TRUE(isProtected("wsGearInput"));
}

TEST_F(SheetEvents, TheGearSheetsUnprotectOfTheProfileData) {
    ASSERT_TRUE(isProtected("wsProfileData"));
    run("unprotectGearProfileData");
    EXPECT_FALSE(isProtected("wsProfileData"));
}

// The hob data sheet: a module-2 hob with its tip chamfer, on the gear of the gear sheet.
class HobDataSheet : public SheetEvents {
protected:
    void SetUp() override {
        SheetEvents::SetUp();
        enter({{"D5", Variant(2.0)}, {"D6", Variant(20.0)}, {"D7", Variant(2.5)}, {"D8", Variant(3.14159265358979)},
               {"D9", Variant(4.5)}, {"D10", Variant(0.76)}, {"D11", Variant("あり")}, {"D12", Variant(2.0)},
               {"D13", Variant(30.0)}, {"D14", Variant("なし")}, {"D15", Variant(0.0)}, {"D16", Variant(0.0)},
               {"D17", Variant(0.0)}},
              "wsHobData");
        enter({{"C5", Variant(30.0)}, {"C8", Variant(0.0)}});
        hold("wsGearInput", {{"F10", Variant(0.0)}});
        standOn("wsHobData");
        sheet("wsHobData").Protect();
    }
    double number(const std::string& codeName, std::int32_t row, std::int32_t column) {
        return toDouble(sheet(codeName).value(row, column));
    }
    std::int32_t lastFilledRow(std::int32_t column) {
        return sheet("wsProfileData").endFrom(1048576, column, host::kXlUp).top;
    }
};

TEST_F(HobDataSheet, TheRedrawDrawsTheHobAndItsPitchMarkers) {
    hold("wsProfileData", {{"B100", Variant(9.0)}, {"C100", Variant(9.0)}});
    run("refreshHobDataSheet");
    EXPECT_DOUBLE_EQ(toDouble(cell("wsHobData", "X5")), -3.14159265358979);
    EXPECT_DOUBLE_EQ(toDouble(cell("wsHobData", "X6")), -3.14159265358979);
    EXPECT_DOUBLE_EQ(toDouble(cell("wsHobData", "X8")), 3.14159265358979);
    EXPECT_DOUBLE_EQ(toDouble(cell("wsHobData", "X9")), 3.14159265358979);
    EXPECT_EQ(toDouble(cell("wsHobData", "Y5")), -20);
    EXPECT_EQ(toDouble(cell("wsHobData", "Y8")), -20);
    EXPECT_EQ(toDouble(cell("wsHobData", "Y6")), 20);
    EXPECT_EQ(toDouble(cell("wsHobData", "Y9")), 20);
    const std::int32_t last = lastFilledRow(2);
    EXPECT_GT(last, 10);
    EXPECT_LT(last, 100) << "the old point in row 100 is gone";
    EXPECT_EQ(lastFilledRow(3), last);
    // The tooth is symmetric about its centre line.
    EXPECT_NEAR(number("wsProfileData", 4, 2), -number("wsProfileData", last, 2), 1e-9);
    EXPECT_TRUE(isProtected("wsProfileData"));
    EXPECT_TRUE(isProtected("wsHobData"));
    EXPECT_TRUE(a1Selected("wsHobData"));
}

// A redraw that fails (a text in the hob block; the active sheet without the chart) leaves
// the profile-data and hob data sheets protected as it found them.
TEST_F(HobDataSheet, AFailedRedrawLeavesEachSheetProtectedAsItWas) {
    struct Case {
        const char* what;
        const char* moduleCell;  // D5 of wsHobData
        Variant module;
        const char* activeSheet;
        bool outlineDrawn;  // its markers' step protects the hob data sheet as its own
    } cases[] = {
        {"a text for the module", "D5", Variant("2mm"), "wsHobData", false},
        {"no chart on the active sheet", "D5", Variant(2.0), "wsMenu", true},
    };
    for (const Case& c : cases)
        for (bool wasProtected : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (wasProtected ? ", protected" : ", open"));
            enter({{c.moduleCell, c.module}}, "wsHobData");
            standOn(c.activeSheet);
            for (const char* s : {"wsProfileData", "wsHobData"}) {
                if (wasProtected) sheet(s).Protect();
                else sheet(s).Unprotect();
            }
            run("refreshHobDataSheet");
            EXPECT_EQ(isProtected("wsProfileData"), wasProtected);
            EXPECT_EQ(isProtected("wsHobData"), wasProtected || c.outlineDrawn);
            EXPECT_TRUE(app->EnableEvents());
        }
}

// The window of the outline at 1.4 across to 1 up, whole limits taken downward.
TEST_F(HobDataSheet, TheChartWindowOfTheOutline) {
    struct Case {
        double xLo, xHi, yLo, yHi;
        double axisXMin, axisXMax, axisYMin, axisYMax;
    } cases[] = {{-4, 3.5, -1, 2.5, -4, 4, -1, 4.714285714285714}, {-4, 3.5, -2, 7.5, -7, 7, -2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yHi);
        hold("wsProfileData", {{"B4", Variant(c.xLo)}, {"C4", Variant(c.yLo)}, {"B5", Variant(c.xHi)},
                               {"C5", Variant(c.yHi)}});
        run("scaleHobDataChart");
        EXPECT_EQ(axis("wsHobData", 1, host::kXlCategory).MinimumScale(), c.axisXMin);
        EXPECT_EQ(axis("wsHobData", 1, host::kXlCategory).MaximumScale(), c.axisXMax);
        EXPECT_EQ(axis("wsHobData", 1, host::kXlValue).MinimumScale(), c.axisYMin);
        EXPECT_DOUBLE_EQ(axis("wsHobData", 1, host::kXlValue).MaximumScale(), c.axisYMax);
        EXPECT_TRUE(isProtected("wsHobData"));
    }
}

// The solve writes K12 alone; a target that no chamfer height reaches leaves K12 empty.
TEST_F(HobDataSheet, TheChamferHeightForAStartDiameter) {
    hold("wsHobData", {{"K12", Variant(1.0)}});
    enter({{"K11", Variant(59.0)}}, "wsHobData");
    run("solveHobChamferHeight");
    const double height = toDouble(cell("wsHobData", "K12"));
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 4.5);
    EXPECT_EQ(toDouble(cell("wsHobData", "D12")), 2) << "the hob's own chamfer height stays";
    EXPECT_TRUE(isProtected("wsHobData"));

    enter({{"K11", Variant(500.0)}}, "wsHobData");
    run("solveHobChamferHeight");
    EXPECT_TRUE(cell("wsHobData", "K12").isEmpty());
    EXPECT_TRUE(isProtected("wsHobData"));
}

// The copy back after a yes, with no change handler of the gear sheet; a no copies nothing;
// either way back on the gear sheet with the hob data sheet hidden.
TEST_F(HobDataSheet, CopyingTheHobBack) {
    enter({{"C6", Variant(3.0)}});
    app->dialogs().answerMessageBox(7);
    run("applyHobDataToGearInput");
    EXPECT_EQ(toDouble(cell("wsGearInput", "C6")), 3);
    EXPECT_FALSE(visible("wsHobData"));
    EXPECT_EQ(active(), "wsGearInput");
    ASSERT_FALSE(app->dialogs().log.empty());
    EXPECT_EQ(app->dialogs().log.back().prompt, "内容をホブ創成図へ反映して大丈夫ですか？");
    EXPECT_EQ(app->dialogs().log.back().buttons, 36);
    EXPECT_EQ(app->dialogs().log.back().title, "確認");

    standOn("wsHobData");
    app->events().log.clear();
    app->dialogs().answerMessageBox(6);
    run("applyHobDataToGearInput");
    const char* to[] = {"C6", "C7", "C19", "C20", "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
    for (int i = 0; i < 13; ++i) {
        const std::string from = "D" + std::to_string(5 + i);
        EXPECT_TRUE(sameValue(cell("wsGearInput", to[i]), cell("wsHobData", from))) << to[i];
    }
    for (const auto& e : app->events().log) EXPECT_FALSE(e.owner == "wsGearInput" && e.event == "Change");
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_FALSE(visible("wsHobData"));
}

}  // namespace
}  // namespace hxk::test
