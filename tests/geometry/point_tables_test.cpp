// The outline point tables of the gear model: their shapes and bases, the worked points,
// and what the points must be: circles of their radius, flanks on the involute of the
// base circle, mirror images, a ball outline closed about its centre.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/involute_gear.h"
#include "platform/value/errors.h"
#include "shell/program_constants.h"
#include "tests/geometry/gear_test_support.h"

namespace hxk::geometry {
namespace {

using test::kHelical;
using test::makeGear;
using test::matchesPrinted;

struct Point {
    double x, y;
};

Point pointAt(const Array& t, std::int32_t row) {
    std::int32_t c = t.lbound(2);
    return {toDouble(t(row, c)), toDouble(t(row, c + 1))};
}

bool rowIsEmpty(const Array& t, std::int32_t row) {
    std::int32_t c = t.lbound(2);
    return t(row, c).isEmpty() && t(row, c + 1).isEmpty();
}

void expectBounds(const Array& t, std::int32_t firstRow, std::int32_t lastRow, std::int32_t columnBase) {
    ASSERT_EQ(t.dimensions(), 2);
    EXPECT_EQ(t.lbound(1), firstRow);
    EXPECT_EQ(t.ubound(1), lastRow);
    EXPECT_EQ(t.lbound(2), columnBase);
    EXPECT_EQ(t.ubound(2), columnBase + 1);
}

TEST(CirclePoints, ThreeQuartersOfTheCircleOneADegree) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double D = 2;
    Variant v = g->circlePoints(D);
    const Array& t = v.arrayValue();
    expectBounds(t, 0, 270, 0);
    struct { std::int32_t row; double x, y; } worked[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}};
    for (const auto& w : worked) {
        EXPECT_NEAR(pointAt(t, w.row).x, w.x, 1e-14) << w.row;
        EXPECT_NEAR(pointAt(t, w.row).y, w.y, 1e-14) << w.row;
    }
    for (std::int32_t i = 0; i <= 270; ++i) {
        Point p = pointAt(t, i);
        EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-15) << i;
        EXPECT_NEAR(std::atan2(p.y, p.x), std::remainder(i * PI / 180, 2 * PI), 1e-13) << i;
    }
}

TEST(ToothCentreLines, BoundOneToothPitchAboutTheSpace) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double D = 100;
    Variant v = g->toothCentreLines(D);
    const Array& t = v.arrayValue();
    expectBounds(t, 0, 4, 0);
    EXPECT_TRUE(matchesPrinted(pointAt(t, 1).x, "5.2264231634"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 1).y, "49.7260947684"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 4).x, "-5.2264231634"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 4).y, "49.7260947684"));
    for (std::int32_t row : {0, 3}) {
        EXPECT_EQ(pointAt(t, row).x, 0.0);
        EXPECT_EQ(pointAt(t, row).y, 0.0);
    }
    EXPECT_TRUE(rowIsEmpty(t, 2));
    // The two lines are one pitch (360/z degrees) apart and end on the circle.
    double a1 = std::atan2(pointAt(t, 1).x, pointAt(t, 1).y), a4 = std::atan2(pointAt(t, 4).x, pointAt(t, 4).y);
    EXPECT_NEAR(a1 - a4, 2 * PI / 30, 1e-15);
    EXPECT_NEAR(std::hypot(pointAt(t, 1).x, pointAt(t, 1).y), 50, 1e-13);
}

TEST(InvoluteFlankPoints, WorkedTableOfTheHelicalGear) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double D = 100, theta = 3.5584748460;
    Variant v = g->involuteFlankPoints(D, theta);
    const Array& t = v.arrayValue();
    expectBounds(t, 1, 323, 1);  // n = 161 points a flank
    EXPECT_TRUE(matchesPrinted(pointAt(t, 1).x, "1.3535674412"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 1).y, "43.5741571750"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 161).x, "4.0008431442"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 161).y, "49.7731298294"));
    EXPECT_TRUE(matchesPrinted(2 * std::hypot(pointAt(t, 161).x, pointAt(t, 161).y), "99.867"));
    EXPECT_TRUE(rowIsEmpty(t, 162));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 163).x, "-1.3535674412"));
    EXPECT_TRUE(matchesPrinted(pointAt(t, 163).y, "43.5741571750"));
}

TEST(InvoluteFlankPoints, LieOnTheInvoluteOfTheBaseCircle) {
    // A point of an involute at radius r has the pressure angle a with cos a = rb / r and
    // lies at the polar angle inv a = tan a - a beyond the point where the involute leaves
    // the base circle, here half the space width off the y axis.
    struct Case { double z, mn, an, beta, xn, D; } cases[] = {
        {30, 3, 20, 15, 0.2, 100}, {20, 2, 20, 0, 0.0, 44}, {13, 5, 25, -30, 0.5, 90}, {60, 1, 14.5, 8, -0.2, 63}};
    for (const Case& c : cases) {
        Ref<InvoluteGear> g = makeGear({c.z, c.mn, c.an, c.beta, kNormalShiftKind, c.xn});
        double theta = g->baseHalfToothAngleDeg(), D = c.D;
        Variant v = g->involuteFlankPoints(D, theta);
        const Array& t = v.arrayValue();
        std::int32_t n = (t.ubound(1) - 1) / 2;
        double rb = g->BaseDiameter() / 2, halfSpace = theta * PI / 180 / 2;
        ASSERT_GT(n, 10);
        double previousRadius = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            Point p = pointAt(t, i);
            double r = std::hypot(p.x, p.y);
            double a = std::acos(std::min(1.0, rb / r));
            EXPECT_NEAR(std::atan2(p.x, p.y), halfSpace + (std::tan(a) - a), 1e-9) << c.z << " row " << i;
            EXPECT_GT(r, previousRadius - 1e-12);
            previousRadius = r;
            Point q = pointAt(t, n + 1 + i);  // its mirror on the left flank
            EXPECT_EQ(q.x, -p.x);
            EXPECT_EQ(q.y, p.y);
        }
        EXPECT_TRUE(rowIsEmpty(t, n + 1));
        EXPECT_NEAR(std::hypot(pointAt(t, 1).x, pointAt(t, 1).y), rb, 1e-12);
        // The last point lies on the end circle or at most one step of roll inside it.
        double rEnd = std::hypot(pointAt(t, n).x, pointAt(t, n).y);
        double oneStepInside = rb * std::hypot(1.0, std::sqrt(D * D / 4 - rb * rb) / rb - 0.2 * PI / 180);
        EXPECT_LE(rEnd, D / 2 + 1e-12);
        EXPECT_GE(rEnd, oneStepInside - 1e-12);
    }
}

TEST(InvoluteFlankPoints, EndDiameterOnTheBaseCircleGivesOnePointAFlank) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double D = g->BaseDiameter(), theta = 3.5;
    Variant v = g->involuteFlankPoints(D, theta);
    expectBounds(v.arrayValue(), 1, 3, 1);
    EXPECT_TRUE(rowIsEmpty(v.arrayValue(), 2));
}

TEST(InvoluteFlankPoints, AFlankTooLongForTheTableRaisesInsteadOfRunningOn) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double theta = 3.5;
    // At 1e300 the square of the radius is no Double, and the square root refuses it.
    struct Case { double D; int error; } cases[] = {{200 * g->BaseDiameter(), kErrSubscript}, {1e300, kErrInvalidCall}};
    for (Case& c : cases) {
        try {
            g->involuteFlankPoints(c.D, theta);
            ADD_FAILURE() << c.D;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << c.D;
        }
    }
    double D = 170 * g->BaseDiameter();  // about 48700 points a flank still fit
    EXPECT_NO_THROW(g->involuteFlankPoints(D, theta));
}

TEST(ToothProfilePoints, BallOutlinesAboutTheBallCentre) {
    Ref<InvoluteGear> g = makeGear(kHelical);
    double dp = 5.5;
    Variant a = g->toothProfilePointsA(dp), b = g->toothProfilePointsB(dp);
    const Array& ta = a.arrayValue();
    const Array& tb = b.arrayValue();
    expectBounds(ta, 0, 120, 0);
    expectBounds(tb, 0, 120, 0);
    EXPECT_TRUE(matchesPrinted(pointAt(ta, 0).x, "2.75"));
    EXPECT_TRUE(matchesPrinted(pointAt(ta, 0).y, "48.5073135123"));
    EXPECT_TRUE(matchesPrinted(pointAt(ta, 120).x, "2.75"));
    EXPECT_TRUE(matchesPrinted(pointAt(ta, 120).y, "48.5073135123"));
    double centreY = 48.5073135123;
    for (std::int32_t i = 0; i <= 120; ++i) {
        Point p = pointAt(ta, i), q = pointAt(tb, i);
        EXPECT_NEAR(std::hypot(p.x, p.y - centreY), 2.75, 1e-10) << i;
        EXPECT_NEAR(std::hypot(q.x, q.y - centreY), 2.6674273185, 1e-10) << i;
        EXPECT_NEAR(std::atan2(p.y - centreY, p.x), std::remainder(i * 3 * PI / 180, 2 * PI), 1e-9) << i;
    }
}

TEST(ToothProfilePoints, SpurGearOutlinesAreTheSame) {
    Ref<InvoluteGear> g = makeGear({20, 2, 20, 0, kNormalShiftKind, 0.1});
    double dp = 3.5;
    EXPECT_TRUE(sameValue(g->toothProfilePointsA(dp), g->toothProfilePointsB(dp)));
}

}  // namespace
}  // namespace hxk::geometry
