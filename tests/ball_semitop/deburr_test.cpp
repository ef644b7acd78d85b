// The ball end-mill deburring through its exports: the computed tables against the tooth
// geometry, the point limits, the flank mirror, the axis sets, the series, the refusals and
// the clear of one flank.
#include <algorithm>
#include <vector>

#include "tests/ball_semitop/ball_workbook.h"
#include "tests/support/deburr_measure.h"

namespace hxk::test {
namespace {

const char* const kCompute = HXK_EXPORT_NAME("w6ifzwgd1n", "_a4gmitlo2xzt165@4");
const char* const kClear = HXK_EXPORT_NAME("q5rbo4h3t36z", "_t3byity4@4");
const char* const kInvolutePart = HXK_EXPORT_NAME("y3o59vxasuk2xh", "_c3eklaozmgx9eiv@0");
const char* const kFilletPart = HXK_EXPORT_NAME("h1oawrlb0kxmv2", "_t5f39gfi@0");
const char* const kCheckInputs = HXK_EXPORT_NAME("n2lvqkyd0", "_d4j9653576xiu1z@4");
const char* const kReadGear = HXK_EXPORT_NAME("x4r9jhlbqtij", "_r8maibu3@0");
const char* const kReadTool = HXK_EXPORT_NAME("h5in5xzmzlcy", "_z6nd3z9irpe@4");

// The measure's order along the outline: where the generated outline runs down a pocket,
// back up and down the same wall again a micrometre beside itself, a place of that wall is
// nearest at either pass, so a path whose nearest point changes pass there does not step
// back; a centre whose nearest point goes back up a single wall still does.
TEST(DeburrMeasure, APlaceTheOutlinePassesTwiceIsNearestAtEitherPass) {
    const SpaceMeasure space({{2, 10}, {2, 6}, {2.5, 6}, {2.5, 8}, {2.001, 8}, {2.001, 5}, {0.5, 5}});
    std::vector<double> along;
    EXPECT_NEAR(space.distance({-1, 7.5}, &along), 1.0, 1e-12);
    std::sort(along.begin(), along.end());
    ASSERT_EQ(along.size(), 2u);
    EXPECT_NEAR(along[0], 2.5, 1e-9);
    EXPECT_NEAR(along[1], 7.499, 1e-9);
    EXPECT_NEAR(measurePath(space, {{-1, 9}, {-1, 9.5}}, 1.0).stepBack, 0.5, 1e-9);
    EXPECT_NEAR(space.distance({-1, 9}, &along), 1.0, 1e-12);
    EXPECT_EQ(along.size(), 1u);
}

class Deburr : public BallWorkbook {
protected:
    void compute(const char* flank) { call(kCompute, {Variant(flank)}); }
    // Reads the inputs of the left flank into the module as the computation does.
    void readInputs() {
        call(kReadGear);
        std::vector<Variant> column = {Variant(std::int16_t{3})};
        call(kCheckInputs, column);
        call(kReadTool, column);
    }
    // The coordinate table of a flank (column 2 left, 6 right) as rows (C, Y, X, Z).
    std::vector<std::vector<double>> table(std::int32_t column) {
        return readRows("wsChamferBCoords", 8, column, lastRow("wsChamferBCoords", column, 8), column + 3);
    }
    double rho() const { return std::sqrt(1.0 - 0.25); }  // R 1, depth 0.5
    double sOf(double diameter) const {
        const double rb = TestGear().rb();
        return std::sqrt(diameter * diameter / 4 - rb * rb);
    }
};

// The involute rows, taken back rho - overlap along the base tangent, lie on the space's
// involute, where that keeps the ball off from the whole profile; near the fillet
// generating diameter, where the profile's fillet (from the base circle) comes nearer, the
// row's centre stands off from the profile instead.
TEST_F(Deburr, InvoluteRowsBackedOffByTheContactRadiusLieOnTheSpaceInvolute) {
    compute("L");
    const auto rows = table(2);
    const TestGear g;
    const int n = static_cast<int>(std::floor((sOf(64) - sOf(58.6)) / 0.1));
    ASSERT_GT(rows.size(), static_cast<std::size_t>(n + 1));
    std::vector<OutlinePoint> right;
    for (const auto& [x, y] : profilePoints(true)) right.push_back({x, y});
    const SpaceMeasure space(right);
    const double off = rho() - 0.2;
    int offTheInvolute = 0;
    for (int i = 0; i <= n; ++i) {
        // The centre off the involute at the row's tangent length.
        const double s = sOf(64) - 0.1 * i, a = g.psi() / 2 + s / g.rb();
        const OutlinePoint onInvolute{-g.rb() * std::sin(a) + (s + off) * std::cos(a), g.rb() * std::cos(a) + (s + off) * std::sin(a)};
        if (space.distance(onInvolute) < off - 0.0005) {
            const OutlinePoint centre = centresOf({rows[i]}).front();
            EXPECT_NEAR(space.distance(centre), off, 1e-6) << "row " << i;
            ++offTheInvolute;
            continue;
        }
        const double c = rad(rows[i][0]);
        // Turned into the gear's frame, then taken back rho - overlap along the base tangent.
        const double x = rows[i][1] * std::cos(c) - rows[i][2] * std::sin(c) - (rho() - 0.2) * std::cos(c);
        const double y = rows[i][1] * std::sin(c) + rows[i][2] * std::cos(c) - (rho() - 0.2) * std::sin(c);
        const double r = std::hypot(x, y);
        const double polar = std::atan2(-x, y);  // from the centre line towards the left flank
        EXPECT_NEAR(polar, g.psi() / 2 + inv(std::acos(g.rb() / r)), 1e-9) << "row " << i;
        EXPECT_NEAR(rows[i][2], g.rb(), 1e-9);
        EXPECT_NEAR(rows[i][3], 1.0 - 0.5, 1e-12);  // Z = R - h
    }
    EXPECT_LE(offTheInvolute, 3);
    EXPECT_NEAR(std::hypot(rows[0][1] - (rho() - 0.2), rows[0][2]), 32.0, 1e-9);  // the start diameter
    EXPECT_EQ(toText(cell("wsNcProgram", "H13")), "済");
    EXPECT_TRUE(cell("wsNcProgram", "H14").isEmpty());
    EXPECT_EQ(num("wsChamferBCoords", "B5"), 0.0);
    for (const char* s : {"wsChamferB", "wsChamferBCoords", "wsChamferBData", "wsNcProgram"})
        EXPECT_TRUE(sheet(s).ProtectContents()) << s;
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferB");
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Deburr, TheFootprintIsTheContactCircleAboutTheCentrePath) {
    compute("L");
    const auto centre = readRows("wsChamferBData", 7, 2, 7, 3)[0];
    const auto circle = readRows("wsChamferBData", 7, 9, 43, 10);
    for (const auto& p : circle) EXPECT_NEAR(std::hypot(p[0] - centre[0], p[1] - centre[1]), rho(), 1e-9);
    EXPECT_TRUE(cell("wsChamferBData", "I44").isEmpty());
    EXPECT_FALSE(cell("wsChamferBData", "I45").isEmpty());
}

TEST_F(Deburr, TheRightFlankIsTheLeftReversedWithCAndYNegated) {
    compute("L");
    compute("R");
    const auto left = table(2);
    const auto right = table(6);
    ASSERT_EQ(left.size(), right.size());
    const std::size_t n = left.size() - 1;
    for (std::size_t i = 0; i <= n; ++i) {
        EXPECT_EQ(right[i][0], -left[n - i][0]);
        EXPECT_EQ(right[i][1], -left[n - i][1]);
        EXPECT_EQ(right[i][2], left[n - i][2]);
        EXPECT_EQ(right[i][3], left[n - i][3]);
    }
    EXPECT_EQ(toText(cell("wsNcProgram", "H14")), "済");
}

TEST_F(Deburr, CXHasYZeroAndTurnedByCIsTheXYTable) {
    set("wsChamferB", "C17", "X-Y");
    compute("L");
    const auto xy = table(2);
    set("wsChamferB", "C17", "C-X");
    compute("L");
    const auto cx = table(2);
    ASSERT_EQ(xy.size(), cx.size());
    for (std::size_t i = 0; i < cx.size(); ++i) {
        const double c = rad(cx[i][0]);
        EXPECT_NEAR(cx[i][1], 0.0, 1e-9);
        EXPECT_EQ(xy[i][0], 0.0);
        EXPECT_NEAR(-cx[i][2] * std::sin(c), xy[i][1], 1e-9);
        EXPECT_NEAR(cx[i][2] * std::cos(c), xy[i][2], 1e-9);
    }
}

TEST_F(Deburr, TheFilletEndsOnTheCentreLineAfterIntSbOverPPlusEightRows) {
    readInputs();
    const Variant fillet = call(kFilletPart);
    const int expected = static_cast<int>(std::floor(sOf(58.6) / 0.1)) + 8;
    ASSERT_EQ(rowsOf(fillet), expected);
    EXPECT_EQ(el(fillet, expected - 1, 0), 0.0);
    EXPECT_EQ(el(fillet, expected - 1, 1), 0.0);
    // The first station continues the involute at the fillet generating diameter, as near as
    // the profile's fillet, which leaves the involute at the base circle, lets it: every
    // station keeps off from the profile.
    EXPECT_NEAR(el(fillet, 0, 1), sOf(58.6) - 0.2 + rho(), 0.2);
    std::vector<OutlinePoint> right;
    for (const auto& [x, y] : profilePoints(true)) right.push_back({x, y});
    std::vector<std::vector<double>> rows;
    for (int j = 0; j < expected; ++j) rows.push_back({el(fillet, j, 0), el(fillet, j, 1), el(fillet, j, 2), el(fillet, j, 3)});
    EXPECT_LE(measurePath(SpaceMeasure(right), centresOf(rows), rho() - 0.2).shortfall, 0.001);
    for (int j = 0; j < expected; ++j) EXPECT_NEAR(el(fillet, j, 3), 0.5, 1e-12);
}

struct PitchCase {
    double steps;  // L / p
    int rows;      // rows of the involute part; 1 with the limit marker
    bool refused;
};

TEST_F(Deburr, TheInvolutePartHoldsAtMost201Points) {
    const double L = sOf(64) - sOf(58.6);
    for (const PitchCase& c : {PitchCase{200.5, 201, false}, PitchCase{201.5, 1, true}, PitchCase{0.4, 1, false}}) {
        SCOPED_TRACE(c.steps);
        app->dialogs().log.clear();
        set("wsChamferB", "C21", L / c.steps);
        readInputs();
        const Variant points = call(kInvolutePart);
        EXPECT_EQ(rowsOf(points), c.rows);
        if (c.refused) {
            for (int j = 0; j < 4; ++j) EXPECT_EQ(el(points, 0, j), 999999.0);
            EXPECT_EQ(prompts(), std::vector<std::string>{"座標数が200を超えました。プログラム座標ピッチを見直して下さい\r\n計算を中止します。"});
        } else {
            EXPECT_TRUE(prompts().empty());
        }
    }
}

TEST_F(Deburr, AStartDiameterWithinAThousandthOfTheFilletDiameterGivesOneInvoluteRow) {
    set("wsChamferB", "C20", 58.6 + 0.0009);
    readInputs();
    const Variant points = call(kInvolutePart);
    EXPECT_EQ(rowsOf(points), 1);
    EXPECT_NEAR(el(points, 0, 1), sOf(58.6) + rho() - 0.2, 1e-12);
    EXPECT_TRUE(prompts().empty());
}

TEST_F(Deburr, SeriesRowsAreOneGroupPerPathPointWithAGapBetween) {
    compute("L");
    const std::int32_t P = lastRow("wsChamferBCoords", 2, 8) - 7;
    const std::int32_t T = lastRow("wsChamferBData", 7, 7) - 6;
    const std::int32_t Q = lastRow("wsChamferBData", 9, 7) - 6;
    const std::int32_t m = 76;  // the outline of 30 tip divisions
    EXPECT_EQ(T, P * (m + 1) - 1);
    EXPECT_EQ(Q, P * 38 - 1);
    EXPECT_EQ(seriesRows("wsChamferBCoords", 5), std::make_pair(8, P + 9));
    EXPECT_EQ(seriesColumn("wsChamferBCoords", 5), 3);
    EXPECT_EQ(seriesRows("wsChamferBCoords", 6), std::make_pair(7, T + 10));
    EXPECT_EQ(seriesRows("wsChamferB", 1), std::make_pair(7, P + 9));
    EXPECT_EQ(seriesRows("wsChamferB", 2), std::make_pair(7, Q + 10));
    EXPECT_EQ(seriesColumn("wsChamferB", 2), 9);
}

struct Refusal {
    const char* cell;
    Variant value;
    const char* message;
};

TEST_F(Deburr, ARefusedComputationLeavesTheSheetsAndTheDoneMark) {
    compute("L");
    const auto before = table(2);
    const std::vector<Refusal> cases = {
        {"C20", 58.5, "歯先側加工開始径はフィレット発生径以上の値を入力してください。\r\n計算を中止します。"},
        {"C4", 57.0, "歯先側加工開始径は基礎円径より大きな値を入力してください。\r\n計算を中止します。"},
        {"C17", "C-Z", "NC制御軸の指定が正しく有りません。\r\n計算を中止します。"},
        {"C21", 0.001, "座標数が200を超えました。プログラム座標ピッチを見直して下さい\r\n計算を中止します。"},
        // More steps than an Integer counts.
        {"C21", 1e-6, "座標数が200を超えました。プログラム座標ピッチを見直して下さい\r\n計算を中止します。"},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.cell);
        const Variant kept = cell("wsChamferB", r.cell);
        set("wsChamferB", r.cell, r.value);
        if (std::string(r.cell) == "C4") set("wsChamferB", "C20", 57.5);  // below the base circle
        app->dialogs().log.clear();
        compute("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{r.message});
        EXPECT_EQ(table(2), before);
        EXPECT_EQ(toText(cell("wsNcProgram", "H13")), "済");
        set("wsChamferB", r.cell, kept);
        set("wsChamferB", "C20", 64.0);
    }
}

// The pitch steps the fillet's stations too: with the start on the fillet generating
// diameter the involute has one point whatever the pitch, and the fillet's 3.74 mm of base
// tangent at 0.0001 mm make more stations than an Integer counts; at 0.00015 they fit the
// count but not the chart series; at 0.001 the path computes.
TEST_F(Deburr, APitchTooFineForTheFilletStationsIsRefusedByItsCell) {
    compute("L");
    const auto before = table(2);
    set("wsChamferB", "C20", 58.6);
    for (const double pitch : {0.0001, 0.00015}) {
        SCOPED_TRACE(pitch);
        set("wsChamferB", "C21", pitch);
        app->dialogs().log.clear();
        compute("L");
        EXPECT_EQ(prompts(), std::vector<std::string>{"wsChamferB C21 のプログラム座標ピッチは座標数がグラフの系列に"
                                                      "収まる値を入力してください。\r\n計算を中止します。"});
        EXPECT_EQ(table(2), before);
        EXPECT_EQ(toText(cell("wsNcProgram", "H13")), "済");
    }
    set("wsChamferB", "C21", 0.001);
    app->dialogs().log.clear();
    compute("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    EXPECT_EQ(table(2).size(), static_cast<std::size_t>(1 + std::floor(sOf(58.6) / 0.001) + 8));
}

TEST_F(Deburr, AProfileEndingOutsideTheFilletDiameterStopsBeforeAnyWrite) {
    writeProfile(profilePoints(false));
    compute("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{"歯形データがフィレット発生径の内側で終わっていません。wsChamferB C4 の"
                                                  "フィレット発生径は歯形データの終点の径より大きな値を入力してください。"
                                                  "\r\n計算を中止します。"});
    EXPECT_TRUE(cell("wsChamferBCoords", "B8").isEmpty());
    EXPECT_TRUE(cell("wsNcProgram", "H13").isEmpty());
}

TEST_F(Deburr, ABallEndMillWhoseShankEqualsItsEdgeWidthIsAccepted) {
    // R 3, tip width 0, taper 0, no shoulder, shank 6: the edge-top width is 6 but for
    // the rounding of PI.
    const double tool[] = {30, 10, 3, 0, 0, 10, 0, 6};
    for (const auto& [s, b] : {std::pair{"wsChamferB", 23}, std::pair{"wsChamferBall", 27}})
        for (int i = 0; i < 8; ++i) set(s, "C" + std::to_string(b + i), tool[i]);
    std::vector<Variant> column = {Variant(std::int16_t{3})};
    call(kReadTool, column);
    call(HXK_EXPORT_NAME("f6c2lofak63a", "_m1r3xy5sbd@4"), column);
    EXPECT_EQ(prompts(), std::vector<std::string>{});
    // The tool is the module's now: its outline series can be built.
    Array path = Array::dynamic(VarType::Double, {{0, 0}, {0, 3}});
    for (int j = 0; j < 4; ++j) path.set({0, j}, Variant(1.0));
    Variant outline = call(HXK_EXPORT_NAME("l0q3kv6d4h", "_d7dvy53l1@4"), {Variant(path)});
    EXPECT_EQ(rowsOf(outline), 76);
}

TEST_F(Deburr, ABallTooLargeForTheBottomOfTheSpaceStopsBeforeAnyWrite) {
    // A ball of radius 3 dipped 1 deep keeps 2.04 off the outline: on the centre line, 2.04
    // above the root, it would cut into both fillets.
    const double tool[] = {30, 10, 3, 0, 0, 10, 0, 6};
    for (int i = 0; i < 8; ++i) set("wsChamferB", "C" + std::to_string(23 + i), tool[i]);
    set("wsChamferB", "C19", 1.0);
    compute("L");
    EXPECT_EQ(prompts(), std::vector<std::string>{"wsChamferB C25 の刃先Rは歯溝のフィレット発生径の内側まで入る値を入力してください。"
                                                  "\r\n計算を中止します。"});
    EXPECT_TRUE(cell("wsChamferBCoords", "B8").isEmpty());
    EXPECT_TRUE(cell("wsNcProgram", "H13").isEmpty());
}

TEST_F(Deburr, ClearingOneFlankLeavesTheOther) {
    compute("L");
    compute("R");
    const auto right = table(6);
    const Variant rightData = cell("wsChamferBData", "K7");
    app->setScreenUpdating(false);
    call(kClear, {Variant("L")});
    EXPECT_TRUE(cell("wsChamferBCoords", "B8").isEmpty());
    EXPECT_TRUE(cell("wsChamferBCoords", "B5").isEmpty());
    EXPECT_TRUE(cell("wsChamferBData", "B7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBData", "G7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBData", "I7").isEmpty());
    EXPECT_TRUE(cell("wsNcProgram", "H13").isEmpty());
    EXPECT_EQ(seriesRows("wsChamferB", 1), std::make_pair(7, 10));
    EXPECT_EQ(table(6), right);
    EXPECT_EQ(toDouble(cell("wsChamferBData", "K7")), toDouble(rightData));
    EXPECT_EQ(toText(cell("wsNcProgram", "H14")), "済");
    EXPECT_NE(seriesRows("wsChamferB", 3), std::make_pair(7, 10));
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_TRUE(app->EnableEvents());
}

}  // namespace
}  // namespace hxk::test

namespace hxk::test {
namespace {

TEST_F(Deburr, AHostFailureWhileWritingPutsTheSheetsAndScreenUpdatingBack) {
    series("wsChamferB", 1).setFailLinks(true);
    compute("L");
    EXPECT_TRUE(app->ScreenUpdating());
    for (const char* s : {"wsChamferB", "wsChamferBCoords", "wsChamferBData"})
        EXPECT_TRUE(sheet(s).ProtectContents()) << s;
    EXPECT_TRUE(cell("wsNcProgram", "H13").isEmpty());
}

}  // namespace
}  // namespace hxk::test
