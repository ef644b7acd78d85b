// The gear input sheet's own procedures, the conversion sheet's transfer and return, the
// helper input sheet and the settings-name loader, through their exports on the stand-in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "standin/range.h"
#include "tests/input/input_workbook.h"

namespace hxk::test {
namespace {

class GearSheet : public InputWorkbook {
protected:
    Variant at(const std::string& codeName, const char* address) { return cell(codeName, address); }
    bool obdButtonShown() { return gear().Controls("CommandButton_obdOnOff")->Visible(); }
    // The labels and looks of the gear sheet's measure rows for a kind.
    void expectGearRows(const char* b10, const char* b11, const char* b12, bool valueIsInput, bool button) {
        EXPECT_EQ(toText(at("wsGearInput", "B10")), b10);
        EXPECT_EQ(toText(at("wsGearInput", "B11")), b11);
        EXPECT_EQ(toText(at("wsGearInput", "B12")), b12);
        expectValueCell("wsGearInput", "C12", "B12", valueIsInput);
        EXPECT_EQ(obdButtonShown(), button);
    }
};

// The standard hob: tip radius capped at 0.3 module and cut to 4 decimals; no chamfer, no
// protuberance; the chamfer and protuberance numbers kept. The first case takes the sheet's
// own formulas (0.38 module, 0.76 at module 2), the others hold other standard tips.
TEST_F(GearSheet, StandardHobValues) {
    struct Case {
        double module, standardTip, tip;
        bool byFormula;
    } cases[] = {{2, 0.76, 0.6, true}, {2, 0.6, 0.6, false}, {10, 0.123456, 0.1234, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standardTip);
        standOn("wsGearInput");
        enter({{"C6", Variant(c.module)}, {"C23", Variant("あり")}, {"C24", Variant(1.5)}, {"C25", Variant(30.0)},
               {"C26", Variant("あり")}, {"C27", Variant(0.1)}, {"C28", Variant(5.0)}, {"C29", Variant(1.2)}});
        if (!c.byFormula)
            hold("wsGearInput", {{"F19", Variant(1.25 * c.module)}, {"F20", Variant(1.5707963267949 * c.module)},
                                 {"F21", Variant(2.25 * c.module)}, {"F22", Variant(c.standardTip)}});
        EXPECT_DOUBLE_EQ(toDouble(at("wsGearInput", "F22")), c.standardTip);
        gear().Protect();
        run("applyStandardHobValues");
        EXPECT_DOUBLE_EQ(toDouble(at("wsGearInput", "C19")), 1.25 * c.module);
        EXPECT_EQ(toDouble(at("wsGearInput", "C20")), toDouble(at("wsGearInput", "F20")));
        EXPECT_NEAR(toDouble(at("wsGearInput", "C20")), std::numbers::pi / 2 * c.module, 1e-12);
        EXPECT_DOUBLE_EQ(toDouble(at("wsGearInput", "C21")), 2.25 * c.module);
        EXPECT_DOUBLE_EQ(toDouble(at("wsGearInput", "C22")), c.tip);
        EXPECT_EQ(toText(at("wsGearInput", "C23")), "なし");
        EXPECT_EQ(toText(at("wsGearInput", "C26")), "なし");
        EXPECT_EQ(toDouble(at("wsGearInput", "C24")), 1.5);
        EXPECT_EQ(toDouble(at("wsGearInput", "C25")), 30);
        EXPECT_EQ(toDouble(at("wsGearInput", "C27")), 0.1);
        EXPECT_EQ(toDouble(at("wsGearInput", "C28")), 5);
        EXPECT_EQ(toDouble(at("wsGearInput", "C29")), 1.2);
        EXPECT_TRUE(a1Selected("wsGearInput"));
    }
}

// The tooth window: an excess of 3 leaves it, a larger one moves it down by a third.
TEST_F(GearSheet, ZoomOnOneTooth) {
    struct Case {
        double z, da, df;
        double yMin, yMax, half;
    } cases[] = {{30, 98, 85, 41, 53, 6}, {8, 50, 30, 11, 33, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        standOn("wsGearInput");
        enter({{"C5", Variant(c.z)}, {"C13", Variant(c.da)}});
        hold("wsGearInput", {{"S11", Variant(c.df)}});
        gear().Protect();
        run("zoomGearChartToTooth");
        EXPECT_EQ(axis("wsGearInput", 1, host::kXlValue).MinimumScale(), c.yMin);
        EXPECT_EQ(axis("wsGearInput", 1, host::kXlValue).MaximumScale(), c.yMax);
        EXPECT_EQ(axis("wsGearInput", 1, host::kXlCategory).MinimumScale(), -c.half);
        EXPECT_EQ(axis("wsGearInput", 1, host::kXlCategory).MaximumScale(), c.half);
        EXPECT_TRUE(isProtected("wsGearInput"));
    }
}

TEST_F(GearSheet, TheHobDataSheetOpensWithACopyOfTheHobBlock) {
    standOn("wsGearInput");
    const char* from[] = {"C6", "C7", "C19", "C20", "C21", "C22", "C23", "C24", "C25", "C26", "C27", "C28", "C29"};
    std::map<std::string, Variant> block;
    for (int i = 0; i < 13; ++i) block[from[i]] = (i == 6 || i == 9) ? Variant("あり") : Variant(1.0 + i);
    enter(block);
    run("openHobDataSheet");
    for (int i = 0; i < 13; ++i) {
        const std::string to = "D" + std::to_string(5 + i);
        EXPECT_TRUE(sameValue(at("wsHobData", to.c_str()), block[from[i]])) << to;
    }
    EXPECT_TRUE(visible("wsHobData"));
    EXPECT_EQ(active(), "wsHobData");
    EXPECT_TRUE(a1Selected("wsHobData"));
    EXPECT_TRUE(isProtected("wsHobData"));
}

TEST_F(GearSheet, TheSideSheetsOpenOnTheirA1) {
    standOn("wsGearInput");
    enter("C9", Variant("OBD"));
    run("openThicknessConversionSheet");
    EXPECT_EQ(active(), "wsThicknessConversion");
    EXPECT_EQ(toText(at("wsThicknessConversion", "F20")), "OBD") << "the kind to hand back";
    EXPECT_TRUE(a1Selected("wsThicknessConversion"));

    standOn("wsGearInput");
    sheet("wsInputHelper").setVisible(host::kXlSheetHidden);
    run("openHelperInputSheet");
    EXPECT_EQ(active(), "wsInputHelper");
    EXPECT_TRUE(a1Selected("wsInputHelper"));
}

// The conversion sheet's own formulas, on the gear of the gear sheet. A spur gear gives the
// worked values (ball 1.75 module, the span over the whole part of the count); on a helical
// gear every measure of a shift converts back to that shift.
class ConversionSheet : public GearSheet {
protected:
    void gearOf(double z, double helix) {
        enter({{"C5", Variant(z)}, {"C6", Variant(2.0)}, {"C7", Variant(20.0)}, {"C8", Variant(helix)},
               {"C9", Variant("歯直転位係数")}, {"C12", Variant(7.0)}});
    }
    // The known measure as the user enters it: the kind picked, the values typed with Enter.
    void known(const char* kind, const Variant& value, const Variant& second = Variant()) {
        standin::Worksheet& s = sheet("wsThicknessConversion");
        s.setVisible(host::kXlSheetVisible);
        s.enter("C12", Variant(kind), standin::EntryMove::Stay);
        s.enter("C13", value, standin::EntryMove::Down);
        s.enter("C14", second, standin::EntryMove::Down);
    }
    double result(const char* address) { return toDouble(at("wsThicknessConversion", address)); }
};

TEST_F(ConversionSheet, TheWorkedValuesOfASpurGear) {
    gearOf(20, 0);
    known("歯直転位係数", Variant(0.2));
    EXPECT_EQ(result("G11"), 0.2);
    EXPECT_EQ(result("G12"), 0.2);
    EXPECT_EQ(result("J13"), 3.5);
    EXPECT_NEAR(result("G13"), 45.55849538071059, 1e-9);
    EXPECT_EQ(result("J15"), 3) << "3.046 teeth to span";
    EXPECT_NEAR(result("G15"), 15.594494866628128, 1e-9);

    // Manual calculation holds the results until Calculate.
    app->setCalculation(host::kXlCalculationManual);
    known("歯直転位係数", Variant(0.0));
    EXPECT_EQ(result("G11"), 0.2);
    app->Calculate();
    EXPECT_EQ(result("G11"), 0);
    app->setCalculation(host::kXlCalculationAutomatic);

    // Nothing to convert: no kind, or a gear without its tooth count.
    known("", Variant(0.2));
    EXPECT_EQ(toText(at("wsThicknessConversion", "G13")), "");
    known("歯直転位係数", Variant(0.2));
    enter("C5", Variant());
    for (const char* address : {"G11", "G12", "G13", "J15", "G15"})
        EXPECT_EQ(toText(at("wsThicknessConversion", address)), "") << address;
}

TEST_F(ConversionSheet, EveryMeasureOfAShiftConvertsBackToIt) {
    const double xn = 0.2, helix = 15;
    gearOf(31, helix);
    known("歯直転位係数", Variant(xn));
    const double transverse = result("G12"), overBalls = result("G13"), ball = result("J13");
    const double span = result("G15"), teeth = result("J15");
    EXPECT_NEAR(transverse, xn * std::cos(helix * std::numbers::pi / 180), 1e-12);
    struct Case {
        const char* kind;
        double value, second;
    } cases[] = {{"軸直転位係数", transverse, 0}, {"OBD", overBalls, ball}, {"ﾏﾀｷﾞ歯厚", span, teeth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        known(c.kind, Variant(c.value), Variant(c.second));
        EXPECT_NEAR(result("G11"), xn, 1e-9);
        EXPECT_NEAR(result("G12"), transverse, 1e-9);
        EXPECT_NEAR(result("G13"), overBalls, 1e-9);
        EXPECT_EQ(result("J13"), ball);
        EXPECT_NEAR(result("G15"), span, 1e-9);
        EXPECT_EQ(result("J15"), teeth);
    }
}

// The transfer: the measure of the kind in F20, as the formulas compute it, into C10 and
// C11, the ball or span count into C12, the rows relabelled; calculation automatic and the
// conversion sheet hidden after it.
TEST_F(ConversionSheet, TransferTheConvertedMeasure) {
    struct Case {
        const char* kind;
        double measure, second;
        const char* b10;
        const char* b11;
        const char* b12;
        bool input, button;
    } cases[] = {
        {"ﾏﾀｷﾞ歯厚", 15.594494866628128, 3, " ﾏﾀｷﾞ歯厚  （歯切時）", " ﾏﾀｷﾞ歯厚  （完成）", "　　 ﾏﾀｷﾞ枚数", true,
         false},
        {"OBD", 45.55849538071059, 3.5, "OBD（歯切時）", "OBD（完成）", "ﾎﾞｰﾙ径", true, true},
        {"軸直転位係数", 0.2, 0, " 軸直転位係数（歯切時）", " 軸直転位係数（完成）", "", false, false},
        {"歯直転位係数", 0.2, 0, " 歯直転位係数（歯切時）", " 歯直転位係数（完成）", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gearOf(20, 0);
        known("歯直転位係数", Variant(0.2));
        standOn("wsThicknessConversion");
        enter({{"F20", Variant(c.kind)}}, "wsThicknessConversion");
        run("transferThicknessResults");
        EXPECT_EQ(toText(at("wsGearInput", "C9")), c.kind);
        EXPECT_NEAR(toDouble(at("wsGearInput", "C10")), c.measure, 1e-9);
        EXPECT_EQ(toDouble(at("wsGearInput", "C11")), toDouble(at("wsGearInput", "C10")));
        EXPECT_EQ(toDouble(at("wsGearInput", "C12")), c.input ? c.second : 7.0) << "kept for a profile shift";
        expectGearRows(c.b10, c.b11, c.b12, c.input, c.button);
        EXPECT_FALSE(visible("wsThicknessConversion"));
        EXPECT_EQ(active(), "wsGearInput");
        EXPECT_TRUE(a1Selected("wsGearInput"));
        EXPECT_TRUE(isProtected("wsGearInput"));
        EXPECT_EQ(app->Calculation(), host::kXlCalculationAutomatic);
        EXPECT_TRUE(app->EnableEvents());
    }
}

// A dimension over balls converted to the span: the gear's profile shift cell, recomputed
// from the span once calculation is automatic again, is the shift of the balls.
TEST_F(ConversionSheet, TheTransferredSpanRecomputesTheProfileShift) {
    gearOf(31, 15);
    known("歯直転位係数", Variant(0.2));
    const double overBalls = result("G13"), ball = result("J13");
    known("OBD", Variant(overBalls), Variant(ball));
    standOn("wsThicknessConversion");
    enter({{"F20", Variant("ﾏﾀｷﾞ歯厚")}}, "wsThicknessConversion");
    run("transferThicknessResults");
    ASSERT_EQ(app->Calculation(), host::kXlCalculationAutomatic);
    EXPECT_EQ(toDouble(at("wsGearInput", "C12")), result("J15"));
    EXPECT_NEAR(toDouble(at("wsGearInput", "F10")), 0.2, 1e-9);
}

// An F20 that is no kind stays out of C9 (the next drawing would end the run on it).
TEST_F(GearSheet, ATransferOfNoKindLeavesTheGearSheet) {
    enter({{"C9", Variant("OBD")}, {"C10", Variant(102.5)}});
    for (const char* kind : {"", "xyz"}) {
        SCOPED_TRACE(kind);
        standOn("wsThicknessConversion");
        enter({{"F20", Variant(kind)}}, "wsThicknessConversion");
        run("transferThicknessResults");
        EXPECT_EQ(toText(at("wsGearInput", "C9")), "OBD");
        EXPECT_EQ(toDouble(at("wsGearInput", "C10")), 102.5);
        EXPECT_FALSE(visible("wsThicknessConversion"));
        EXPECT_EQ(app->Calculation(), host::kXlCalculationAutomatic);
        EXPECT_TRUE(isProtected("wsGearInput"));
    }
}

TEST_F(GearSheet, ReturningFromTheConversionSheetWithoutTransfer) {
    enter({{"C10", Variant(0.3)}});
    standOn("wsThicknessConversion");
    app->setEnableEvents(false);
    run("closeThicknessConversionSheet");
    EXPECT_EQ(toDouble(at("wsGearInput", "C10")), 0.3);
    EXPECT_FALSE(visible("wsThicknessConversion"));
    EXPECT_EQ(active(), "wsGearInput");
    EXPECT_TRUE(a1Selected("wsGearInput"));
    EXPECT_TRUE(app->EnableEvents());
    EXPECT_TRUE(isProtected("wsThicknessConversion"));
}

TEST_F(GearSheet, TheHelperSheetHandsBackModulePressureAngleAndHelixAngle) {
    hold("wsInputHelper", {{"C12", Variant(20.0)}, {"C13", Variant(2.5)}, {"C14", Variant(15.0)}});
    enter({{"C6", Variant(3.0)}, {"C7", Variant(14.5)}, {"C8", Variant(0.0)}});
    standOn("wsInputHelper");
    run("closeHelperInputSheet");
    EXPECT_EQ(toDouble(at("wsGearInput", "C6")), 3) << "back without handing over";
    EXPECT_FALSE(visible("wsInputHelper"));

    standOn("wsInputHelper");
    run("returnHelperInputs");
    EXPECT_EQ(toDouble(at("wsGearInput", "C6")), 2.5);
    EXPECT_EQ(toDouble(at("wsGearInput", "C7")), 20);
    EXPECT_EQ(toDouble(at("wsGearInput", "C8")), 15);
    EXPECT_FALSE(visible("wsInputHelper"));
    EXPECT_EQ(active(), "wsGearInput");
    EXPECT_TRUE(a1Selected("wsGearInput"));
}

// Item i of column S (row 6 + i) into TextBox_Vi; item 10 has no box.
TEST_F(GearSheet, TheSettingsNamesFillTheOutputSettingsForm) {
    for (int i = 0; i <= 30; ++i)
        if (i != 20) hold("wsNcSettings", {{"S" + std::to_string(6 + i), Variant("#" + std::to_string(500 + i))}});
    run("loadSettingsNamesToForm");
    standin::Form* f = form("OutputSettingsForm");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i <= 30; ++i) {
        if (i == 10) continue;
        SCOPED_TRACE(i);
        const std::string expected = i == 20 ? "" : "#" + std::to_string(500 + i);
        EXPECT_EQ(toText(f->Controls("TextBox_V" + std::to_string(i))->Value()), expected);
    }
    EXPECT_TRUE(f->Visible()) << "shown modeless";
}

}  // namespace
}  // namespace hxk::test
