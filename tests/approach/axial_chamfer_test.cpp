// The axial-approach flank and root-side chamfers through their exports: input checks
// with their messages, station limits, the NC axis sets against the involute and against
// each other, what is written and linked, clearing one side, and the exits that stop or
// fail before or while writing.
#include <array>
#include <cmath>

#include "shell/program_constants.h"
#include "tests/approach/approach_workbook.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

const std::string kFlank = "hxk::approach::axial_flank::";
const std::string kRoot = "hxk::approach::axial_root::";
const std::string kStop = "\r\n計算を中止します。";

double rad(double deg) { return deg * PI / 180.0; }

class AxialChamfer : public ApproachWorkbook {
protected:
    AxialChamfer() { fillAxialInputs(); }

    void computeFlank(const char* flank) { call(kFlank + "computeAxialFlankChamfer", {Variant(std::string(flank))}); }
    void computeRoot() { call(kRoot + "computeAxialRootChamfer"); }
    // Rows of a four-column table on wsChamferZCoords from row 8, until the first empty row.
    std::vector<std::array<double, 4>> table(std::int32_t column) {
        std::vector<std::array<double, 4>> rows;
        for (std::int32_t r = 8; !cell("wsChamferZCoords", r, column).isEmpty(); ++r)
            rows.push_back({number("wsChamferZCoords", r, column), number("wsChamferZCoords", r, column + 1),
                            number("wsChamferZCoords", r, column + 2), number("wsChamferZCoords", r, column + 3)});
        return rows;
    }
    double baseRadius() { return 30.0 * 2.0 * std::cos(rad(20.0)) / 2.0; }
    // Everything that a request writes stays as it was: no table, no done mark.
    void expectNothingWritten() {
        for (std::int32_t c : {2, 6, 10}) EXPECT_TRUE(cell("wsChamferZCoords", 8, c).isEmpty()) << c;
        for (const char* h : {"H6", "H7", "H8"}) EXPECT_EQ(toText(cell("wsNcProgram", h)), "") << h;
    }
};

TEST_F(AxialChamfer, AFlankIsWrittenLinkedAndMarked) {
    put("wsChamferZ", "E16", 5.0);
    put("wsChamferZ", "E17", std::string("C-Y-(X)"));
    computeFlank("R");
    ASSERT_TRUE(prompts().empty());
    auto rows = table(10);
    // Le - Ls over the pitch, then about one unit of tangent length further.
    const std::size_t n = rows.size() - 1;
    EXPECT_GT(n, 100u);
    EXPECT_EQ(number("wsChamferZCoords", 5, 10), 85.0);
    EXPECT_EQ(toText(cell("wsNcProgram", "H8")), "済");
    EXPECT_EQ(toText(cell("wsNcProgram", "H6")), "");
    const std::size_t m = 38 * (n + 1) - 1;
    EXPECT_FALSE(cell("wsChamferZData", 6 + static_cast<std::int32_t>(m), 17).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7 + static_cast<std::int32_t>(m), 17).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7 + 37, 17).isEmpty());  // the row between two ellipses
    EXPECT_FALSE(cell("wsChamferZData", 7 + static_cast<std::int32_t>(n), 6).isEmpty());
    const std::string N = std::to_string(n + 10), M = std::to_string(m + 10);
    EXPECT_EQ(xLink("wsChamferZCoords", "グラフ 1", 9), "wsChamferZCoords!$K$8:$K$" + N);
    EXPECT_EQ(yLink("wsChamferZCoords", "グラフ 1", 9), "wsChamferZCoords!$L$8:$L$" + N);
    EXPECT_EQ(xLink("wsChamferZCoords", "グラフ 1", 10), "wsChamferZData!$Q$7:$Q$" + M);
    EXPECT_EQ(yLink("wsChamferZCoords", "グラフ 1", 10), "wsChamferZData!$R$7:$R$" + M);
    EXPECT_EQ(xLink("wsChamferZ", "グラフ 1", 5), "wsChamferZData!$F$7:$F$" + N);
    EXPECT_EQ(yLink("wsChamferZ", "グラフ 1", 6), "wsChamferZData!$T$7:$T$" + M);
    for (const char* s : {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferZ");
}

// The X-Y table of a flank, backed off by w - h along the base tangent, lies on the
// involute of the tooth space: polar angle beta_s / 2 + inv(alpha) from the centre line.
TEST_F(AxialChamfer, XYRowsBackedOffAlongTheBaseTangentLieOnTheInvolute) {
    // Equal amounts and depths: w - h is one number for every station, the contact radius
    // at the depth less the amount.
    for (const char* a : {"C19", "C21"}) put("wsChamferZ", a, 0.3);
    for (const char* a : {"C20", "C22"}) put("wsChamferZ", a, 1.0);
    computeFlank("L");
    ASSERT_TRUE(prompts().empty());
    auto rows = table(2);
    ASSERT_GT(rows.size(), 10u);
    const double rb = baseRadius();
    const double halfSpace = (PI / 30.0 - 2.0 * (std::tan(rad(20.0)) - rad(20.0))) / 2.0;  // xn = 0
    // A station is (L + w - h, rb) turned by theta: from its distance and polar angle
    // follow L + w - h and theta; the involute point lies w - h back along (cos, sin) theta.
    auto backedOff = [&](const std::array<double, 4>& r, double wh) {
        double along = std::sqrt(r[1] * r[1] + r[2] * r[2] - rb * rb);
        double theta = std::atan2(-r[1], r[2]) + std::atan2(along, rb);
        return std::array<double, 2>{r[1] - wh * std::cos(theta), r[2] - wh * std::sin(theta)};
    };
    // w - h from the start station (the last row of the left table), whose tangent length
    // is that of the start diameter 58.
    const double Ls = std::sqrt(29.0 * 29.0 - rb * rb);
    const auto& last = rows.back();
    const double whStart = std::sqrt(last[1] * last[1] + last[2] * last[2] - rb * rb) - Ls;
    for (const auto& r : rows) {
        auto p = backedOff(r, whStart);
        double radius = std::hypot(p[0], p[1]);
        double alpha = std::acos(rb / radius);
        double polar = std::atan2(-p[0], p[1]);
        EXPECT_NEAR(polar, halfSpace + std::tan(alpha) - alpha, 1e-9);
        EXPECT_EQ(r[0], 0.0);  // X-Y has no C
    }
}

TEST_F(AxialChamfer, CXRowsTurnedByTheirCAreTheXYRows) {
    for (const char* flank : {"L", "R"}) {
        SCOPED_TRACE(flank);
        const std::int32_t column = std::string(flank) == "L" ? 2 : 10;
        const std::string axis = std::string(flank) == "L" ? "C17" : "E17";
        put("wsChamferZ", axis, std::string("X-Y"));
        computeFlank(flank);
        auto xy = table(column);
        put("wsChamferZ", axis, std::string("C-X"));
        computeFlank(flank);
        auto cx = table(column);
        ASSERT_TRUE(prompts().empty());
        ASSERT_EQ(cx.size(), xy.size());
        for (std::size_t i = 0; i < cx.size(); ++i) {
            EXPECT_NEAR(cx[i][1], 0.0, 1e-9);
            double c = rad(cx[i][0]);
            EXPECT_NEAR(cx[i][1] * std::cos(c) - cx[i][2] * std::sin(c), xy[i][1], 1e-9);
            EXPECT_NEAR(cx[i][1] * std::sin(c) + cx[i][2] * std::cos(c), xy[i][2], 1e-9);
            EXPECT_EQ(cx[i][3], xy[i][3]);
        }
    }
}

TEST_F(AxialChamfer, TheLeftTableIsTheRightTableReversedAndMirrored) {
    for (const char* a : {"C17", "E17"}) put("wsChamferZ", a, std::string("C-X"));
    computeFlank("L");
    computeFlank("R");
    auto left = table(2), right = table(10);
    ASSERT_EQ(left.size(), right.size());
    const std::size_t n = left.size() - 1;
    for (std::size_t i = 0; i <= n; ++i) {
        EXPECT_EQ(left[i][0], -right[n - i][0]);
        EXPECT_EQ(left[i][1], -right[n - i][1]);
        EXPECT_EQ(left[i][2], right[n - i][2]);
        EXPECT_EQ(left[i][3], right[n - i][3]);
    }
    // The right table starts at the start diameter, the left one at the outer end.
    EXPECT_LT(std::hypot(right[0][1], right[0][2]), std::hypot(right[n][1], right[n][2]));
}

TEST_F(AxialChamfer, ClearingOneFlankLeavesTheOtherFlankAndTheRootSide) {
    computeFlank("L");
    computeFlank("R");
    computeRoot();
    ASSERT_TRUE(prompts().empty());
    const std::string rightPath = xLink("wsChamferZCoords", "グラフ 1", 9);
    const std::string rootPath = xLink("wsChamferZ", "グラフ 1", 3);
    call(kFlank + "clearAxialFlankResults", {Variant(std::string("L"))});
    EXPECT_TRUE(cell("wsChamferZCoords", 8, 2).isEmpty());
    EXPECT_TRUE(cell("wsChamferZCoords", 5, 2).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7, 2).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7, 9).isEmpty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H6")), "");
    EXPECT_EQ(xLink("wsChamferZCoords", "グラフ 1", 5), "wsChamferZCoords!$C$8:$C$10");
    EXPECT_EQ(xLink("wsChamferZCoords", "グラフ 1", 6), "wsChamferZData!$I$7:$I$10");
    EXPECT_EQ(xLink("wsChamferZ", "グラフ 1", 1), "wsChamferZData!$B$7:$B$10");
    EXPECT_EQ(yLink("wsChamferZ", "グラフ 1", 2), "wsChamferZData!$L$7:$L$10");
    // The right flank and the root side keep theirs.
    EXPECT_FALSE(cell("wsChamferZCoords", 8, 10).isEmpty());
    EXPECT_FALSE(cell("wsChamferZCoords", 8, 6).isEmpty());
    EXPECT_FALSE(cell("wsChamferZData", 7, 6).isEmpty());
    EXPECT_FALSE(cell("wsChamferZData", 7, 13).isEmpty());
    EXPECT_EQ(xLink("wsChamferZCoords", "グラフ 1", 9), rightPath);
    EXPECT_EQ(xLink("wsChamferZ", "グラフ 1", 3), rootPath);
    EXPECT_EQ(toText(cell("wsNcProgram", "H8")), "済");
    EXPECT_EQ(toText(cell("wsNcProgram", "H7")), "済");

    call(kRoot + "clearAxialRootResults");
    EXPECT_TRUE(cell("wsChamferZCoords", 8, 6).isEmpty());
    EXPECT_TRUE(cell("wsChamferZCoords", 5, 6).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7, 4).isEmpty());
    EXPECT_TRUE(cell("wsChamferZData", 7, 13).isEmpty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H7")), "");
    EXPECT_FALSE(cell("wsChamferZCoords", 8, 10).isEmpty());
    for (const char* s : {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
}

TEST_F(AxialChamfer, FlankInputChecksStopBeforeAnythingChanges) {
    const double db = 2.0 * baseRadius();
    const std::string base = "歯底面取加工開始径は基礎円径より大きな値を入力してください。" + kStop;
    const std::string outside = "歯底面取加工開始径は外径より小さな値を入力してください。" + kStop;
    const std::string tilted = "工具を傾けた場合のNC制御軸は、「C-Y-(X)」 を選択してください。" + kStop;
    const std::string unknown = "NC制御軸は、「C-X」、「C-Y-(X)」、「X-Y」 のいずれかを選択してください。" + kStop;
    struct Case {
        const char* name;
        double start, tilt;
        const char* axis;
        std::string shown;  // "" passes
    };
    const Case cases[] = {
        {"just below the base circle, raised", db - 0.00009, 0, "X-Y", ""},
        {"further below", db - 0.00011, 0, "X-Y", base},
        {"between the outside diameter and one more", 64.9, 0, "X-Y", ""},
        {"beyond the outside diameter and one more", 65.01, 0, "X-Y", outside},
        {"tilted with C-Y-(X)", 58, 5, "C-Y-(X)", ""},
        {"tilted with C-X", 58, 5, "C-X", tilted},
        {"untilted with C-X", 58, 0, "C-X", ""},
        {"unknown axis set", 58, 0, "C-Z", unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        call(kFlank + "clearAxialFlankResults", {Variant(std::string("R"))});
        put("wsChamferZ", "E23", c.start);
        // A tip at the base circle keeps above the root circle (the base lies 0.69 mm above
        // it) only where it touches shallow.
        put("wsChamferZ", "E22", c.start < 57 ? 0.3 : 1.0);
        put("wsChamferZ", "E16", c.tilt);
        put("wsChamferZ", "E17", std::string(c.axis));
        computeFlank("R");
        std::vector<std::string> expected;
        if (!c.shown.empty()) expected.push_back(c.shown);
        EXPECT_EQ(prompts(), expected);
        EXPECT_EQ(cell("wsChamferZCoords", 8, 10).isEmpty(), !c.shown.empty());
    }
}

// C13 = 120: the flank module's outer limit is 121, the root side's 120.
TEST_F(AxialChamfer, TheFlankModuleAllowsOneMoreThanTheOutsideDiameter) {
    put("wsGearInput", "C6", 4.0);
    put("wsGearInput", "C13", 120.0);
    put("wsGearInput", "S11", 110.0);
    for (const char* a : {"E23", "C28", "E28"}) put("wsChamferZ", a, 120.5);
    put("wsChamferZ", "C28", 116.0);
    computeFlank("R");
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(cell("wsChamferZCoords", 8, 10).isEmpty());
    computeRoot();
    EXPECT_EQ(prompts(), std::vector<std::string>{"右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。" + kStop});
}

// With pitch 0.1 the stations are Int((Le - Ls) / 0.1) + 10 + 1.
TEST_F(AxialChamfer, AFlankHasAtMostTwoHundredAndOneStations) {
    // Module 5: a tooth that still carries the chamfer at an outside diameter of 160,
    // which leaves room for 200 stations; the path ends at 161.
    put("wsGearInput", "C6", 5.0);
    put("wsGearInput", "C13", 160.0);
    const double rb = 2.5 * baseRadius();
    const double Le = std::sqrt(80.5 * 80.5 - rb * rb);
    for (auto [span, rows] : {std::pair{18.95, 201}, std::pair{19.05, 0}}) {
        SCOPED_TRACE(span);
        const double Ls = Le - span;
        put("wsChamferZ", "E23", 2.0 * std::sqrt(Ls * Ls + rb * rb));
        computeFlank("R");
        if (rows) {
            EXPECT_TRUE(prompts().empty());
            EXPECT_EQ(table(10).size(), static_cast<std::size_t>(rows));
        } else {
            EXPECT_EQ(prompts(),
                      std::vector<std::string>{"座標数が200を超えました。プログラム座標ピッチを見直して下さい" + kStop});
            EXPECT_EQ(table(10).size(), 201u);  // the earlier result stays
        }
    }
}

TEST_F(AxialChamfer, AStationWhereTheTipCannotTouchStopsWithAMessage) {
    put("wsChamferZ", "E20", 50.0);  // deeper than the edge reaches
    computeFlank("R");
    EXPECT_EQ(prompts(), std::vector<std::string>{"工具が歯面に接触しない点が有ります。工具傾き角と接触深さを見直して下さい" + kStop});
    expectNothingWritten();
    put("wsChamferZ", "D27", 50.0);
    computeRoot();
    EXPECT_EQ(prompts(), std::vector<std::string>{"工具が歯面に接触しない点が有ります。工具傾き角と接触深さを見直して下さい" + kStop});
    expectNothingWritten();
}

TEST_F(AxialChamfer, AFailingSeriesEndsTheRequestWithTheSheetsProtectedAndNoMark) {
    series("wsChamferZ", "グラフ 1", 5).setFailLinks(true);
    computeFlank("R");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H8")), "");
    for (const char* s : {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(AxialChamfer, RootSideBoxesComeInTheirOrder) {
    const double db = 2.0 * baseRadius();
    const std::string leftBase = "左歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
    const std::string rightBase = "右歯面の歯底側面取加工開始径は基礎円径より大きな値を入力してください。";
    const std::string rightOutside = "右歯面の歯底側面取加工開始径は外径より小さな値を入力してください。" + kStop;
    struct Case {
        double left, right;
        double pitch;  // from the base circle the parts are a few hundredths of a mm long
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {db - 0.01, 64.5, 0.1, {leftBase, rightOutside}},
        {db - 0.01, db - 0.01, 0.1, {leftBase, rightBase, "計算を中止します。"}},
        {db - 0.00009, db - 0.00009, 0.01, {}},
    };
    // A tip at the base circle keeps above the root chamfer only where it touches shallow.
    put("wsChamferZ", "C27", 0.1), put("wsChamferZ", "E27", 0.1);
    for (const Case& c : cases) {
        put("wsChamferZ", "C28", c.left);
        put("wsChamferZ", "E28", c.right);
        put("wsChamferZ", "D29", c.pitch);
        computeRoot();
        EXPECT_EQ(prompts(), c.shown);
        if (!c.shown.empty()) expectNothingWritten();
        else EXPECT_EQ(toText(cell("wsNcProgram", "H7")), "済");
    }
}

TEST_F(AxialChamfer, TheRootPassRunsFromTheLeftStartThroughTheRootPointToTheRightStart) {
    computeRoot();
    ASSERT_TRUE(prompts().empty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H7")), "済");
    EXPECT_EQ(number("wsChamferZCoords", 5, 6), 90.0);
    // The stations of the same request (the module keeps its inputs).
    Variant stations = call(kRoot + "buildAxialRootPath");
    ASSERT_TRUE(stations.isArray());
    const Array& p = stations.arrayValue();
    const std::int32_t last = p.ubound(1);
    EXPECT_EQ(static_cast<std::size_t>(last + 1), table(6).size());
    std::int32_t nL = 0;
    while (nL < last && std::fabs(toDouble(p(nL, 0)) - 2.0) > 1e-9) ++nL;
    ASSERT_LT(nL, last);
    // Row nL is the root point (0, y0) at the left end angle, row nL + 1 the same point at
    // the right one negated; the depth there is the root's.
    EXPECT_EQ(toDouble(p(nL + 1, 0)), -2.0);
    EXPECT_NEAR(toDouble(p(nL, 1)), 0.0, 1e-12);
    EXPECT_NEAR(toDouble(p(nL + 1, 1)), 0.0, 1e-12);
    EXPECT_NEAR(toDouble(p(nL, 2)), toDouble(p(nL + 1, 2)), 1e-12);
    EXPECT_NEAR(toDouble(p(nL, 3)), -1.1, 1e-12);
    // The ends: the left start station and the mirrored right one (equal inputs).
    EXPECT_NEAR(toDouble(p(0, 0)), -toDouble(p(last, 0)), 1e-12);
    EXPECT_NEAR(toDouble(p(0, 1)), -toDouble(p(last, 1)), 1e-12);
    EXPECT_NEAR(toDouble(p(0, 2)), baseRadius(), 1e-9);
    EXPECT_NEAR(toDouble(p(last, 2)), baseRadius(), 1e-9);
    EXPECT_EQ(toDouble(p(0, 3)), -1.0);
}

TEST_F(AxialChamfer, RootStepCountsAreLimitedAndNeverNegative) {
    // The station angle of the start station, and the base radius, from a first pass.
    call(kRoot + "readGearData");
    Variant column = std::int16_t{4};
    call(kRoot + "checkAxialRootInputs", {column});
    call(kRoot + "readCutterTipData", {column});
    Variant first = call(kRoot + "buildAxialRootPath");
    ASSERT_TRUE(first.isArray());
    const double thetaL = toDouble(first.arrayValue()(0, 0));
    const double rb = baseRadius();
    // A fine pitch, so that the left part's hundred steps end on its own side of the space.
    put("wsChamferZ", "D29", 0.01);
    auto endAngleFor = [&](double steps) { return thetaL - std::atan(0.01 * (steps + 0.5) / rb) * 180.0 / PI; };
    for (auto [left, right, rowsOrZero] : {std::tuple{100, 100, 202}, std::tuple{100, 101, 0}}) {
        put("wsChamferZ", "C30", endAngleFor(left));
        put("wsChamferZ", "E30", endAngleFor(right));
        computeRoot();
        if (rowsOrZero) {
            EXPECT_TRUE(prompts().empty());
            EXPECT_EQ(table(6).size(), static_cast<std::size_t>(rowsOrZero));
        } else {
            EXPECT_EQ(prompts(),
                      std::vector<std::string>{"座標数が200を超えました。プログラム座標ピッチを見直して下さい" + kStop});
        }
    }
    call(kRoot + "clearAxialRootResults");
    put("wsChamferZ", "C30", thetaL + 1.0);
    computeRoot();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "歯底側の終了角度が加工開始位置の角度を超えています。終了角度を見直して下さい" + kStop});
    expectNothingWritten();
}

TEST_F(AxialChamfer, ARootSideWithoutTheGearsRootDiameterIsRefused) {
    for (Variant s11 : {Variant(), Variant(0.0), Variant(-3.0)}) {
        put("wsGearInput", "S11", s11);
        computeRoot();
        EXPECT_EQ(prompts(), std::vector<std::string>{"歯底径が有りません。歯車諸元の入力を確認して下さい" + kStop});
        expectNothingWritten();
    }
}

// A result beyond the Double range ends the request in its trap before any sheet
// changes, and a process input that would give one is refused by its cell, as beyond what
// the program's words carry: the previous table and done mark stay, the workbook is at rest.
TEST_F(AxialChamfer, AnOverflowingResultEndsTheRequestBeforeAnySheetChanges) {
    struct Case {
        const char* what;
        bool root;
        const char* sheet;
        const char* address;
        double value;
        std::int32_t tableColumn;
        const char* mark;
        const char* message;  // null: the overflow ends the request in its trap
    };
    const char* const beyondWords = "はNCプログラムに書ける範囲（±99999.999）の値を入力してください。\r\n計算を中止します。";
    const std::string depthStart = std::string("wsChamferZ E22 の接触深さ") + beyondWords;
    const std::string depthTip = std::string("wsChamferZ E20 の接触深さ") + beyondWords;
    const Case cases[] = {
        {"right flank, depth at the start", false, "wsChamferZ", "E22", -1e308, 10, "H8", depthStart.c_str()},
        {"right flank, depth at the tip", false, "wsChamferZ", "E20", -1e308, 10, "H8", depthTip.c_str()},
        {"root side, root diameter", true, "wsGearInput", "S11", 1e308, 6, "H7", nullptr},
    };
    TrappedErrors errors(*lib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto run = [&] { c.root ? computeRoot() : computeFlank("R"); };
        run();
        ASSERT_TRUE(prompts().empty());
        ASSERT_EQ(errors.take(), 0);
        const auto before = table(c.tableColumn);
        const Variant typed = cell(c.sheet, c.address);
        put(c.sheet, c.address, c.value);
        run();
        EXPECT_EQ(errors.take(), c.message ? 0 : kErrOverflow);
        EXPECT_EQ(prompts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(table(c.tableColumn), before);
        EXPECT_EQ(toText(cell("wsNcProgram", c.mark)), "済");
        expectAtRest(*app, {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"});
        put(c.sheet, c.address, typed);
    }
}

// Only "L" and "R" name a flank: any other text is refused before anything is cleared.
TEST_F(AxialChamfer, ClearingAFlankOtherThanLOrRIsRefusedBeforeAnythingChanges) {
    TrappedErrors errors(*lib);
    computeFlank("R");
    ASSERT_TRUE(prompts().empty());
    const auto before = table(10);
    for (const char* flank : {"X", "", "LR", "r"}) {
        SCOPED_TRACE(flank);
        call(kFlank + "clearAxialFlankResults", {Variant(std::string(flank))});
        EXPECT_EQ(errors.take(), kErrInvalidCall);
        EXPECT_EQ(table(10), before);
        EXPECT_EQ(toText(cell("wsNcProgram", "H8")), "済");
        expectAtRest(*app, {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"});
    }
}

// A host call that fails while the old table is cleared leaves no mark beside it.
TEST_F(AxialChamfer, AClearThatFailsOnTheWayLeavesTheMarkOff) {
    TrappedErrors errors(*lib);
    computeFlank("R");
    computeRoot();
    ASSERT_TRUE(prompts().empty());
    series("wsChamferZ", "グラフ 1", 5).setFailLinks(true);  // the right flank's path on the gear
    series("wsChamferZ", "グラフ 1", 3).setFailLinks(true);  // the root side's
    computeFlank("R");
    EXPECT_EQ(errors.take(), kErrHost);
    EXPECT_EQ(toText(cell("wsNcProgram", "H8")), "");
    call(kRoot + "clearAxialRootResults");
    EXPECT_EQ(errors.take(), kErrHost);
    EXPECT_EQ(toText(cell("wsNcProgram", "H7")), "");
    expectAtRest(*app, {"wsChamferZ", "wsChamferZCoords", "wsChamferZData", "wsNcProgram"});
}

TEST_F(AxialChamfer, StepsCalledAloneBeforeAnyComputationFailInTheirTrap) {
    Variant path = call(kFlank + "buildAxialFlankPath");
    EXPECT_TRUE(path.isError());
    EXPECT_TRUE(call(kRoot + "buildAxialRootPath").isError());
}

}  // namespace
}  // namespace hxk::test
