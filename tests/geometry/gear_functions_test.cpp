// The gear worksheet functions: worked values, the inverse pairs, the text selectors, the
// kinds of their results, and the errors that become #VALUE! in a cell.
#include <gtest/gtest.h>

#include <functional>

#include "geometry/gear_functions.h"
#include "geometry/involute_gear.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"
#include "tests/geometry/gear_test_support.h"

namespace hxk::geometry {
namespace {

using test::matchesPrinted;

// Every function is called with lvalues, as its export passes them.
struct Case {
    const char* what;
    std::function<Variant()> call;
    const char* printed;  // the worked value at its printed precision
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }

class GearFunctionValues : public testing::TestWithParam<Case> {};

TEST_P(GearFunctionValues, MatchAtPrintedPrecision) {
    const Case& c = GetParam();
    Variant v = c.call();
    ASSERT_EQ(v.kind(), VarType::Double) << describe(v);
    EXPECT_TRUE(matchesPrinted(v.doubleValue(), c.printed));
}

// The spur gear z = 20, mn = 2, an = 20, beta = 0, xn = 0.2, and its odd twin.
Variant spur(Variant (*f)(double&, double&, double&, double&, double&, double&), double z, double last,
             double xnOrM) {
    double mn = 2, an = 20, b = 0;
    return f(z, mn, an, b, last, xnOrM);
}

INSTANTIATE_TEST_SUITE_P(
    Spur, GearFunctionValues,
    testing::Values(
        Case{"base diameter", [] { double z = 20, mn = 2, an = 20, b = 0; return baseDiameterOf(z, mn, an, b); },
             "37.58770483143634"},
        Case{"span over 3", [] { double z = 20, mn = 2, an = 20, b = 0, xn = 0.2; std::int16_t k = 3;
                                 return spanMeasurement(z, mn, an, b, k, xn); },
             "15.594494866628128"},
        Case{"over balls", [] { return spur(overBallFromShift, 20, 3.5, 0.2); }, "45.55849538071059"},
        Case{"ball contact", [] { double z = 20, mn = 2, an = 20, b = 0, M = 45.55849538071059, dp = 3.5;
                                  return ballContactDiameterOf(z, mn, an, b, M, dp); },
             "40.60881904642035"},
        Case{"span teeth count", [] { double z = 20, an = 20, b = 0, xn = 0.2; return spanTeethCount(z, an, b, xn); },
             "3.04638215181638"},
        Case{"normal arc thickness", [] { double z = 20, mn = 2, an = 20, b = 0, xn = 0.2;
                                          return normalArcToothThickness(z, mn, an, b, xn); },
             "3.4327688410027513"},
        Case{"arc thickness on d", [] { double z = 20, mn = 2, an = 20, b = 0, xn = 0.2, dy = 40;
                                        return arcToothThicknessAt(z, mn, an, b, xn, dy); },
             "3.4327688410027513"},
        Case{"odd over balls", [] { return spur(overBallFromShift, 21, 3.5, 0.2); }, "47.44626349482844"},
        Case{"odd to diametral", [] { double z = 21, M = 47.44626349482844, dp = 3.5; return diametralOverBall(z, M, dp); },
             "47.56949072902891"},
        Case{"odd to measured", [] { double z = 21, M = 47.56949072902891, dp = 3.5; return measuredOverBall(z, M, dp); },
             "47.44626349482844"},
        Case{"even diametral unchanged", [] { double z = 20, M = 47.5, dp = 3.5; return diametralOverBall(z, M, dp); },
             "47.5000000000000000"},
        Case{"even measured unchanged", [] { double z = 20, M = 47.5, dp = 3.5; return measuredOverBall(z, M, dp); },
             "47.5000000000000000"}));

INSTANTIATE_TEST_SUITE_P(
    Helical, GearFunctionValues,
    testing::Values(
        Case{"base diameter", [] { double z = 30, mn = 3, an = 20, b = 20; return baseDiameterOf(z, mn, an, b); },
             "89.31065668241051"},
        Case{"lead", [] { double z = 30, mn = 3, b = 20; return helixLead(z, mn, b); }, "826.686218167728"},
        Case{"left-hand lead", [] { double z = 30, mn = 3, b = -15; return helixLead(z, mn, b); },
             "-1092.4363727216594"},
        Case{"base helix deg drops the sign", [] { double an = 20, b = -15; return baseHelixAngleDeg(an, b); },
             "14.076095421662494"},
        Case{"base helix keeps the sign", [] { double z = 20, mn = 2, an = 20, b = -15; return baseHelixAngleOf(z, mn, an, b); },
             "-0.2456742109329098"},
        Case{"xn from xt", [] { double z = 30, mn = 3, value = 0.1, ball = 0; Variant kind(kTransverseShiftKind);
                                return profileShiftFromInput(z, mn, 20, 20, value, ball, kind); },
             "0.1064177772475912"}));

Variant convert(double an2, const char* selector) {
    double mn = 3, an = 20, b = 20, xn = 0.1, z = 30;
    Variant s(selector);
    return helicalConversion(mn, an, b, an2, s, xn, z);
}

INSTANTIATE_TEST_SUITE_P(
    EquivalentGear, GearFunctionValues,
    testing::Values(
        Case{"same angle mn", [] { return convert(20, "mn"); }, "3.000000000000"},
        Case{"same angle beta", [] { return convert(20, "beta"); }, "20.000000000000"},
        Case{"same angle xn", [] { return convert(20, "xn"); }, "0.100000000000"},
        Case{"14.5 mn", [] { return convert(14.5, "mn"); }, "2.911826404138878"},
        Case{"14.5 beta", [] { return convert(14.5, "beta"); }, "19.38825418907553"},
        Case{"14.5 xn", [] { return convert(14.5, "xn"); }, "0.7913962685044508"}));

Variant tip(const char* flag, double c) {
    Variant f(flag), h(2.5);
    double s = PI, alpha = 20;
    return fullRoundTipRadius(f, h, s, alpha, c);
}
Variant pointed(const char* flag, double hc, double a2) {
    Variant f(flag);
    double m = 2, a1 = 20, h = 2.5, t = 3;
    return pointedSpaceHeight(f, m, a1, h, t, hc, a2);
}

INSTANTIATE_TEST_SUITE_P(
    RackTooth, GearFunctionValues,
    testing::Values(
        Case{"full round tip", [] { return tip("なし", 0.1); }, "0.9438212316581238"},
        Case{"full round tip with strips", [] { return tip("あり", 0.1); }, "1.0958015681161977"},
        Case{"full round tip, other flag", [] { return tip("有り", 0.1); }, "0.0000000000000000"},
        Case{"pointed space", [] { return pointed("なし", 99, 99); }, "7.010238747680547"},
        Case{"pointed space with a second angle", [] { return pointed("あり", 3, 45); }, "4.459607536456692"}));

TEST(GearFunctions, InversePairsReturnTheirArgument) {
    double z = 20, mn = 2, an = 20, b = 0, xn = 0.2, dp = 3.5;
    std::int16_t k = 3;
    double W = toDouble(spanMeasurement(z, mn, an, b, k, xn)), kd = 3;
    EXPECT_NEAR(toDouble(shiftFromSpanMeasurement(z, mn, an, b, W, kd)), 0.2, 1e-12);
    for (double teeth : {20.0, 21.0}) {
        double M = toDouble(overBallFromShift(teeth, mn, an, b, dp, xn));
        EXPECT_NEAR(toDouble(shiftFromOverBall(teeth, mn, an, b, M, dp)), 0.2, 1e-12) << teeth;
    }
    double zh = 30, mnh = 3, bh = 15;
    double s = toDouble(normalArcToothThickness(zh, mnh, an, bh, xn));
    EXPECT_NEAR(toDouble(shiftFromArcThickness(zh, mnh, an, bh, s)), 0.2, 1e-12);
    double x = 0.13;
    double r = toDouble(radialFromShiftOf(mnh, an, bh, x));
    EXPECT_NEAR(toDouble(profileShiftFromRadialOf(mnh, an, bh, r)), 0.13, 1e-14);
    EXPECT_EQ(toDouble(radialFromShiftNormalOf(mnh, an, x)), mnh * x * std::sin(20 * PI / 180));
}

TEST(GearFunctions, AgreeWithTheGearModel) {
    // The same gear through the model and through the functions: the same quantities.
    double z = 31, mn = 3, an = 20, b = 15, xn = 0.2, dp = 5.5;
    Ref<InvoluteGear> g = test::makeGear({z, mn, an, b, kNormalShiftKind, xn});
    EXPECT_NEAR(toDouble(baseDiameterOf(z, mn, an, b)), g->BaseDiameter(), 1e-12);
    EXPECT_NEAR(toDouble(baseHelixAngleOf(z, mn, an, b)), g->BaseHelixAngle(), 1e-15);
    EXPECT_NEAR(toDouble(transversePressureAngle(an, b)), g->TransversePressureAngle(), 0);
    EXPECT_NEAR(toDouble(baseThicknessAngle(z, an, b, xn)), g->baseHalfToothAngle(), 1e-15);
    EXPECT_NEAR(toDouble(spanTeethCount(z, an, b, xn)), g->IdealSpanTeethCount(), 1e-14);
    double M = toDouble(overBallFromShift(z, mn, an, b, dp, xn));
    EXPECT_NEAR(M, toDouble(g->OverBallDistance(dp)), 1e-9);
    EXPECT_NEAR(toDouble(ballContactDiameterOf(z, mn, an, b, M, dp)), toDouble(g->ballContactDiameter(dp)), 1e-8);
    double lead = toDouble(helixLead(z, mn, b));
    EXPECT_NEAR(lead, g->Lead(), 1e-9);
    double w = 1, e = 0;
    Variant hand("LH");
    EXPECT_NEAR(toDouble(modifiedHelixLead(z, mn, b, w, e, hand)), lead, 1e-9);
}

TEST(GearFunctions, ProfileShiftFromEachMeasureKind) {
    double z = 20, mn = 2, value = 0.2, ball = 3.5;
    Variant normal(kNormalShiftKind), arc(kArcThicknessKind), none(""), lower("obd");
    EXPECT_EQ(toDouble(profileShiftFromInput(z, mn, 20, 0, value, ball, normal)), 0.2);
    EXPECT_TRUE(profileShiftFromInput(z, mn, 20, 0, value, ball, arc).isEmpty());
    EXPECT_TRUE(profileShiftFromInput(z, mn, 20, 0, value, ball, none).isEmpty());
    EXPECT_TRUE(profileShiftFromInput(z, mn, 20, 0, value, ball, lower).isEmpty());
    double M = 45.55849538071059, dp = 3.5, W = 15.594494866628128, k = 3;
    Variant obd(kOverBallKind), spanKind(kSpanKind);
    EXPECT_NEAR(toDouble(profileShiftFromInput(z, mn, 20, 0, M, dp, obd)), 0.2, 1e-12);
    EXPECT_NEAR(toDouble(profileShiftFromInput(z, mn, 20, 0, W, k, spanKind)), 0.2, 1e-12);
}

// A measure over balls or teeth on a gear that does not exist yet (a cell typed before the
// others) gives #VALUE!, without raising on the way; the shift kinds need no gear.
TEST(GearFunctions, AMeasureWithoutItsGearGivesTheErrorValue) {
    const struct {
        double z, mn, an, value, aid;
        const char* kind;
    } cases[] = {
        {20, 2, 20, 45.558, 0, kOverBallKind},    {20, 2, 20, 45.558, -3.5, kOverBallKind},
        {20, 2, 20, 0, 3.5, kOverBallKind},       {20, 2, 20, 45.558, 1e9, kOverBallKind},
        {0, 2, 20, 45.558, 3.5, kOverBallKind},   {20, 0, 20, 45.558, 3.5, kOverBallKind},
        {20, 2, 0, 45.558, 3.5, kOverBallKind},   {20, 1e308, 20, 45.558, 3.5, kOverBallKind},
        {20, 2, 20, 15.59, 2.5, kSpanKind},       {20, 2, 20, 15.59, 0, kSpanKind},
        {20, 2, 20, 15.59, 20, kSpanKind},        {20, 2, 20, -50, 3, kSpanKind},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " z " << c.z << " mn " << c.mn << " an " << c.an << " value "
                                        << c.value << " aid " << c.aid);
        double z = c.z, mn = c.mn, value = c.value, aid = c.aid;
        Variant kind(c.kind);
        Variant shift;
        ASSERT_NO_THROW(shift = profileShiftFromInput(z, mn, c.an, 0, value, aid, kind));
        ASSERT_TRUE(shift.isError());
        EXPECT_EQ(shift.errorCode(), kErrorValue);
    }
    double z = 0, mn = 0, value = 0.2, ball = 0;
    Variant normal(kNormalShiftKind);
    EXPECT_EQ(toDouble(profileShiftFromInput(z, mn, 20, 0, value, ball, normal)), 0.2);
}

TEST(GearFunctions, SelectorsOutsideTheirListsGiveEmpty) {
    EXPECT_TRUE(convert(14.5, "Beta").isEmpty());
    EXPECT_TRUE(pointed("有り", 3, 45).isEmpty());
}

TEST(GearFunctions, LeadsAndTheirSigns) {
    double z = 30, mn = 3, zero = 0;
    Variant spurLead = helixLead(z, mn, zero);
    EXPECT_EQ(spurLead.kind(), VarType::Integer);
    EXPECT_EQ(toDouble(spurLead), 0.0);
    double b = 20, w = 10, e = 0.5;
    Variant rh("RH"), lh("LH");
    double right = toDouble(modifiedHelixLead(z, mn, b, w, e, rh));
    double left = toDouble(modifiedHelixLead(z, mn, b, w, e, lh));
    EXPECT_EQ(right, -left);
    // The helix whose tangent of the helix angle is tan b + e / w on the reference radius.
    double r = z * mn / std::cos(b * PI / 180) / 2;
    EXPECT_NEAR(left, 2 * PI * r / (std::tan(b * PI / 180) + e / w), 1e-9);
    EXPECT_EQ(toDouble(modifiedHelixLead(z, mn, zero, w, zero, rh)), 0.0);
}

TEST(GearFunctions, LeadRotationDifference) {
    double zero = 0, p = 800, q = -1200, r = 25;
    Variant none = leadRotationDifference(zero, zero, r);
    EXPECT_EQ(none.kind(), VarType::Integer);
    EXPECT_EQ(toDouble(none), 0.0);
    EXPECT_DOUBLE_EQ(toDouble(leadRotationDifference(p, zero, r)), 180 * r / p);
    EXPECT_DOUBLE_EQ(toDouble(leadRotationDifference(zero, q, r)), -180 * r / q);
    EXPECT_DOUBLE_EQ(toDouble(leadRotationDifference(p, q, r)), 180 * (r / p - r / q));
}

TEST(GearFunctions, FullRoundTipRadiusPassesNotApplicableThrough) {
    Variant na("N/A"), text("x");
    double s = PI, alpha = 20, c = 0.1;
    for (const char* flag : {"なし", "あり", "?"}) {
        Variant f(flag);
        Variant r = fullRoundTipRadius(f, na, s, alpha, c);
        EXPECT_TRUE(r.isString() && r.stringValue() == "N/A") << flag;
    }
    Variant f("なし");
    EXPECT_THROW(fullRoundTipRadius(f, text, s, alpha, c), RuntimeError);
    // A tip radius R between flanks at alpha leaves the tip width 2 R tan((90 - alpha) / 2).
    Variant h(2.5);
    double R = toDouble(fullRoundTipRadius(f, h, s, alpha, c));
    EXPECT_NEAR(2 * R * std::tan((90 - alpha) / 2 * PI / 180), PI - 5 * std::tan(alpha * PI / 180), 1e-14);
}

TEST(GearFunctions, RackToothHeightsMeetWhereTheLinesCross) {
    // Heights from the tip. The flank line through the pointed height H and the line at a2
    // through y0, both on the centre line, run x = (H - y) tan a1 and x = (y0 - y) tan a2:
    // at the returned height both give the same x.
    double m = 2, a1 = 20, h = 2.5, t = 3, y0 = 5, a2 = 40;
    double y = toDouble(flankChamferIntersectionHeight(m, a1, h, t, y0, a2));
    Variant none("なし");
    double hc = 0, unused = 0;
    double H = toDouble(pointedSpaceHeight(none, m, a1, h, t, hc, unused));
    double t1 = std::tan(a1 * PI / 180), t2 = std::tan(a2 * PI / 180);
    double x1 = (H - y) * t1, x2 = (y0 - y) * t2;
    EXPECT_NEAR(x1, x2, 1e-12);
    double alpha = 30, R = 1.5, L = 4, delta = 12;
    double T = toDouble(sineRuleHeight(alpha, unused, L, delta));
    EXPECT_NEAR(T, L * std::cos((alpha - delta) * PI / 180) / std::sin(delta * PI / 180), 1e-12);
    EXPECT_NEAR(toDouble(sineRuleHeightWithTip(alpha, R, L, delta)), toDouble(tipArcHeightOf(alpha, R)) + T, 1e-15);
    EXPECT_EQ(toDouble(tipArcHeightOf(alpha, R)), R - R * std::sin(alpha * PI / 180));
}

TEST(GearFunctions, ErrorsThatACellShowsAsValueError) {
    struct ErrorCase { const char* what; std::function<Variant()> call; std::int32_t error; } cases[] = {
        {"no teeth, arc thickness", [] { double z = 0, mn = 2, an = 20, b = 0, xn = 0.2;
                                         return normalArcToothThickness(z, mn, an, b, xn); }, kErrDivisionByZero},
        {"no teeth, base space width", [] { double z = 0, xn = 0.2; return baseThicknessAngle(z, 20, 0, xn); },
         kErrDivisionByZero},
        {"no teeth, over balls", [] { return spur(overBallFromShift, 0, 3.5, 0.2); }, kErrDivisionByZero},
        {"below the base circle", [] { double z = 20, mn = 2, an = 20, b = 0, xn = 0, dy = 30;
                                       return arcToothThicknessAt(z, mn, an, b, xn, dy); }, kErrInvalidCall},
        {"balls inside the base circle", [] { double z = 20, mn = 2, an = 20, b = 0, M = 30, dp = 3.5;
                                              return shiftFromOverBall(z, mn, an, b, M, dp); }, kErrInvalidCall},
        {"no pressure angle", [] { double z = 20, mn = 2, an = 0, b = 0, W = 15, k = 3;
                                   return shiftFromSpanMeasurement(z, mn, an, b, W, k); }, kErrDivisionByZero},
        {"parallel chamfer lines", [] { double m = 2, a = 20, h = 2.5, t = 3, y0 = 5, a2 = 20;
                                        return flankChamferIntersectionHeight(m, a, h, t, y0, a2); }, kErrDivisionByZero},
        {"no sine-rule angle", [] { double a = 30, u = 0, L = 4, d = 0; return sineRuleHeight(a, u, L, d); },
         kErrDivisionByZero},
        {"no helix for the new angle (sin bb > cos an2)", [] { return convert(75, "xn"); }, kErrInvalidCall},
    };
    for (const ErrorCase& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.what;
        }
    }
}

TEST(GearFunctions, SampleHasNoEffectAndDoesNotFail) { EXPECT_NO_THROW(sampleShiftFromOverBall()); }

}  // namespace
}  // namespace hxk::geometry
