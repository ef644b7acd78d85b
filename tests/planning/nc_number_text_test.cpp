// NC number texts and the signed helix lead through their worksheet-function exports.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "tests/planning/planning_workbook.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

// Calls the number-text, sign and helix-lead exports by name with Variant arguments and compares
// what comes back. The one-number functions go through text(), which reads the answer as text.
// lead() takes the hand as a Variant, so that a test can also pass one that is no text. Faults are
// expected as an error value in the result.
class NcNumberText : public PlanningWorkbook {
protected:
    std::string text(const char* name, double x) {
        std::vector<Variant> args{Variant(x)};
        return toText(call(name, args));
    }
    Variant lead(double a, double b, double angle, const Variant& hand) {
        std::vector<Variant> args{Variant(a), Variant(b), Variant(angle), hand};
        return call("signedHelixLead", args);
    }
};

TEST_F(NcNumberText, NumbersKeepOneToThreeDecimals) {
    struct Case {
        double x;
        const char* plain;
        const char* signedText;
    };
    // At least one decimal stays and a fourth is rounded away: 1 gives "1.0", 0.0004 gives "0.0".
    // The sign is that of the input, not of the rounded text, so -0.0004 gives "-0.0".
    const Case cases[] = {
        {1, "1.0", "+1.0"},          {1.5, "1.5", "+1.5"},        {0, "0.0", "+0.0"},
        {12.34, "12.34", "+12.34"},  {12.345, "12.345", "+12.345"}, {120, "120.0", "+120.0"},
        {0.01, "0.01", "+0.01"},     {0.0004, "0.0", "+0.0"},     {-2.5, "-2.5", "-2.5"},
        {-120, "-120.0", "-120.0"},  {100, "100.0", "+100.0"},    {-0.0004, "-0.0", "-0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text("formatNcNumber", c.x), c.plain) << c.x;
        EXPECT_EQ(text("formatSignedNcNumber", c.x), c.signedText) << c.x;
    }
}

TEST_F(NcNumberText, ZeroCountsAsPositive) {
    struct Case {
        double x;
        const char* prefix;
        const char* word;
    };
    for (const Case& c : {Case{0, "", "+"}, Case{2, "", "+"}, Case{-0.001, "-", "-"}, Case{-7, "-", "-"}}) {
        EXPECT_EQ(text("signPrefix", c.x), c.prefix) << c.x;
        EXPECT_EQ(text("signWord", c.x), c.word) << c.x;
    }
}

TEST_F(NcNumberText, HelixLeadCarriesTheSignOfItsHand) {
    // The lead is pi * a * b / sin(angle), here pi * 2 * 10 / 0.5 = 125.664, positive for LH and
    // negative for RH.
    const double expected = 3.14159265358979 * 2 * 10 / 0.5;  // sin 30 degrees
    EXPECT_NEAR(toDouble(lead(2, 10, 30, Variant("LH"))), 125.664, 0.001);
    EXPECT_NEAR(toDouble(lead(2, 10, 30, Variant("LH"))), expected, 1e-9);
    EXPECT_NEAR(toDouble(lead(2, 10, 30, Variant("RH"))), -125.664, 0.001);
    // The hand is compared with its case: "rh" is not RH and takes the positive side.
    EXPECT_GT(toDouble(lead(2, 10, 30, Variant("rh"))), 0);
    EXPECT_LT(toDouble(lead(2, 10, -30, Variant("LH"))), 0);
    // At angle 0 the sine would be a zero divisor, so the answer is a text and not a number.
    for (const char* hand : {"LH", "RH", ""}) EXPECT_EQ(toText(lead(2, 10, 0, Variant(hand))), "∞");
}

TEST_F(NcNumberText, AFaultAnswersValueError) {
    // A hand that is no text cannot be compared: the function answers #VALUE!.
    const Variant result = lead(2, 10, 30, Variant(Array::dynamic(VarType::Variant, {{1, 2}})));
    ASSERT_TRUE(result.isError());
    EXPECT_EQ(result.errorCode(), kErrorValue);
}

// A lead that no Double holds (a module typed far beyond any gear) answers #VALUE! quietly,
// as the gear sheet's other cells do for a gear that does not exist.
TEST_F(NcNumberText, ALeadBeyondTheDoubleRangeAnswersValueErrorWithoutATrap) {
    TrappedErrors trapped(*lib);
    // The first two overflow in the product, as 1e308 * 30 is past the largest Double, about
    // 1.8e308. The third has a sine so near 0 that the quotient overflows.
    for (const auto& [a, b, angle] : {std::tuple{1e308, 30.0, 15.0}, std::tuple{2.0, 1e308, 15.0},
                                      std::tuple{2.0, 30.0, 1e-320}}) {
        SCOPED_TRACE(testing::Message() << a << " " << b << " " << angle);
        const Variant result = lead(a, b, angle, Variant("RH"));
        ASSERT_TRUE(result.isError());
        EXPECT_EQ(result.errorCode(), kErrorValue);
        EXPECT_EQ(trapped.take(), 0);
    }
    // An ordinary lead must still come out right after the overflowing ones.
    EXPECT_NEAR(toDouble(lead(2, 30, 15, Variant("LH"))), 3.14159265358979 * 60 / std::sin(15 * 3.14159265358979 / 180),
                1e-9);
}

}  // namespace
}  // namespace hxk::test
