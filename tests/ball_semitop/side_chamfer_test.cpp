// The ball end-mill side chamfer through its exports: the stored start diameter, the step
// limits, the acute and obtuse sides, the ball centre against the chamfer line, the flank
// mirror, the zigzag and the refusals.
#include "tests/ball_semitop/ball_workbook.h"

namespace hxk::test {
namespace {

// The number after @ in a 32-bit stdcall name counts the bytes of its arguments, four for each. It
// has to agree with the calls below: @8 for the two arguments of the input check, @0 for the
// readers called bare.
const char* const kCompute = HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4");
const char* const kClear = HXK_EXPORT_NAME("l8m4ciadlilq9", "_l5ewv2kwe@4");
const char* const kCheckInputs = HXK_EXPORT_NAME("m7r83e2maj", "_l1u183i2qeqapk@8");
const char* const kPoints = HXK_EXPORT_NAME("s3ic6gqp", "_e2lvx989nt4a7@0");
const char* const kReadGear = HXK_EXPORT_NAME("o4m6flv8", "_k1vpvdpy751@0");
const char* const kReadTool = HXK_EXPORT_NAME("f6c2lofak63a", "_m1r3xy5sbd@4");

class SideChamfer : public BallWorkbook {
protected:
    void compute(const char* flank) { call(kCompute, {Variant(flank)}); }
    // Runs the stages one by one instead of the whole request, so a test sees the path array
    // itself. The order matters: gear, input check, tool, then the points. The tool reader gets
    // args[0] as the check left it.
    Variant points(const char* flank = "L") {
        call(kReadGear);
        std::vector<Variant> args = {Variant(static_cast<std::int16_t>(flank[0] == 'L' ? 3 : 4)), Variant(flank)};
        call(kCheckInputs, args);
        std::vector<Variant> column = {args[0]};
        call(kReadTool, column);
        return call(kPoints);
    }
    // Four columns from row 8 to the last filled one: column 2 reads the left flank's B to E,
    // column 6 the right flank's F to I. Index 0 is the C angle, index 3 the height Z.
    std::vector<std::vector<double>> table(std::int32_t column) {
        return readRows("wsChamferBallCoords", 8, column, lastRow("wsChamferBallCoords", column, 8), column + 3);
    }
    // Half the span from the first path diameter (outside diameter + R) to the stored start
    // diameter 62.0001.
    static double halfSpan() { return (66.117 + 1 - 62.0001) / 2; }
};

TEST_F(SideChamfer, TheStartDiameterIsStoredRaisedByATenThousandthAndEndsThePath) {
    const Variant p = points();
    const std::int32_t n = rowsOf(p) - 1;
    const double rb = TestGear().rb();
    // Column 1 holds the ball centre, which lies R cos 45 (R = 1) from the chamfer start, and that
    // start lies the chamfer amount short of the flank point. Undoing both leaves the leg that
    // forms D/2 with the base radius.
    const double s = el(p, n, 1) - std::cos(rad(45)) + el(p, n, 5);  // back to the flank point
    EXPECT_NEAR(2 * std::hypot(s, rb), 62.0001, 1e-9);
    EXPECT_EQ(el(p, n, 5), 0.3);  // the amount at the start diameter
}

struct StepCase {
    // A part step counts as a whole one and n steps give n + 1 rows, so 5.5 makes 6 steps and 7
    // rows. The halves keep each case clear of rounding at a whole number.
    double steps;  // half span / pitch
    int rows;      // 1: refused with the limit row
    const char* message;
};

TEST_F(SideChamfer, SixTo200StepsPass) {
    const std::vector<StepCase> cases = {
        {4.5, 1, "座標数が5以下で少なすぎます。プログラム座標ピッチを見直して下さい\r\n計算を中止します。"},
        {5.5, 7, nullptr},
        {199.5, 201, nullptr},
        {200.5, 1, "座標数が200を超えました。プログラム座標ピッチを見直して下さい\r\n計算を中止します。"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.steps);
        app->dialogs().log.clear();
        set("wsChamferBall", "C25", halfSpan() / c.steps);
        const Variant p = points();
        EXPECT_EQ(rowsOf(p), c.rows);
        if (c.message) {
            // A refusal still answers an array: one row of seven columns, each filled with 999999,
            // so a caller has to test for that value before using the row as a point.
            EXPECT_EQ(p.arrayValue().ubound(2), 6);
            for (int j = 0; j <= 6; ++j) EXPECT_EQ(el(p, 0, j), 999999.0);
            EXPECT_EQ(prompts(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(prompts().empty());
        }
    }
}

TEST_F(SideChamfer, TheBallCentreLiesROffTheChamferStartNormalToTheChamferLine) {
    compute("L");
    const auto rows = table(2);
    const TestGear g;
    const double p = 0.2, D0 = 66.117 + 1, delta = rad(45);
    const std::int32_t n = static_cast<std::int32_t>(rows.size()) - 1;
    const double tanDelta = std::tan(delta);
    // Even rows start a stroke and odd rows end it, so only every second row can be taken back to
    // a ball centre this way.
    for (std::int32_t i = 0; i <= n; i += 2) {
        // A start row taken back L_a along the chamfer direction is the ball centre.
        const double t = rows[i][1] + 2.0 * tanDelta;
        const double z = rows[i][3] - 2.0;
        const double D = std::max(D0 - 2 * p * i, 62.0001);
        const double flankPoint = std::sqrt(D * D / 4 - g.rb() * g.rb());
        // The amount is 0.3 at the start diameter and 0.5 at 66.117. Carried on to 67.117 it is
        // 0.3 + 0.2 * 5.1169 / 4.1169 = 0.5486 at row 0. From there it falls evenly by row number,
        // not by diameter, although the last step is shorter.
        const double c = 0.3 + (0.5 - 0.3) * (D0 - 62.0001) / (66.117 - 62.0001) * (1.0 - double(i) / n);
        EXPECT_NEAR(t - (flankPoint - c), std::cos(delta), 1e-9) << "row " << i;
        EXPECT_NEAR(z, std::sin(delta), 1e-12);
    }
    EXPECT_NEAR(num("wsChamferBall", "K4"), std::sin(delta), 1e-12);
    EXPECT_EQ(toText(cell("wsNcProgram", "H11")), "済");
    EXPECT_EQ(num("wsChamferBallCoords", "B5"), 0.0);
    EXPECT_TRUE(sheet("wsChamferBallData").ProtectContents());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferBall");
}

TEST_F(SideChamfer, StrokesRunAlongTheChamferFromAboveTheFaceToBeyondTheChamfer) {
    set("wsChamferBall", "C25", halfSpan() / 11.5);  // 12 steps: ends with a start row
    compute("L");
    const auto rows = table(2);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_NEAR(rows[12][3], std::sin(rad(45)) + 2.0, 1e-12);
    for (std::size_t i = 1; i < rows.size(); i += 2) {
        // Each stroke enters above the end face and leaves below it.
        EXPECT_GT(rows[i - 1][3], 0.0);
        EXPECT_LT(rows[i][3], 0.0);
    }
}

struct SideCase {
    const char* hand;
    const char* flank;
    bool acute;
};

TEST_F(SideChamfer, HandAndFlankChooseTheAcuteOrTheObtuseDepth) {
    const TestGear g;
    // The lead is the axial length of one full turn of the helix; pi D / lead below is then the
    // tangent of the helix angle at diameter D.
    const double lead = kPi * g.z * g.mn / std::sin(rad(g.beta));
    // Only a hand that matches the flank is acute. A hand of "-" or an empty one counts as obtuse
    // on either flank.
    for (const SideCase& c : {SideCase{"LH", "L", true}, SideCase{"RH", "R", true}, SideCase{"LH", "R", false},
                              SideCase{"RH", "L", false}, SideCase{"-", "L", false}, SideCase{"", "R", false}}) {
        SCOPED_TRACE(std::string(c.hand) + c.flank);
        set("wsChamferBall", "C3", c.hand);
        const Variant p = points(c.flank);
        for (std::int32_t i = 0; i < rowsOf(p); ++i) {
            // The diameter falls by 0.4 a row. The span of 2.55845 over a pitch of 0.2 is 12.79,
            // so there are 13 steps: row 12 is at 62.317, and row 13 would be at 61.917 without
            // the clamp.
            const double D = std::max(66.117 + 1 - 2 * 0.2 * i, 62.0001);
            const double tanGamma = kPi * D / lead;
            const double amount = el(p, i, 5);
            const double depth = el(p, i, 3) - el(p, i, 4);
            // The 1.0 is tan 45. With an amount of 0.5 and a tangent of 0.25, the acute depth is
            // 0.4 and the obtuse one 0.667.
            const double expected = c.acute ? amount / (tanGamma + 1.0) : amount / (1.0 - tanGamma);
            EXPECT_NEAR(depth, expected, 1e-9) << "row " << i;
        }
    }
}

TEST_F(SideChamfer, ASpurGearHasTheSameDepthOnBothSides) {
    set("wsGearInput", "C8", 0.0);
    set("wsGearInput", "C13", 64.0);
    for (const char* hand : {"LH", "RH"}) {
        set("wsChamferBall", "C3", hand);
        // The flank stays left while the hand changes, which takes the acute formula for LH and
        // the obtuse one for RH. Without a helix the two must agree.
        const Variant p = points("L");
        for (std::int32_t i = 0; i < rowsOf(p); ++i)
            EXPECT_NEAR(el(p, i, 3) - el(p, i, 4), el(p, i, 5) / std::tan(rad(45)), 1e-12);
    }
}

// The hand "-" puts both flanks on the obtuse side. With LH or RH their depths would differ and
// the tables could not mirror each other.
TEST_F(SideChamfer, TheRightFlankIsTheLeftWithCAndYNegated) {
    set("wsChamferBall", "C3", "-");
    compute("L");
    compute("R");
    const auto left = table(2);
    const auto right = table(6);
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(right[i][0], -left[i][0]);
        EXPECT_EQ(right[i][1], -left[i][1]);
        EXPECT_EQ(right[i][2], left[i][2]);
        EXPECT_EQ(right[i][3], left[i][3]);
    }
}

TEST_F(SideChamfer, CXPutsThePointOnTheXAxisAndXYHasNoCAngle) {
    set("wsChamferBall", "C17", "C-X");
    compute("L");
    // Index 1 is the Y value, which the turn by C brings to zero only within rounding; in X-Y the
    // angle is exactly zero.
    for (const auto& r : table(2)) EXPECT_NEAR(r[1], 0.0, 1e-9);
    set("wsChamferBall", "C17", "X-Y");
    compute("L");
    for (const auto& r : table(2)) EXPECT_EQ(r[0], 0.0);
}

TEST_F(SideChamfer, ARefusedComputationLeavesTheFlankAsItWas) {
    compute("L");
    const auto before = table(2);
    // Each value is put back after its case, so one bad input acts at a time. A pitch of 0.0001
    // would need over 25000 steps, far beyond the limit of 200.
    const std::vector<std::pair<const char*, Variant>> cases = {
        {"C21", 50.0}, {"C17", "C-Y"}, {"C25", 0.0001}, {"C34", 3.0}};
    for (const auto& [address, value] : cases) {
        SCOPED_TRACE(address);
        const Variant kept = cell("wsChamferBall", address);
        set("wsChamferBall", address, value);
        app->dialogs().log.clear();
        compute("L");
        EXPECT_EQ(prompts().size(), 1u);
        EXPECT_EQ(table(2), before);
        // The mark stays because the table it vouches for is still the earlier whole one.
        EXPECT_EQ(toText(cell("wsNcProgram", "H11")), "済");
        set("wsChamferBall", address, kept);
    }
}

TEST_F(SideChamfer, ClearingTheRightFlankEmptiesTheSectionDataOfBoth) {
    compute("L");
    compute("R");
    set("wsChamferBallData", "P7", 1.0);
    set("wsChamferBallData", "U900000", 1.0);
    call(kClear, {Variant("R")});
    EXPECT_TRUE(cell("wsChamferBallCoords", "F8").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "D7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "K7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "P7").isEmpty());
    // A cell this far down shows that the clear does not stop at the length of the last path.
    EXPECT_TRUE(cell("wsChamferBallData", "U900000").isEmpty());
    EXPECT_TRUE(cell("wsNcProgram", "H12").isEmpty());
    // The left flank's path and its mark outlive the clear, although the section data that both
    // flanks share is gone.
    EXPECT_FALSE(cell("wsChamferBallCoords", "B8").isEmpty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H11")), "済");
    EXPECT_EQ(seriesRows("wsChamferBall", 3), std::make_pair(7, 10));
    EXPECT_EQ(seriesRows("wsChamferBallCoords", 7), std::make_pair(8, 10));
}

}  // namespace
}  // namespace hxk::test
