// The formula functions: quadratic roots, line and segment crossings, line-circle angles,
// chamfers on helical flanks and NC block words, with their worked values and the texts
// that select their cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "geometry/formula_functions.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"
#include "tests/geometry/gear_test_support.h"
#include "tests/support/recording_services.h"

namespace hxk::geometry {
namespace {

using test::matchesPrinted;

Variant root(double a, double b, double c, const char* sign) {
    Variant s(sign);
    return quadraticRoot(a, b, c, s);
}

TEST(QuadraticRoot, RootsBySignText) {
    EXPECT_EQ(toDouble(root(1, -3, 2, "plus")), 2.0);
    EXPECT_EQ(toDouble(root(1, -3, 2, "minus")), 1.0);
    EXPECT_TRUE(root(1, -3, 2, "Plus").isEmpty());
    EXPECT_THROW(root(1, 0, 1, "plus"), RuntimeError);   // no real root
    EXPECT_THROW(root(0, 2, 1, "minus"), RuntimeError);  // not a quadratic
    // Each root satisfies its equation.
    struct { double a, b, c; } equations[] = {{0.5, 1.5, -4}, {2, -7, 3}, {-3, 1.5, 4}};
    for (const auto& e : equations) {
        double x = toDouble(root(e.a, e.b, e.c, "plus")), y = toDouble(root(e.a, e.b, e.c, "minus"));
        EXPECT_NEAR(e.a * x * x + e.b * x + e.c, 0, 1e-12);
        EXPECT_NEAR(e.a * y * y + e.b * y + e.c, 0, 1e-12);
        EXPECT_NE(x, y);
    }
}

// segmentIntersection takes each point y first.
Variant crossing(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, const char* mode) {
    Variant m(mode);
    return segmentIntersection(y1, x1, y2, x2, y3, x3, y4, x4, m);
}

TEST(SegmentIntersection, LinesAndSegments) {
    struct Case {
        const char* what;
        double p[8];  // x1 y1 x2 y2 x3 y3 x4 y4
        double X, Y, onX, onY;
    } cases[] = {
        {"crossing diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, 1, 1, 1, 1},
        {"second segment beyond the crossing", {0, 0, 2, 2, 3, -1, 5, -3}, 1, 1, kNoIntersection, kNoIntersection},
        {"both vertical", {1, 0, 1, 5, 3, 0, 3, 5}, kNoIntersection, kNoIntersection, kNoIntersection, kNoIntersection},
        {"first vertical", {1, -5, 1, 5, 0, 0, 2, 4}, 1, 2, 1, 2},
        {"second vertical", {0, 0, 2, 4, 1, 5, 1, 9}, 1, 2, kNoIntersection, kNoIntersection},
        {"touching at an end", {0, 0, 1, 1, 1, 1, 2, 0}, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const double* p = c.p;
        auto at = [&](const char* mode) { return toDouble(crossing(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], mode)); };
        EXPECT_NEAR(at("X"), c.X, 1e-12) << c.what;
        EXPECT_NEAR(at("Y"), c.Y, 1e-12) << c.what;
        EXPECT_NEAR(at("onX"), c.onX, 1e-12) << c.what;
        EXPECT_NEAR(at("onY"), c.onY, 1e-12) << c.what;
        EXPECT_TRUE(crossing(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], "x").isEmpty()) << c.what;
    }
    EXPECT_THROW(crossing(0, 0, 1, 1, 0, 1, 1, 2, "X"), RuntimeError);  // parallel
}

double angleOf(double r, double x1, double y1, double x2, double y2) {
    Variant a(x1), b(y1), c(x2), d(y2);
    return toDouble(lineCircleAngle(r, a, b, c, d));
}

TEST(LineCircleAngle, WorkedValuesAndThePointOnTheCircle) {
    EXPECT_TRUE(matchesPrinted(angleOf(10, -20, 5, 20, 5), "-1.0471975512"));
    EXPECT_TRUE(matchesPrinted(angleOf(10, 0, 0, 10, 10), "0.7853981634"));
    // The point at that angle on the line lies on the circle.
    double r = 7, x1 = -9, y1 = 2, x2 = 6, y2 = 5;
    double a = angleOf(r, x1, y1, x2, y2), k = (y1 - y2) / (x1 - x2), c = y1 - k * x1;
    double x = c * std::tan(a) / (1 - k * std::tan(a)), y = k * x + c;  // x / y = tan a on the line
    EXPECT_NEAR(std::hypot(x, y), r, 1e-12);
    // Texts that read as numbers are numbers; a vertical line has no slope.
    double ten = 10;
    Variant tx1("-20"), ty1("5"), tx2("20"), ty2(5.0);
    EXPECT_DOUBLE_EQ(toDouble(lineCircleAngle(ten, tx1, ty1, tx2, ty2)), angleOf(10, -20, 5, 20, 5));
    EXPECT_THROW(angleOf(10, 3, 0, 3, 5), RuntimeError);
}

Variant measure(double beta, double d, double w, double h, const char* side, const char* quantity) {
    double z = 30, mn = 3;
    Variant s(side), q(quantity);
    return flankChamferMeasure(z, mn, beta, d, w, h, s, q);
}
Variant sideValue(double beta, double psi, double w, const char* side) {
    double z = 30, mn = 3, d = 90;
    Variant s(side);
    return flankSideChamferValue(z, mn, beta, d, psi, w, s);
}
Variant sideLength(double beta, double psi, double w, const char* side) {
    double z = 30, mn = 3, d = 90;
    Variant s(side);
    return flankSideChamferLength(z, mn, beta, d, psi, w, s);
}

TEST(FlankChamfer, SpurGearIsTheSameOnEverySide) {
    for (const char* side : {"左歯面（鋭角）", "右歯面（鋭角）", "左歯面（鈍角）", "右歯面（鈍角）"}) {
        EXPECT_TRUE(matchesPrinted(toDouble(measure(0, 90, 0.5, 0.5, side, "面取量")), "0.7071067812")) << side;
        EXPECT_TRUE(matchesPrinted(toDouble(measure(0, 90, 0.5, 0.5, side, "角度")), "45.0000000000")) << side;
    }
    for (const char* side : {"鋭角", "鈍角", "左歯面", "右歯面", "左歯面（鈍角）"}) {
        EXPECT_TRUE(matchesPrinted(toDouble(sideValue(0, 45, 0.5, side)), "0.5000000000")) << side;
        EXPECT_TRUE(matchesPrinted(toDouble(sideLength(0, 45, 0.5, side)), "0.7071067812")) << side;
    }
}

TEST(FlankChamfer, HelicalGearWorkedValues) {
    struct Case { const char* what; std::function<Variant()> call; const char* printed; } cases[] = {
        {"acute size", [] { return measure(20, 90, 0.5, 0.5, "左歯面（鋭角）", "面取量"); }, "0.5985268356"},
        {"acute angle", [] { return measure(20, 90, 0.5, 0.5, "右歯面（鋭角）", "角度"); }, "33.3441109826"},
        {"obtuse size", [] { return measure(20, 90, 0.5, 0.5, "左歯面（鈍角）", "面取量"); }, "0.8368121153"},
        {"obtuse angle", [] { return measure(20, 90, 0.5, 0.5, "右歯面（鈍角）", "角度"); }, "53.3085360833"},
        {"acute leg", [] { return sideValue(20, 45, 0.5, "鋭角"); }, "0.3725726491"},
        {"obtuse leg", [] { return sideValue(20, 45, 0.5, "鈍角"); }, "0.7599016823"},
        {"acute length", [] { return sideLength(20, 45, 0.5, "左歯面"); }, "0.5268972934"},
        {"obtuse length", [] { return sideLength(20, 45, 0.5, "右歯面（鈍角）"); }, "1.0746632652"},
    };
    for (const Case& c : cases) EXPECT_TRUE(matchesPrinted(toDouble(c.call()), c.printed)) << c.what;
}

TEST(FlankChamfer, LegAndAngleAreInverse) {
    // The leg h that flankSideChamferValue gives makes the chamfer angle psi again.
    for (double beta : {-20.0, 10.0, 20.0}) {
        for (const char* side : {"左歯面（鋭角）", "右歯面（鈍角）"}) {
            double h = toDouble(sideValue(beta, 40, 0.6, side));
            EXPECT_NEAR(toDouble(measure(beta, 90, 0.6, h, side, "角度")), 40, 1e-11) << beta << side;
        }
    }
}

TEST(FlankChamfer, TextsOutsideTheListsAndZeroLeg) {
    EXPECT_TRUE(measure(20, 90, 0.5, 0.5, "左歯面（鋭角）", "size").isEmpty());
    EXPECT_TRUE(sideValue(20, 45, 0.5, "左").isEmpty());
    EXPECT_EQ(toDouble(sideLength(20, 45, 0.5, "左")), 0.0);
    EXPECT_THROW(measure(20, 90, 0.5, 0, "左歯面（鋭角）", "面取量"), RuntimeError);
    // A side outside the four bracketed texts takes no leg across: the chamfer is h long
    // at 0 degrees.
    EXPECT_EQ(toDouble(measure(20, 90, 0.5, 0.4, "鋭角", "面取量")), 0.4);
    EXPECT_EQ(toDouble(measure(20, 90, 0.5, 0.4, "鋭角", "角度")), 0.0);
}

Variant word(const char* block, const char* address, const char* mode) {
    Variant t(block), a(address), m(mode);
    return extractNcWord(t, a, m);
}

void expectText(const Variant& v, const char* text) {
    ASSERT_TRUE(v.isString()) << describe(v);
    EXPECT_EQ(v.stringValue(), text);
}

TEST(ExtractNcWord, WordsOfABlock) {
    struct Case { const char* block; const char* address; const char* mode; const char* text; } cases[] = {
        {"G01 X-12.5 Y3. F500", "X", "value", "-12.5"},
        {"G01 X-12.5 Y3. F500", "X", "string", "-12.5"},
        {"G01 X-12.5 Y3. F500", "Y", "value", "3."},
        {"G00 X10. (X99.) X20.", "X", "value", "20."},  // comments skipped, the last word wins
        {"X", "X", "value", ""},
        {"XY", "X", "value", ""},
        {"X10.", "x", "value", ""},        // the address is case-sensitive
        {"X10.", "XY", "value", ""},       // a longer address never matches
        {"(歯車 X5.) X+.5 Z1", "X", "string", "+.5"},
        {"G01 G90", "G", "G0123", ""},     // the last G word is not 0 to 3
    };
    for (const Case& c : cases) expectText(word(c.block, c.address, c.mode), c.text);
}

TEST(ExtractNcWord, PositioningGCode) {
    hxk::test::RecordingServices services;
    Variant v = word("G90 G01 X5.", "G", "G0123");
    ASSERT_EQ(v.kind(), VarType::Double);
    EXPECT_EQ(v.doubleValue(), 1.0);
    EXPECT_TRUE(services.log.empty());
    v = word("G00 G01 X5.", "G", "G0123");
    EXPECT_EQ(toDouble(v), 1.0);
    ASSERT_EQ(services.log.size(), 1u);
    EXPECT_EQ(services.log[0].prompt, "位置決めのGコードが重複しています");
    EXPECT_EQ(services.log[0].buttons, hxk::rt::kOkOnly);
    EXPECT_EQ(services.log[0].title, "");
}

TEST(ExtractNcWord, ValueModeComparesTheFirstWordOnly) {
    expectText(word("M03 S1200", "S", "1200"), "skip");
    expectText(word("M03 S1200.0", "S", "1200"), "skip");
    EXPECT_TRUE(word("M03 S1200", "S", "1500").isEmpty());
    EXPECT_TRUE(word("S1200 S1500", "S", "1500").isEmpty());
    expectText(word("M03", "S", "1500"), "");
}

TEST(ExtractNcWord, AVeryLongTextIsReadInOnePass) {
    // A cell can hold a text far longer than a block: it must answer, not hang the host.
    std::string block(100000, 'x');
    expectText(word(block.c_str(), "X", "value"), "");
    block += "P12.5";
    expectText(word(block.c_str(), "P", "string"), "12.5");
}

TEST(ExtractNcWord, ValueAndTextForms) {
    Variant t("P891"), a("P");
    expectText(extractNcWordValue(t, a), "891");
    expectText(extractNcWordText(t, a), "891");
    EXPECT_NO_THROW(extractNcWordTest());
}

}  // namespace
}  // namespace hxk::geometry
