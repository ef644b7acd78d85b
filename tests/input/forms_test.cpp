// The standard hob tooth-profile dialog and the stock-allowance dialog, opened from the gear
// input sheet through their exports on the stand-in, with the user's session scripted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/value/arith.h"
#include "platform/value/format.h"
#include "shell/program_constants.h"
#include "standin/controls.h"
#include "standin/form.h"
#include "tests/input/input_workbook.h"

namespace hxk::test {
namespace {

class Forms : public InputWorkbook {
protected:
    standin::Control& control(standin::Form& f, const std::string& name) {
        return dynamic_cast<standin::Control&>(*f.Controls(name));
    }
    std::string caption(standin::Form& f, const std::string& name) { return f.Controls(name)->Caption(); }
    double number(const char* address) { return toDouble(cell("wsGearInput", address)); }
    // Opens the dialog from the gear sheet with the user's session.
    void openWith(const char* procedure, const char* className, std::function<void(standin::Form&)> session) {
        standOn("wsGearInput");
        app->dialogs().scriptForm(className, std::move(session));
        run(procedure);
    }
};

// The hob block of the gear sheet after choosing a profile (and ticking the protuberance)
// and applying it; module and pressure angle from C6 and C7.
TEST_F(Forms, StandardHobProfiles) {
    struct Case {
        const char* category;
        const char* type;
        double module, pressureAngle;
        bool protuberance;
        double addendum, thickness, depth, tip, amount, angle, height;
    } cases[] = {
        {"仕上げ用歯形", "標準歯形", 2, 20, false, 2.5, 3.14159265358979, 5, 0.75, 0, 0, 0},
        {"仕上げ用歯形", "標準歯形", 2, 14.5, false, 2.5, 3.14159265358979, 5, 0.666, 0, 0, 0},
        {"前加工用歯形", "プリシェービング歯形", 3, 20, true, 4.05, 4.712388980384685, 7.8, 0.9, 0.0225, 5, 1.141563},
        {"前加工用歯形", "プリグラインディング歯形", 2.5, 20, true, 3.375, 3.7269908169872377, 6.5, 0.75, 0.0875, 8,
         1.30847625},
        {"前加工用歯形", "プリグラインディング歯形", 2.005, 20, true, 2.70675, 3.1895466352237642, 5.213, 0.6015, 0,
         8, 0.556187},
        // No stock row: 1.99 < 1.995 < 2 for the shaving table, nothing above 10 for either.
        {"前加工用歯形", "プリシェービング歯形", 1.995, 20, true, 1.35 * 1.995, (PI / 2 + 0.02) * 1.995, 2.6 * 1.995,
         0.3 * 1.995, 0, 5, 0.2974 * 1.995},
        {"前加工用歯形", "プリグラインディング歯形", 11, 14.5, true, 1.35 * 11, (PI / 2 + 0.02) * 11, 2.6 * 11, 0.3 * 11,
         0, 6, 0.2849 * 11},
        {"仕上げ用歯形", "標準低歯（スタブ）歯形", 2, 20, false, 2, 3.14159265358979, 4, 0.6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.module));
        enter({{"C6", Variant(c.module)}, {"C7", Variant(c.pressureAngle)}});
        openWith("openHobProfileForm", "HobProfileForm", [&](standin::Form& f) {
            EXPECT_EQ(caption(f, "Label_mn"), toText(Variant(c.module)));
            control(f, "ComboBox1").type(c.category);
            control(f, "ComboBox2").type(c.type);
            EXPECT_EQ(caption(f, "Label_hk"), doubleToText(vbRound(c.addendum, 3)));
            if (c.protuberance) control(f, "CheckBox2").click();
            control(f, "CommandButton1").click();
        });
        EXPECT_DOUBLE_EQ(number("C19"), c.addendum);
        EXPECT_DOUBLE_EQ(number("C20"), c.thickness);
        EXPECT_DOUBLE_EQ(number("C21"), c.depth);
        EXPECT_DOUBLE_EQ(number("C22"), c.tip);
        EXPECT_EQ(toText(cell("wsGearInput", "C23")), "なし");
        EXPECT_EQ(number("C24"), 0);
        EXPECT_EQ(number("C25"), 0);
        EXPECT_EQ(toText(cell("wsGearInput", "C26")), c.protuberance ? "あり" : "なし");
        EXPECT_DOUBLE_EQ(number("C27"), c.amount);
        EXPECT_DOUBLE_EQ(number("C28"), c.angle);
        EXPECT_NEAR(number("C29"), c.height, 1e-12);
        EXPECT_EQ(form("HobProfileForm"), nullptr) << "closing the dialog unloads it";
    }
}

// A stub tooth at a pressure angle other than 20 stores the stub values and leaves the
// dialog as it stood: the labels of the type before, the chamfer box shown, no protuberance.
TEST_F(Forms, AStubToothAtAnotherPressureAngle) {
    enter({{"C6", Variant(2.0)}, {"C7", Variant(14.5)}});
    openWith("openHobProfileForm", "HobProfileForm", [&](standin::Form& f) {
        control(f, "ComboBox1").type("仕上げ用歯形");
        control(f, "ComboBox2").type("標準歯形");
        EXPECT_EQ(caption(f, "Label_r"), "0.666");
        control(f, "ComboBox2").type("標準低歯（スタブ）歯形");
        EXPECT_EQ(caption(f, "Label_hk"), "2.5");
        EXPECT_EQ(caption(f, "Label_r"), "0.666");
        EXPECT_TRUE(f.Controls("CheckBox1")->Visible());
        EXPECT_FALSE(f.Controls("CheckBox2")->Visible());
        control(f, "CommandButton1").click();
    });
    EXPECT_DOUBLE_EQ(number("C19"), 2);
    EXPECT_DOUBLE_EQ(number("C20"), 3.14159265358979);
    EXPECT_DOUBLE_EQ(number("C21"), 4);
    EXPECT_DOUBLE_EQ(number("C22"), 0.6);
    EXPECT_EQ(toText(cell("wsGearInput", "C26")), "なし");
    EXPECT_EQ(number("C27"), 0);
}

TEST_F(Forms, StockStepTables) {
    struct Case {
        double module;
        Variant shaving, grinding;
    } cases[] = {{1.995, Variant(), Variant(0.2)}, {2.005, Variant(0.05), Variant()}, {3, Variant(0.06), Variant(0.25)},
                 {11, Variant(), Variant()},        {0.5, Variant(), Variant()}};
    enter({{"C6", Variant(2.0)}, {"C7", Variant(20.0)}});
    openWith("openHobProfileForm", "HobProfileForm", [&](standin::Form& f) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.module);
            Variant formObject(static_cast<Object*>(&f)), m(c.module);
            EXPECT_TRUE(sameValue(lib->call("ShavingStockByModule", {formObject, m}), c.shaving));
            EXPECT_TRUE(sameValue(lib->call("GrindingStockByModule", {formObject, m}), c.grinding));
        }
    });
}

// A category change refills the types and takes the protuberance back; the chamfer box
// only shows its message, the apply writes no chamfer.
TEST_F(Forms, ACategoryChangeTakesTheProtuberanceBackAndTheChamferIsNeverWritten) {
    enter({{"C6", Variant(3.0)}, {"C7", Variant(20.0)}});
    openWith("openHobProfileForm", "HobProfileForm", [&](standin::Form& f) {
        control(f, "ComboBox1").type("前加工用歯形");
        control(f, "ComboBox2").type("プリシェービング歯形");
        control(f, "CheckBox2").click();
        EXPECT_EQ(caption(f, "Label_prochu"), "あり");
        control(f, "ComboBox1").type("仕上げ用歯形");
        EXPECT_EQ(f.Controls("ComboBox2")->ListCount(), 3);
        EXPECT_FALSE(f.Controls("CheckBox1")->Visible());
        EXPECT_FALSE(f.Controls("CheckBox2")->Visible());
        EXPECT_FALSE(toBool(f.Controls("CheckBox2")->Value()));
        EXPECT_EQ(caption(f, "Label_prochu"), "なし");
        EXPECT_EQ(caption(f, "Label_p_h"), "0");
        control(f, "ComboBox2").type("標準歯形");
        control(f, "CheckBox1").click();
        EXPECT_EQ(caption(f, "Label_chamfer"), "あり");
        control(f, "CommandButton1").click();
    });
    EXPECT_EQ(messages().front(), "面取りは、まだ設定出来ていません");
    EXPECT_EQ(toText(cell("wsGearInput", "C23")), "なし");
    EXPECT_EQ(number("C24"), 0);
    EXPECT_EQ(number("C25"), 0);
    EXPECT_EQ(toText(cell("wsGearInput", "C26")), "なし");
    EXPECT_EQ(number("C27"), 0);
}

// The stock dialog on a helical gear whose measure is a span over whole k teeth.
class StockAllowance : public Forms {
protected:
    void SetUp() override {
        Forms::SetUp();
        enter({{"C5", Variant(30.0)}, {"C6", Variant(3.0)}, {"C7", Variant(20.0)}, {"C8", Variant(15.0)},
               {"C10", Variant(1.0)}, {"C11", Variant(32.8)}, {"C12", Variant(4.0)}});
    }
    void kind(const char* k) { enter("C9", Variant(k)); }
    // Types the stock (normal or transverse) and confirms.
    void confirmStock(const std::string& stock, bool normal) {
        openWith("openStockAllowanceForm", "StockAllowanceForm", [&](standin::Form& f) {
            control(f, normal ? "OptionButton1" : "OptionButton2").click();
            control(f, "TextBox1").type(stock);
            control(f, "CommandButton1").click();
        });
    }
    double sinAlphaN() { return std::sin(20 * PI / 180); }
    double cosBaseHelix() {
        const double at = std::atan(std::tan(20 * PI / 180) / std::cos(15 * PI / 180));
        return std::cos(std::atan(std::cos(at) * std::tan(15 * PI / 180)));
    }
};

// Over whole k teeth the span grows by twice the normal stock: W = ... + 2 x mn sin an.
TEST_F(StockAllowance, TheSpanAtCuttingCarriesTwiceTheNormalStock) {
    kind("ﾏﾀｷﾞ歯厚");
    confirmStock("0.05", true);
    EXPECT_NEAR(number("C10") - 32.8, 2 * 0.05, 1e-9);
    confirmStock("0.05", false);
    EXPECT_NEAR(number("C10") - 32.8, 2 * 0.05 * cosBaseHelix(), 1e-9) << "a transverse stock, normal = cos(beta_b) times";
    confirmStock("0", true);
    EXPECT_NEAR(number("C10"), 32.8, 1e-9);
    confirmStock("-0.05", true);
    EXPECT_LT(number("C10"), 32.8);
}

// On a profile-shift measure the change of the coefficient is the normal stock over
// mn sin(an); the reverse direction shows both stocks.
TEST_F(StockAllowance, TheShiftChangeAndTheStocksBack) {
    kind("歯直転位係数");
    enter("C11", Variant(0.2));
    confirmStock("0.06", true);
    EXPECT_NEAR((number("C10") - 0.2) * 3 * sinAlphaN(), 0.06, 1e-12);
    openWith("openStockAllowanceForm", "StockAllowanceForm", [&](standin::Form& f) {
        control(f, "TextBox2").type(toText(Variant(0.2 + 0.06 / (3 * sinAlphaN()))));
        EXPECT_EQ(caption(f, "Label7"), "0.0600");
        EXPECT_EQ(caption(f, "Label8"), vbFormat(Variant(0.06 / cosBaseHelix()), "0.0000"));
        control(f, "TextBox2").type("abc");
        EXPECT_EQ(caption(f, "Label7"), "");
    });
}

// The confirm takes the stock, never a typed cutting size; without a stock it asks for one.
TEST_F(StockAllowance, ConfirmTakesTheStockNotATypedCuttingSize) {
    kind("歯直転位係数");
    enter("C11", Variant(0.2));
    openWith("openStockAllowanceForm", "StockAllowanceForm", [&](standin::Form& f) {
        control(f, "OptionButton1").click();
        control(f, "TextBox1").type("0");
        control(f, "TextBox2").type("0.9");
        control(f, "CommandButton1").click();
    });
    EXPECT_NEAR(number("C10"), 0.2, 1e-12);
    enter("C10", Variant(0.5));
    openWith("openStockAllowanceForm", "StockAllowanceForm",
             [&](standin::Form& f) { control(f, "CommandButton1").click(); });
    EXPECT_EQ(messages().back(), "取り代の値を入力してください");
    EXPECT_EQ(number("C10"), 0.5);
}

// A kind the dialog does not convert: C10 keeps its value, no stock is shown for a size.
TEST_F(StockAllowance, AKindWithoutConversionLeavesC10) {
    kind("ﾋﾟｯﾁ円上円弧歯厚");
    enter("C11", Variant(4.8));
    confirmStock("0.05", true);
    EXPECT_EQ(number("C10"), 1);
    openWith("openStockAllowanceForm", "StockAllowanceForm", [&](standin::Form& f) {
        control(f, "TextBox2").type("4.9");
        EXPECT_EQ(caption(f, "Label7"), "");
        EXPECT_EQ(caption(f, "Label8"), "");
    });
}

}  // namespace
}  // namespace hxk::test
