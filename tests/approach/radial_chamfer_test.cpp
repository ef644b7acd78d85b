// The radial-approach flank chamfer through its exports: counts and limits of the path,
// the path against the involute, the left flank as the mirror of the right, what is
// written, linked and cleared per flank, the section view and its exits, the flank pattern
// function, and a failing host call while drawing.
#include <array>
#include <cmath>
#include <tuple>

#include "shell/program_constants.h"
#include "standin/controls.h"
#include "tests/approach/approach_workbook.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

const std::string kRadial = "hxk::approach::radial::";
const std::string kStop = "\r\n計算を中止します。";

double rad(double deg) { return deg * PI / 180.0; }

class RadialChamfer : public ApproachWorkbook {
protected:
    RadialChamfer() { fillRadialInputs(); }

    void compute(const char* flank, std::int16_t mode = 0, double position = 0) {
        call(kRadial + "computeRadialChamfer", {Variant(std::string(flank)), Variant(mode), Variant(position)});
    }
    // The path rows of a flank's seven-column block on wsChamferXData (B:H or I:O).
    std::vector<std::array<double, 7>> path(const char* flank) {
        const std::int32_t c = std::string(flank) == "L" ? 2 : 9;
        std::vector<std::array<double, 7>> rows;
        for (std::int32_t r = 7; !cell("wsChamferXData", r, c).isEmpty(); ++r) {
            std::array<double, 7> row;
            for (int j = 0; j < 7; ++j) row[j] = number("wsChamferXData", r, c + j);
            rows.push_back(row);
        }
        return rows;
    }
    std::size_t tableRows(std::int32_t column) {
        std::size_t n = 0;
        while (!cell("wsChamferXCoords", 8 + static_cast<std::int32_t>(n), column).isEmpty()) ++n;
        return n;
    }
    void option(const char* name, bool on) {
        dynamic_cast<standin::Control&>(*sheet("wsChamferX").Controls(name)).setValue(Variant(on));
    }
    double db() { return 30.0 * 2.0 * std::cos(rad(20.0)); }
};

TEST_F(RadialChamfer, AFlankIsWrittenLinkedAndMarked) {
    compute("R");
    ASSERT_TRUE(prompts().empty());
    auto rows = path("R");
    // C base angles 10.7 degrees apart: ten approach rows; then the flank rows.
    ASSERT_GT(rows.size(), 11u);
    const std::size_t N = rows.size() - 1;
    EXPECT_EQ(tableRows(6), rows.size());
    for (std::size_t i = 0; i <= N; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(number("wsChamferXCoords", 8 + static_cast<std::int32_t>(i), 6 + j), rows[i][3 + j]);
    EXPECT_EQ(number("wsChamferXCoords", 5, 6), 0.0);
    EXPECT_FALSE(cell("wsChamferXCoords", "F5").isEmpty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "済");
    const std::string U = std::to_string(N + 10);
    EXPECT_EQ(xLink("wsChamferX", "グラフ 1", 15), "wsChamferXData!$J$7:$J$" + U);
    EXPECT_EQ(yLink("wsChamferX", "グラフ 1", 15), "wsChamferXData!$K$7:$K$" + U);
    EXPECT_EQ(xLink("wsChamferXCoords", "グラフ 1", 10), "wsChamferXCoords!$G$8:$G$" + U);
    EXPECT_EQ(yLink("wsChamferXCoords", "グラフ 1", 10), "wsChamferXCoords!$H$8:$H$" + U);
    // Circles: 37 points a flank row, an empty pair between them.
    const std::size_t nF = N - 10;
    const std::int32_t circleRows = static_cast<std::int32_t>(38 * (nF + 1) - 1);
    EXPECT_FALSE(cell("wsChamferXData", 6 + circleRows, 19).isEmpty());
    EXPECT_TRUE(cell("wsChamferXData", 7 + 37, 19).isEmpty());
    EXPECT_EQ(xLink("wsChamferX", "グラフ 1", 16), "wsChamferXData!$S$7:$S$" + std::to_string(circleRows + 9));
    // Outlines (rows from 1): one row more than the array, filled with #N/A by the host.
    std::int32_t r = 7;
    while (!cell("wsChamferXData", r, 59).isError()) {
        ASSERT_FALSE(cell("wsChamferXData", r, 59).isEmpty()) << r;
        ++r;
    }
    EXPECT_TRUE(cell("wsChamferXData", r + 1, 59).isEmpty());
    for (const char* s : {"wsChamferX", "wsChamferXCoords", "wsChamferXData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferX");
}

// Each row's machine (X, Y) turned by +C is its (x, y); the approach rows keep to the
// circle through the first flank row; a flank row's tool centre lies R - depth off the
// involute along its normal.
TEST_F(RadialChamfer, ThePathFollowsTheInvoluteAtTheToolRadiusLessTheDepth) {
    compute("R");
    ASSERT_TRUE(prompts().empty());
    auto rows = path("R");
    const std::size_t nA = 10, nF = rows.size() - 1 - nA;
    for (const auto& r : rows) {
        const double c = rad(r[3]);
        EXPECT_NEAR(r[4] * std::cos(c) - r[5] * std::sin(c), r[1], 1e-9);
        EXPECT_NEAR(r[4] * std::sin(c) + r[5] * std::cos(c), r[2], 1e-9);
    }
    const double rho = std::hypot(rows[nA][1], rows[nA][2]);
    for (std::size_t i = 0; i < nA; ++i) EXPECT_NEAR(std::hypot(rows[i][1], rows[i][2]), rho, 1e-9) << i;
    EXPECT_NEAR(rows[0][1], rows[nA][1] + 2.0, 1e-12);  // the approach offset
    EXPECT_NEAR(rows[nA - 1][1], rows[nA][1] + 2.0 / nA, 1e-12);

    // The right flank of the tooth space: radius rb / cos a at polar angle beta_s / 2 +
    // inv a from the centre line (x > 0). The nearest point of it to a tool centre.
    const double rb = db() / 2.0;
    const double halfSpace = (PI / 30.0 - 2.0 * (std::tan(rad(20.0)) - rad(20.0))) / 2.0;
    auto distanceToFlank = [&](double x, double y) {
        auto d = [&](double a) {
            double r = rb / std::cos(a), t = halfSpace + std::tan(a) - a;
            return std::hypot(x - r * std::sin(t), y - r * std::cos(t));
        };
        double lo = 0.0, hi = 1.2;
        for (int i = 0; i < 200; ++i) {
            double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
            (d(m1) < d(m2) ? hi : lo) = d(m1) < d(m2) ? m2 : m1;
        }
        return d((lo + hi) / 2);
    };
    for (std::size_t k = 0; k <= nF; ++k) {
        const double depth = 0.2 + k * (0.3 - 0.2) / nF;
        const auto& r = rows[nA + k];
        EXPECT_NEAR(distanceToFlank(r[1], r[2]), 1.0 - depth, 1e-7) << k;
        EXPECT_NEAR(r[6], 0.0 + k * (-1.0 - 0.0) / nF, 1e-12);
    }
}

TEST_F(RadialChamfer, TheLeftFlankIsTheMirrorOfTheRight) {
    compute("R");
    compute("L");
    ASSERT_TRUE(prompts().empty());
    auto left = path("L"), right = path("R");
    ASSERT_EQ(left.size(), right.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        for (int j = 0; j < 7; ++j) {
            const bool negated = j == 1 || j == 3 || j == 4;
            EXPECT_EQ(left[i][j], negated ? -right[i][j] : right[i][j]) << i << "," << j;
        }
    // The coordinate tables follow: C and X negated, Y and Z kept.
    for (std::int32_t r = 8; r < 8 + static_cast<std::int32_t>(left.size()); ++r) {
        EXPECT_EQ(number("wsChamferXCoords", r, 2), -number("wsChamferXCoords", r, 6));
        EXPECT_EQ(number("wsChamferXCoords", r, 3), -number("wsChamferXCoords", r, 7));
        EXPECT_EQ(number("wsChamferXCoords", r, 4), number("wsChamferXCoords", r, 8));
    }
}

TEST_F(RadialChamfer, RowCountsFollowTheAnglesAndStopAtTwoHundred) {
    // The start at the outside diameter: two flank rows. C base angles less than one
    // degree apart: one approach row.
    put("wsChamferX", "D18", 64.0);
    put("wsChamferX", "D21", 0.6);
    compute("R");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(tableRows(6), 1u + 2u);

    // Start 58, outside 64, pitch 1 degree: the pressure angles 13.57 and 28.24 degrees
    // give Int(14.7) + 1 = 15 flank steps; C base angles 10.7 apart give 10 approach rows.
    put("wsChamferX", "D18", 58.0);
    put("wsChamferX", "D21", 10.7);
    compute("R");
    EXPECT_EQ(tableRows(6), 10u + 15u + 1u);
    const std::size_t nF = 15;
    for (auto [approach, rows] : {std::pair{200 - static_cast<int>(nF), 201}, std::pair{201 - static_cast<int>(nF), 0}}) {
        SCOPED_TRACE(approach);
        put("wsChamferX", "D21", approach + 0.5);
        compute("R");
        if (rows) {
            EXPECT_TRUE(prompts().empty());
            EXPECT_EQ(tableRows(6), static_cast<std::size_t>(rows));
        } else {
            EXPECT_EQ(prompts(), std::vector<std::string>{"座標数が200を超えました。\r\n「プログラム座標ピッチ」 と "
                                                          "「ｱﾌﾟﾛｰﾁ表示Z座標分割量」 を見直して下さい。" +
                                                          kStop});
            EXPECT_EQ(tableRows(6), 201u);  // the earlier result stays
        }
    }
}

TEST_F(RadialChamfer, TheStartDiameterMayBeTheBaseOrTheOutsideDiameter) {
    const std::string base = "歯元加工開始径は基礎円径より大きな値を入力してください。" + kStop;
    const std::string outside = "歯元加工開始径は外径より小さな値を入力してください。" + kStop;
    struct Case {
        double start;
        std::string shown;
    };
    // C13 = 64 here; the flank module of the axial approach would allow 65. A ball R 0.5
    // on the base circle keeps above the root circle, 0.69 mm below it.
    put("wsChamferX", "D31", 0.5);
    const Case cases[] = {{db(), ""},        {db() - 0.00005, ""}, {db() - 0.0002, base},
                          {64.0, ""},        {64.5, outside}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        call(kRadial + "clearRadialChamferResults", {Variant(std::string("R")), Variant(std::int16_t{0})});
        put("wsChamferX", "D18", c.start);
        compute("R");
        std::vector<std::string> expected;
        if (!c.shown.empty()) expected.push_back(c.shown);
        EXPECT_EQ(prompts(), expected);
        EXPECT_EQ(tableRows(6) == 0, !c.shown.empty());
    }
}

TEST_F(RadialChamfer, ClearingOneFlankLeavesTheOtherExceptTheSharedOutlines) {
    compute("L");
    compute("R");
    const std::string rightSeries = xLink("wsChamferX", "グラフ 1", 15);
    call(kRadial + "clearRadialChamferResults", {Variant(std::string("L")), Variant(std::int16_t{0})});
    for (std::int32_t c : {2, 17, 22, 31, 50, 52, 59, 61, 63}) EXPECT_TRUE(cell("wsChamferXData", 7, c).isEmpty()) << c;
    EXPECT_TRUE(cell("wsChamferXCoords", 8, 2).isEmpty());
    EXPECT_TRUE(cell("wsChamferXCoords", "B5").isEmpty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H9")), "");
    EXPECT_EQ(xLink("wsChamferX", "グラフ 1", 11), "wsChamferXData!$C$7:$C$10");
    EXPECT_EQ(xLink("wsChamferX", "グラフ 2", 9), "wsChamferXData!$Z$7:$Z$10");
    EXPECT_EQ(xLink("wsChamferXCoords", "グラフ 1", 7), "wsChamferXCoords!$C$8:$C$10");
    EXPECT_EQ(xLink("wsChamferXCoords", "グラフ 1", 6), "wsChamferXData!$AX$7:$AX$10");
    for (std::int32_t c : {9, 19, 24, 33, 54, 56}) EXPECT_FALSE(cell("wsChamferXData", 7, c).isEmpty()) << c;
    EXPECT_FALSE(cell("wsChamferXCoords", 8, 6).isEmpty());
    EXPECT_EQ(xLink("wsChamferX", "グラフ 1", 15), rightSeries);
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "済");
    for (const char* s : {"wsChamferX", "wsChamferXCoords", "wsChamferXData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
}

TEST_F(RadialChamfer, TheSectionViewRedrawsTheViewsOnlyAndLeavesTheDoneMark) {
    put("wsChamferX", "R4", 0.5);
    option("OptionButton_R", true);
    // After a clear there is no full result: the view does not mark the flank done.
    call(kRadial + "drawRadialChamferSection");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "");
    EXPECT_EQ(tableRows(6), 0u);
    EXPECT_FALSE(cell("wsChamferXData", 7, 28).isEmpty());  // view block AB:AC
    EXPECT_TRUE(cell("wsChamferXData", 7, 9).isEmpty());    // no full result written
    // After a full result the mark and the table stay as they were.
    compute("R");
    const std::size_t rows = tableRows(6);
    call(kRadial + "drawRadialChamferSection");
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "済");
    EXPECT_EQ(tableRows(6), rows);
    EXPECT_FALSE(cell("wsChamferXData", 7, 28).isEmpty());
    EXPECT_TRUE(cell("wsChamferXData", 7, 26).isEmpty());  // the left view: its button is off
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferX");
}

TEST_F(RadialChamfer, SectionViewExitsLeaveScreenUpdatingOn) {
    sheet("wsProfileData").Cells(4, 22)->setValue(Variant(1.0));
    sheet("wsProfileData").Cells(4, 23)->setValue(Variant(30.0));
    put("wsChamferX", "R4", -1.0);
    call(kRadial + "drawRadialChamferSection");
    EXPECT_EQ(prompts(), std::vector<std::string>{"軸座標の値がプラスです。 " + kStop});
    EXPECT_EQ(toDouble(cell("wsChamferX", "R4")), 0.0);
    EXPECT_TRUE(cell("wsChamferXData", 7, 40).isEmpty());  // nothing turned
    EXPECT_TRUE(app->ScreenUpdating());

    put("wsChamferX", "R4", 2.0);
    put("wsChamferX", "C15", std::string("なし"));
    put("wsChamferX", "D15", std::string("なし"));
    call(kRadial + "drawRadialChamferSection");
    EXPECT_EQ(prompts(), std::vector<std::string>{"加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。" + kStop});
    EXPECT_EQ(number("wsChamferXData", 7, 40), 1.0);  // spur gear: turned by 0
    EXPECT_TRUE(app->ScreenUpdating());
    for (const char* s : {"wsChamferX", "wsChamferXData"}) EXPECT_TRUE(isProtected(s)) << s;
}

// The section view turns the profile copies by the gear's lead, so it judges the gear by the
// gear sheet's rules first: a signed helix angle (the hand is C3) or a text in a gear cell
// is refused by its cell before anything is turned; so is a section depth that is no number
// or one beyond the program's words (turned by the lead it would be an infinite angle).
TEST_F(RadialChamfer, TheSectionViewRefusesAGearByItsCellBeforeTurning) {
    sheet("wsProfileData").Cells(4, 22)->setValue(Variant(1.0));
    sheet("wsProfileData").Cells(4, 23)->setValue(Variant(30.0));
    put("wsChamferX", "R4", 2.0);
    const struct { const char* sheet; const char* address; Variant value; const char* message; } cases[] = {
        {"wsGearInput", "C8", Variant(-15.0), "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {"wsGearInput", "C6", Variant("1,5"), "wsGearInput C6 の歯直角モジュールは数値を入力してください。"},
        {"wsGearInput", "C5", Variant(30.5), "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        {"wsChamferX", "R4", Variant("abc"), "wsChamferX R4 の断面位置は数値を入力してください。"},
        {"wsChamferX", "R4", Variant(1e308),
         "wsChamferX R4 の断面位置はNCプログラムに書ける範囲（±99999.999）の値を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const Variant kept = cell(c.sheet, c.address);
        put(c.sheet, c.address, c.value);
        call(kRadial + "drawRadialChamferSection");
        EXPECT_EQ(prompts(), std::vector<std::string>{c.message + kStop});
        EXPECT_TRUE(cell("wsChamferXData", 7, 40).isEmpty());  // nothing turned
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_EQ(app->activeSheet()->CodeName(), "wsChamferX");
        put(c.sheet, c.address, kept);
    }
}

TEST_F(RadialChamfer, TheHelixTurnsTheProfileCopiesByTheLeadOverTheDepth) {
    put("wsGearInput", "C8", 15.0);
    sheet("wsProfileData").Cells(4, 24)->setValue(Variant(0.0));
    sheet("wsProfileData").Cells(4, 25)->setValue(Variant(30.0));
    put("wsChamferX", "R4", 2.0);
    const double lead = PI * 30.0 * 2.0 / std::sin(rad(15.0));
    for (auto [hand, sign] : {std::pair{"LH", 1.0}, std::pair{"RH", -1.0}}) {
        put("wsChamferX", "C3", std::string(hand));
        call(kRadial + "drawRadialChamferSection");
        const double turn = sign * 2.0 * PI * 2.0 / lead;
        EXPECT_NEAR(number("wsChamferXData", 7, 42), -30.0 * std::sin(turn), 1e-12) << hand;
        EXPECT_NEAR(number("wsChamferXData", 7, 43), 30.0 * std::cos(turn), 1e-12) << hand;
    }
    prompts();
}

TEST_F(RadialChamfer, ASectionPlaneThatMissesTheTipGivesTheOneRowSeries) {
    // The flank rows far below the face, the approach from far above it in one display step.
    put("wsChamferX", "D19", 100.0);
    for (const char* a : {"D22", "D23"}) put("wsChamferX", a, -100.0);
    put("wsChamferX", "J36", 300.0);
    compute("R");
    ASSERT_TRUE(prompts().empty());
    for (std::int32_t c : {24, 33}) {
        EXPECT_EQ(number("wsChamferXData", 7, c), 999999.0);
        EXPECT_EQ(number("wsChamferXData", 7, c + 1), 999999.0);
        EXPECT_TRUE(cell("wsChamferXData", 8, c).isEmpty());
    }
    EXPECT_EQ(xLink("wsChamferX", "グラフ 1", 13), "wsChamferXData!$X$7:$X$10");
}

TEST_F(RadialChamfer, ALevelOrderMismatchStopsWithOneWarningAndKeepsThePreviousResult) {
    compute("R");
    ASSERT_TRUE(prompts().empty());
    const std::size_t before = tableRows(6);
    put("wsChamferX", "D29", 6.0);  // the shoulder ends above the holder face
    compute("R");
    EXPECT_EQ(prompts(), std::vector<std::string>{"工具の刃丈方向に形状不整合の可能性が有ります\r\n"
                                                  "描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。"});
    EXPECT_EQ(tableRows(6), before);
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "済");
}

// An input whose result would lie beyond the Double range is refused by its cell before
// any sheet changes, as beyond what the program's words carry: the previous table and done
// mark stay, the workbook is at rest.
TEST_F(RadialChamfer, AnInputBeyondTheProgramsWordsIsRefusedBeforeAnySheetChanges) {
    struct Case {
        const char* address;
        double value;
        const char* field;
    };
    const Case cases[] = {
        {"D22", 1e308, "加工終了Z座標"},
        {"D19", -1e308, "アプローチ開始Z座標"},
        {"D20", 1e308, "アプローチ開始X方向ずれ量"},
    };
    TrappedErrors errors(*lib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        compute("R");
        ASSERT_TRUE(prompts().empty());
        ASSERT_EQ(errors.take(), 0);
        const auto before = path("R");
        const std::size_t rows = tableRows(6);
        const Variant typed = cell("wsChamferX", c.address);
        put("wsChamferX", c.address, c.value);
        compute("R");
        EXPECT_EQ(errors.take(), 0);
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string("wsChamferX ") + c.address + " の" + c.field +
                                                      "はNCプログラムに書ける範囲（±99999.999）の値を入力してください。"
                                                      "\r\n計算を中止します。"});
        EXPECT_EQ(path("R"), before);
        EXPECT_EQ(tableRows(6), rows);
        EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "済");
        expectAtRest(*app, {"wsChamferX", "wsChamferXCoords", "wsChamferXData", "wsNcProgram"});
        put("wsChamferX", c.address, typed);
    }
}

TEST_F(RadialChamfer, AFailingSeriesEndsTheRequestWithTheSheetsProtectedAndNoMark) {
    series("wsChamferXCoords", "グラフ 1", 10).setFailLinks(true);
    compute("R");
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(toText(cell("wsNcProgram", "H10")), "");
    for (const char* s : {"wsChamferX", "wsChamferXCoords", "wsChamferXData", "wsNcProgram"})
        EXPECT_TRUE(isProtected(s)) << s;
    EXPECT_TRUE(app->ScreenUpdating());
}

TEST_F(RadialChamfer, DrawingBeforeAnyComputationFailsInItsTrapAndChangesNothing) {
    call(kRadial + "drawRadialChamferCharts", {Variant(std::string("R")), Variant(std::int16_t{0})});
    EXPECT_TRUE(cell("wsChamferXData", 7, 9).isEmpty());
    EXPECT_TRUE(isProtected("wsChamferXData"));
    EXPECT_TRUE(app->ScreenUpdating());
    call(kRadial + "computeRadialChamfer", {Variant(std::string("X")), Variant(std::int16_t{0}), Variant(0.0)});
    EXPECT_TRUE(prompts().empty());
    EXPECT_TRUE(cell("wsChamferXCoords", 8, 2).isEmpty());
}

TEST_F(RadialChamfer, TheFlankPatternPicksByTheTwoMachiningFlags) {
    const std::string yes = "あり", no = "なし";
    const std::tuple<std::string, std::string, double> cases[] = {
        {yes, yes, 5}, {yes, no, 3}, {no, yes, 5}, {no, no, 1}, {"x", yes, 0}, {yes, "", 0},
    };
    for (const auto& [a, b, expected] : cases) {
        Variant v = call(kRadial + "pickFlankPatternValue", {Variant(a), Variant(b), Variant(3.0), Variant(5.0)});
        EXPECT_EQ(toDouble(v), expected) << a << b;
    }
    EXPECT_EQ(toDouble(call(kRadial + "pickFlankPatternValue", {Variant(yes), Variant(yes), Variant(4.0), Variant(4.0)})), 4.0);
    Variant list(Array::dynamic(VarType::Variant, {{0, 1}}));  // a flag that is no text
    Variant bad = call(kRadial + "pickFlankPatternValue", {list, Variant(yes), Variant(3.0), Variant(5.0)});
    EXPECT_TRUE(bad.isError());
}

}  // namespace
}  // namespace hxk::test
