// The gear input sheet's reads, refreshes and hob generation drawing through the exports
// of the library on the stand-in: what the data sheet, the chart "グラフ 1" and the result
// cells S5 to S11 hold afterwards, and the state the workbook is left in, also when the
// refresh fails or the run ends inside it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "shell/program_constants.h"
#include "tests/input/input_workbook.h"
#include "tests/support/export_name.h"
#include "tests/support/request_end.h"

namespace hxk::test {
namespace {

using standin::Area;

constexpr double kTolerance = 1e-9;
constexpr double kDegree = PI / 180;

// Column numbers of the data sheet's blocks.
constexpr std::int32_t B = 2, F = 6, H = 8, R = 18, S = 19, T = 20, U = 21, V = 22, X = 24, Y = 25, Z = 26,
                       AB = 28;

// A helical gear cut by a hob of half-pitch tooth thickness, without chamfer or protuberance.
const std::map<std::string, Variant>& baseInputs() {
    static const std::map<std::string, Variant> cells = {
        {"C5", Variant(30.0)},     {"C6", Variant(3.0)},        {"C7", Variant(20.0)},
        {"C8", Variant(15.0)},     {"C9", Variant("歯直転位係数")}, {"C10", Variant(0.2)},
        {"C11", Variant(0.1)},     {"C12", Variant(0.0)},       {"C13", Variant(100.0)},
        {"S17", Variant(0.0)},     {"S18", Variant(0.0)},       {"C17", Variant(1.0)},
        {"C18", Variant(4.0)},     {"C19", Variant(3.75)},      {"C20", Variant(PI * 3 / 2)},
        {"C21", Variant(6.75)},    {"C22", Variant(1.14)},      {"C23", Variant("なし")},
        {"C24", Variant(0.0)},     {"C25", Variant(0.0)},       {"C26", Variant("なし")},
        {"C27", Variant(0.0)},     {"C28", Variant(0.0)},       {"C29", Variant(0.0)},
    };
    return cells;
}

double inv(double a) { return std::tan(a) - a; }

class HobGenerationSheet : public InputWorkbook {
protected:
    void SetUp() override {
        InputWorkbook::SetUp();
        enter(baseInputs());
    }

    standin::Worksheet& data() { return sheet("wsProfileData"); }

    double result(const char* address) { return toDouble(cell("wsGearInput", address)); }
    Variant valueAt(std::int32_t row, std::int32_t column) { return data().value(row, column); }
    double number(std::int32_t row, std::int32_t column) { return toDouble(valueAt(row, column)); }
    // The last row of a column that holds a value.
    std::int32_t lastFilledRow(std::int32_t column) { return data().endFrom(1048576, column, host::kXlUp).top; }
    double width(std::int32_t column) { return data().columnWidth(column); }

    const standin::Series& series(int n) { return chart("wsGearInput").series(n); }
    // The cells series n is bound to: x column, y column, first and last row.
    void expectSeriesOn(int n, std::int32_t xColumn, std::int32_t firstRow, std::int32_t lastRow) {
        SCOPED_TRACE("series " + std::to_string(n));
        const auto& x = series(n).xSource();
        const auto& y = series(n).ySource();
        ASSERT_EQ(x.sheet, &data());
        ASSERT_EQ(y.sheet, &data());
        EXPECT_EQ(x.area, (Area{firstRow, xColumn, lastRow, xColumn}));
        EXPECT_EQ(y.area, (Area{firstRow, xColumn + 1, lastRow, xColumn + 1}));
    }
    void expectAtRest() {
        EXPECT_FALSE(visible("wsProfileData"));
        EXPECT_TRUE(isProtected("wsProfileData"));
        EXPECT_TRUE(isProtected("wsGearInput"));
        EXPECT_TRUE(app->EnableEvents());
        EXPECT_TRUE(app->ScreenUpdating());
    }
    // The transverse geometry of the base inputs.
    double transversePressureAngle() { return std::atan(std::tan(20 * kDegree) / std::cos(15 * kDegree)); }
    double pitchDiameter() { return 30 * 3 / std::cos(15 * kDegree); }
    double baseDiameter() { return pitchDiameter() * std::cos(transversePressureAngle()); }
};

TEST_F(HobGenerationSheet, FullRefreshLeavesTheWorkbookAtRest) {
    data().Unprotect();
    data().setVisible(host::kXlSheetVisible);
    run("refreshHobGeneration");
    expectAtRest();
    EXPECT_TRUE(messages().empty());
}

// With a hob tooth of half the pitch the datum addendum is the hob's addendum.
TEST_F(HobGenerationSheet, GeneratedRootDiameterOfAHalfPitchHob) {
    run("refreshHobGeneration");
    EXPECT_NEAR(result("S11"), 86.8748562369, kTolerance);
    EXPECT_NEAR(result("S11"), pitchDiameter() - 2 * 3.75 + 2 * 3 * 0.2, kTolerance);
    EXPECT_NEAR(number(4, 14), result("S11") / 2, kTolerance) << "the root circle N:O";
    EXPECT_NEAR(number(4, 16), result("S10") / 2, kTolerance) << "the form circle P:Q";
}

// Without a tip chamfer the tooth keeps its full thickness at the outside diameter:
// s = da ((PI/2 + 2 x tan an) / z + inv at - inv aa), cos aa = db / da.
TEST_F(HobGenerationSheet, WithoutChamferTheTipIsUntouched) {
    run("refreshHobGeneration");
    const double da = 100, at = transversePressureAngle(), aa = std::acos(baseDiameter() / da);
    const double thickness = da * ((PI / 2 + 2 * 0.2 * std::tan(20 * kDegree)) / 30 + inv(at) - inv(aa));
    EXPECT_DOUBLE_EQ(result("S5"), 100);
    EXPECT_NEAR(result("S6"), thickness, kTolerance);
    EXPECT_EQ(result("S7"), 0);
    EXPECT_EQ(result("S8"), 0);
    EXPECT_TRUE(cell("wsGearInput", "S9").isString());
}

// The finished flanks leave the base circle at half the finished tooth-space angle on
// either side of the vertical axis; the angle comes from C11, not from C10.
TEST_F(HobGenerationSheet, FinishedFlanksStartOnTheBaseCircleOfTheFinishedSpace) {
    run("refreshHobGeneration");
    const double at = transversePressureAngle(), xf = 0.1;
    const double e = (PI - 4 * xf * std::cos(15 * kDegree) * std::tan(at)) / 30 - 2 * inv(at);
    const double rb = baseDiameter() / 2;
    EXPECT_NEAR(number(4, X), rb * std::sin(e / 2), kTolerance);
    EXPECT_NEAR(number(4, Y), rb * std::cos(e / 2), kTolerance);
    // The mirror flank follows one empty row after the first.
    std::int32_t gap = 4;
    while (!valueAt(gap, X).isEmpty()) ++gap;
    EXPECT_NEAR(number(gap + 1, X), -rb * std::sin(e / 2), kTolerance);
    EXPECT_NEAR(number(gap + 1, Y), rb * std::cos(e / 2), kTolerance);
    // Every point of the flanks lies between the base circle and the outside circle.
    for (std::int32_t r = 4; r <= lastFilledRow(X); ++r) {
        if (valueAt(r, X).isEmpty()) continue;
        const double radius = std::hypot(number(r, X), number(r, Y));
        EXPECT_GE(radius, rb - kTolerance);
        EXPECT_LE(radius, 50 + 0.02);
    }
}

// Each block fills exactly its array's rows from row 4; the varying series run 6 rows past
// the last point of an array counted from 0 (F:G) and 7 past one counted from 1 (V:W, X:Y).
TEST_F(HobGenerationSheet, BlocksCoverTheirRowsAndTheSeriesEndBelowThem) {
    run("refreshHobGeneration");
    struct Varying {
        int series;
        std::int32_t column;
        std::int32_t rowsPastLastPoint;
    } varying[] = {{1, F, 6}, {2, V, 7}, {7, X, 7}};
    for (const Varying& v : varying) {
        SCOPED_TRACE(v.series);
        const std::int32_t last = lastFilledRow(v.column);
        EXPECT_GT(last, 10);
        expectSeriesOn(v.series, v.column, 4, last + v.rowsPastLastPoint);
        EXPECT_FALSE(valueAt(last, v.column + 1).isEmpty());
    }
    // The circles have 271 points, the centre lines five rows with the middle one empty.
    for (std::int32_t column : {H, 10, 12, 14, 16}) {
        SCOPED_TRACE(column);
        EXPECT_EQ(lastFilledRow(column), 274);
        EXPECT_EQ(lastFilledRow(column + 1), 274);
        EXPECT_NEAR(std::hypot(number(100, column), number(100, column + 1)), number(4, column), kTolerance);
    }
    EXPECT_EQ(lastFilledRow(Z), 8);
    EXPECT_TRUE(valueAt(6, Z).isEmpty());
    EXPECT_TRUE(valueAt(3, B).isEmpty()) << "rows 1 to 3 are the workbook's";
}

TEST_F(HobGenerationSheet, TheCirclesOfS17AndS18) {
    run("refreshHobGeneration");
    data().Unprotect();
    data().Range("R4")->setValue(Variant(7.0));
    data().Protect();
    enter({{"S17", Variant(0.0)}, {"S18", Variant(5.0)}});
    run("refreshObdColumns");
    EXPECT_EQ(width(R), 0);
    EXPECT_EQ(width(S), 0);
    EXPECT_EQ(number(4, R), 7) << "a hidden pair keeps what it held";
    EXPECT_DOUBLE_EQ(width(T), 8.22);
    EXPECT_DOUBLE_EQ(width(U), 8.22);
    EXPECT_NEAR(number(4, T), 2.5, kTolerance);
    EXPECT_NEAR(number(4, U), 0, kTolerance);
    EXPECT_NEAR(number(274, T), 0, kTolerance);
    EXPECT_NEAR(number(274, U), -2.5, kTolerance);
    EXPECT_TRUE(valueAt(275, T).isEmpty());

    enter("S17", Variant(1e-9));
    run("refreshObdColumns");
    EXPECT_DOUBLE_EQ(width(R), 8.22) << "a diameter not exactly 0 is a circle";
    EXPECT_NEAR(number(4, R), 5e-10, 1e-20);
    EXPECT_TRUE(isProtected("wsProfileData"));
    EXPECT_TRUE(isProtected("wsGearInput"));
}

// The ball construction belongs to the over-ball measure only; a drawing for it shows the
// columns again after a drawing of another kind has hidden them.
TEST_F(HobGenerationSheet, TheBallConstructionOnlyForTheOverBallKind) {
    struct Kind {
        const char* kind;
        double cutting, finished, ballOrSpan;
        bool ball;
    } kinds[] = {
        {"ﾏﾀｷﾞ歯厚", 32.8, 32.7, 4, false},
        {"OBD", 102.514627024667, 102.4, 5.5, true},
        {"歯直転位係数", 0.2, 0.1, 0, false},
    };
    auto& button = dynamic_cast<standin::Control&>(*gear().Controls("CommandButton_obdOnOff"));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        enter({{"C9", Variant(k.kind)}, {"C10", Variant(k.cutting)}, {"C11", Variant(k.finished)},
               {"C12", Variant(k.ballOrSpan)}});
        run("refreshHobGeneration");
        EXPECT_EQ(button.Visible(), k.ball);
        for (std::int32_t c = AB; c <= AB + 7; ++c) EXPECT_DOUBLE_EQ(width(c), k.ball ? 8.22 : 0.0);
        if (k.ball) {
            EXPECT_EQ(lastFilledRow(AB), 124) << "121 points of the ball";
            EXPECT_EQ(lastFilledRow(AB + 2), 124);
            EXPECT_EQ(lastFilledRow(AB + 4), 274) << "the contact circle";
            EXPECT_GT(lastFilledRow(AB + 6), 10) << "the flanks through the contact points";
            // The ball touches the contact circle: its centre is on the y axis.
            EXPECT_NEAR(number(4, AB) + number(64, AB), 0, 1e-9);
        } else {
            for (std::int32_t c = AB; c <= AB + 7; ++c) EXPECT_EQ(lastFilledRow(c), 1);
        }
        EXPECT_TRUE(messages().empty());
    }
}

// A protuberance angle above the pressure angle fails the hob's checks: their messages,
// the three series on empty rows 4 to 10, and no earlier hob's results left in S5 to S11.
TEST_F(HobGenerationSheet, AHobFailingItsChecks) {
    run("refreshHobGeneration");
    ASSERT_FALSE(cell("wsGearInput", "S11").isEmpty());
    enter({{"C26", Variant("あり")}, {"C27", Variant(0.1)}, {"C28", Variant(25.0)}, {"C29", Variant(1.0)}});
    run("refreshHobGeneration");
    const std::vector<std::string> shown = messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "プロチュ角度が正しく有りません。");
    EXPECT_EQ(shown.back(), "描画を中止します。");
    expectSeriesOn(1, F, 4, 10);
    expectSeriesOn(2, V, 4, 10);
    expectSeriesOn(7, X, 4, 10);
    for (const char* c : {"S5", "S6", "S7", "S8", "S9", "S10", "S11"})
        EXPECT_TRUE(cell("wsGearInput", c).isEmpty()) << c;
    for (std::int32_t c : {F, V, X}) EXPECT_EQ(lastFilledRow(c), 1) << "nothing left of the earlier drawing";
    expectAtRest();
}

// The rolling step is C17 / C18 of one angular pitch; the hob is drawn at 2n + 1
// positions, n = floor((sqrt((rf + h)^2 - rf^2) + t) / (r step)) + 1.
TEST_F(HobGenerationSheet, RollingStepSetsTheNumberOfHobPositions) {
    auto positions = [&] {
        int blocks = 1;
        for (std::int32_t r = 4; r <= lastFilledRow(F); ++r)
            if (valueAt(r, F).isEmpty()) ++blocks;
        return blocks;
    };
    auto expected = [&](double numerator, double denominator) {
        const double rf = result("S11") / 2, h = 6.75, t = PI * 3 / 2, r = pitchDiameter() / 2;
        const double step = 2 * PI / 30 * numerator / denominator;
        const double n = std::floor((std::sqrt((rf + h) * (rf + h) - rf * rf) + t) / (r * step)) + 1;
        return 2 * static_cast<int>(n) + 1;
    };
    enter({{"C17", Variant(1.0)}, {"C18", Variant(2.0)}});
    run("refreshHobGeneration");
    const int halfPitch = positions();
    EXPECT_EQ(halfPitch, expected(1, 2));
    enter("C18", Variant(8.0));
    run("refreshHobGeneration");
    EXPECT_EQ(positions(), expected(1, 8));
    EXPECT_GT(positions(), halfPitch);
}

TEST_F(HobGenerationSheet, RefreshingTwiceGivesWhatOnceGives) {
    auto snapshot = [&] {
        std::vector<Variant> s;
        s.push_back(data().readValues(Area{1, 1, 1200, 50}));
        s.push_back(gear().readValues(Area{5, S, 11, S}));
        for (int n : {1, 2, 7}) {
            s.push_back(Variant(series(n).xSource().area.bottom));
            s.push_back(Variant(series(n).ySource().area.bottom));
        }
        return s;
    };
    enter({{"S17", Variant(20.0)}, {"S18", Variant(30.0)}});
    run("refreshHobGeneration");
    const std::vector<Variant> once = snapshot();
    run("refreshHobGeneration");
    const std::vector<Variant> twice = snapshot();
    ASSERT_EQ(once.size(), twice.size());
    for (std::size_t i = 0; i < once.size(); ++i) EXPECT_TRUE(sameValue(once[i], twice[i])) << i;
}

// The light refresh reads the gear again and redraws the two circles, nothing else.
TEST_F(HobGenerationSheet, TheLightRefreshLeavesTheHobTheSeriesAndTheResults) {
    run("refreshHobGeneration");
    const Variant results = gear().readValues(Area{5, S, 11, S});
    // Every block but the circle pairs of S17 and S18.
    auto drawing = [&] {
        return std::vector<Variant>{data().readValues(Area{1, B, 1200, R - 1}),
                                    data().readValues(Area{1, V, 1200, Z + 1})};
    };
    const std::vector<Variant> drawn = drawing();
    const Area seriesOne = series(1).xSource().area;
    enter({{"C5", Variant(41.0)}, {"C13", Variant(140.0)}, {"C19", Variant(4.0)}, {"S17", Variant(10.0)}});
    run("refreshObdColumns");
    EXPECT_TRUE(sameValue(gear().readValues(Area{5, S, 11, S}), results));
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_TRUE(sameValue(drawing()[i], drawn[i])) << "the blocks of the last full refresh, part " << i;
    EXPECT_EQ(series(1).xSource().area, seriesOne);
    EXPECT_NEAR(number(4, R), 5, kTolerance);
    EXPECT_TRUE(isProtected("wsProfileData"));
    EXPECT_TRUE(isProtected("wsGearInput"));
}

// A text in a number cell (refused by its cell) and a measure kind the gear model does not
// know (its message, then the end of the run) leave the workbook at rest, through the
// trapped export and through the body that the job loaders call.
TEST_F(HobGenerationSheet, AFailedRefreshPutsTheWorkbookBackAtRest) {
    struct Case {
        const char* what;
        const char* address;
        Variant value;
        const char* exportName;
        const char* message;
    } cases[] = {
        {"text in C6", "C6", Variant("abc"), "refreshHobGeneration",
         "wsGearInput C6 の歯直角モジュールは数値を入力してください。\r\n描画を中止します。"},
        {"text in C20", "C20", Variant("abc"), HXK_EXPORT_NAME("o2m60aecz6", "_s6ne342w7k@0"),
         "wsGearInput C20 のホブ歯厚は数値を入力してください。\r\n描画を中止します。"},
        {"unknown kind", "C9", Variant("xyz"), "refreshHobGeneration",
         "歯厚入力選択が正しく有りません。\r\n処理を中止します。"},
        {"empty kind", "C9", Variant(""), HXK_EXPORT_NAME("o2m60aecz6", "_s6ne342w7k@0"),
         "歯厚入力選択が正しく有りません。\r\n処理を中止します。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(baseInputs());
        enter(c.address, c.value);
        app->dialogs().log.clear();
        run(c.exportName);
        expectAtRest();
        const std::vector<std::string> shown = messages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], c.message);
        EXPECT_EQ(lib->hostControl()->endPending(), 0);
    }
}

// Inputs from which no gear is generated are refused by their cell before the data sheet
// changes: the message names the cell and what it must hold, the drawing, its series and
// the results of the last refresh stay, and the workbook is left at rest. The gear's own
// cells follow the rules that every computation applies.
TEST_F(HobGenerationSheet, InputsWithoutAGearAreRefusedByTheirCell) {
    const std::string angle = "の歯直角圧力角は 0 より大きく 90 より小さな値を入力してください。";
    const std::string helix = "のねじれ角は 0 以上 90 より小さな値を入力してください。";
    const std::string teeth = "の歯数は 0 より大きな値を入力してください。";
    const std::string outside = "の外径は歯底径と基礎円径より大きく、歯形の描ける値を入力してください。";
    const struct {
        const char* address;
        Variant value;
        std::string message;
    } cases[] = {
        {"C7", Variant(0.0), "wsGearInput C7 " + angle},
        {"C7", Variant(-5.0), "wsGearInput C7 " + angle},
        {"C7", Variant(90.0), "wsGearInput C7 " + angle},
        {"C8", Variant(90.0), "wsGearInput C8 " + helix},
        {"C8", Variant(-30.0), "wsGearInput C8 " + helix},
        {"C5", Variant(), "wsGearInput C5 " + teeth},
        {"C5", Variant(0.0), "wsGearInput C5 " + teeth},
        {"C5", Variant(24.5), "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        // The hob's tip line, 3.75 below the pitch circle of 6.2 mm, passes the centre.
        {"C5", Variant(2.0), "wsGearInput C5 の歯数は歯底径が 0 より大きくなる値を入力してください。"},
        {"C6", Variant(0.0), "wsGearInput C6 の歯直角モジュールは 0 より大きな値を入力してください。"},
        {"C13", Variant(), "wsGearInput C13 " + outside},
        {"C13", Variant(0.0), "wsGearInput C13 " + outside},
        {"C13", Variant(86.8), "wsGearInput C13 " + outside},  // the root circle is 86.87
        // The flanks from the base circle of 87.19 out to it would not fit their table.
        {"C13", Variant(1e6), "wsGearInput C13 " + outside},
        // 290000 positions on each side, more than the hob's table counts.
        {"C18", Variant(100000.0), "wsGearInput C18 のホブ送りはホブ位置が片側 32767 以内となる値を入力してください。"},
        {"C18", Variant(0.0), "wsGearInput C18 のホブ送りは 0 より大きな値を入力してください。"},
        {"C17", Variant(-1.0), "wsGearInput C17 のホブ送りは 0 より大きな値を入力してください。"},
        {"C6", Variant("1,5"), "wsGearInput C6 の歯直角モジュールは数値を入力してください。"},
        {"C20", Variant("abc"), "wsGearInput C20 のホブ歯厚は数値を入力してください。"},
        // A hob tooth turned inside out by a sign or a depth.
        {"C19", Variant(0.0), "wsGearInput C19 のホブ歯末のたけは 0 より大きな値を入力してください。"},
        {"C20", Variant(-3.0), "wsGearInput C20 のホブ歯厚は 0 より大きな値を入力してください。"},
        {"C21", Variant(1.0), "wsGearInput C21 のホブ全歯たけはホブ歯末のたけ（C19）より大きな値を入力してください。"},
        {"C22", Variant(-0.4), "wsGearInput C22 のホブ歯先Rは 0 以上の値を入力してください。"},
        // A cell holds no infinity and no NaN as a number; typed, they are texts.
        {"C13", Variant("66 mm"), "wsGearInput C13 の外径は数値を入力してください。"},
        {"C10", Variant("NaN"), "wsGearInput C10 の切削時の歯厚は数値を入力してください。"},
        {"S17", Variant("-inf"), "wsGearInput S17 の表示円径は数値を入力してください。"},
    };
    run("refreshHobGeneration");
    ASSERT_TRUE(messages().empty());
    auto drawing = [&] {
        std::vector<Variant> s{data().readValues(Area{1, 1, 1200, 50}), gear().readValues(Area{5, S, 11, S})};
        for (int n : {1, 2, 7}) s.push_back(Variant(series(n).xSource().area.bottom));
        return s;
    };
    const std::vector<Variant> drawn = drawing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        enter(c.address, c.value);
        app->dialogs().log.clear();
        for (const char* name : {"refreshHobGeneration", HXK_EXPORT_NAME("o2m60aecz6", "_s6ne342w7k@0")}) {
            run(name);
            EXPECT_EQ(messages(), std::vector<std::string>{c.message + "\r\n描画を中止します。"});
            app->dialogs().log.clear();
            EXPECT_TRUE(isProtected("wsProfileData"));
            EXPECT_TRUE(isProtected("wsGearInput"));
            EXPECT_TRUE(app->EnableEvents());
            EXPECT_TRUE(app->ScreenUpdating());
            EXPECT_EQ(lib->hostControl()->endPending(), 0);
            const std::vector<Variant> after = drawing();
            for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_TRUE(sameValue(after[i], drawn[i])) << i;
        }
        enter(baseInputs());
    }
}

// A negative protuberance amount is refused where the protuberance is on, and taken as
// nothing where it is off.
TEST_F(HobGenerationSheet, ANegativeProtuberanceIsRefusedWhereItIsOn) {
    enter({{"C26", Variant("あり")}, {"C27", Variant(-0.1)}, {"C28", Variant(25.0)}, {"C29", Variant(1.0)}});
    app->dialogs().log.clear();
    run("refreshHobGeneration");
    EXPECT_EQ(messages(), std::vector<std::string>{"wsGearInput C27 のプロチュ量は 0 以上の値を入力してください。\r\n描画を中止します。"});
    enter({{"C26", Variant("なし")}});
    app->dialogs().log.clear();
    run("refreshHobGeneration");
    EXPECT_EQ(messages(), std::vector<std::string>{});
}

// A measure that gives the gear no teeth is refused by the cell that fails, before the data
// sheet changes: the ball or span the measure takes, then the measure of the cut or of the
// finished gear, then the outside diameter the teeth leave no space on; so is a gear too
// large for any coordinate the NC program holds.
TEST_F(HobGenerationSheet, MeasuresThatGiveNoTeethAreRefusedByTheirCell) {
    const std::string ball = "wsGearInput C12 のボール径・またぎ歯数は 0 より大きな値を入力してください。";
    const std::string span = "wsGearInput C12 のボール径・またぎ歯数は 1 以上で歯数より小さな整数を入力してください。";
    const std::string tooth = "の歯厚は基礎円上の歯厚が 0 より大きくなる値を入力してください。";
    const std::string size =
        "wsGearInput C6 の歯直角モジュールは基準円径（歯数×モジュール÷cos ねじれ角）が 199999.998 以下となる値を入力して"
        "ください。";
    const Variant obd("OBD"), spanKind("ﾏﾀｷﾞ歯厚");
    const struct {
        std::map<std::string, Variant> cells;
        std::string message;
    } cases[] = {
        {{{"C9", obd}, {"C10", Variant(101.0)}, {"C12", Variant(0.0)}}, ball},
        {{{"C9", obd}, {"C10", Variant(101.0)}, {"C12", Variant(-3.5)}}, ball},
        {{{"C9", spanKind}, {"C10", Variant(32.0)}, {"C12", Variant(2.5)}}, span},
        {{{"C9", spanKind}, {"C10", Variant(32.0)}, {"C12", Variant(0.0)}}, span},
        {{{"C9", spanKind}, {"C10", Variant(32.0)}, {"C12", Variant(30.0)}}, span},
        {{{"C9", obd}, {"C10", Variant(0.0)}, {"C12", Variant(5.0)}}, "wsGearInput C10 の切削時" + tooth},
        {{{"C10", Variant(-3.0)}}, "wsGearInput C10 の切削時" + tooth},
        {{{"C11", Variant(-3.0)}}, "wsGearInput C11 の仕上げ" + tooth},
        // The teeth of a shift of 5 close their spaces below the outside diameter.
        {{{"C10", Variant(5.0)}}, "wsGearInput C13 の外径は歯底径と基礎円径より大きく、歯形の描ける値を入力してください。"},
        {{{"C6", Variant(1e308)}}, size},
        {{{"C5", Variant(1e15)}}, "wsGearInput C5 の歯数は 99999 以下の整数を入力してください。"},
        {{{"C5", Variant(99999.0)}}, size},
    };
    run("refreshHobGeneration");
    ASSERT_TRUE(messages().empty());
    const Variant drawn = data().readValues(Area{1, 1, 1200, 50});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        enter(c.cells);
        app->dialogs().log.clear();
        run("refreshHobGeneration");
        EXPECT_EQ(messages(), std::vector<std::string>{c.message + "\r\n描画を中止します。"});
        expectAtRest();
        EXPECT_TRUE(sameValue(data().readValues(Area{1, 1, 1200, 50}), drawn));
        enter(baseInputs());
    }
}

// The over-ball measure typed in the order of the sheet, its kind before its ball: the
// profile shift cell shows #VALUE! until the ball is there, no runtime error comes on the
// way, and the gear then draws with the shift of its measure.
TEST_F(HobGenerationSheet, AnOverBallMeasureTypedBeforeItsBallDraws) {
    const double dp = 5.25;
    const double M = toDouble(lib->call(HXK_EXPORT_NAME("q5mb7ricba8r8x", "_t5bgyt471m9@24"),
                                        {Variant(30.0), Variant(3.0), Variant(20.0), Variant(15.0), Variant(dp),
                                         Variant(0.2)}));
    TrappedErrors trapped(*lib);
    enter("C9", Variant("OBD"));
    enter("C10", Variant(M));
    EXPECT_TRUE(cell("wsGearInput", "F10").isError());
    enter("C12", Variant(dp));
    EXPECT_NEAR(toDouble(cell("wsGearInput", "F10")), 0.2, 1e-12);
    EXPECT_EQ(trapped.take(), 0);
    enter("C11", Variant(M));
    app->dialogs().log.clear();
    run("refreshHobGeneration");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(trapped.take(), 0);
}

// The light refresh reads the gear cells too, and refuses a text in one of them by its cell
// as the full refresh does, leaving the circles as they were.
TEST_F(HobGenerationSheet, TheLightRefreshRefusesATextByItsCell) {
    enter("S17", Variant(10.0));
    run("refreshHobGeneration");
    const Variant circle = data().readValues(Area{4, R, 274, S});
    for (const auto& [address, message] :
         {std::pair{"S18", "wsGearInput S18 の表示円径は数値を入力してください。"},
          std::pair{"C5", "wsGearInput C5 の歯数は数値を入力してください。"}}) {
        SCOPED_TRACE(address);
        enter({{"S17", Variant(20.0)}, {address, Variant("1,5")}});
        app->dialogs().log.clear();
        run("refreshObdColumns");
        EXPECT_EQ(messages(), std::vector<std::string>{std::string(message) + "\r\n描画を中止します。"});
        EXPECT_TRUE(sameValue(data().readValues(Area{4, R, 274, S}), circle));
        EXPECT_TRUE(isProtected("wsProfileData"));
        EXPECT_TRUE(isProtected("wsGearInput"));
        EXPECT_TRUE(app->ScreenUpdating());
        enter(baseInputs());
    }
}

// Where the hob positions stand too far apart for few teeth, no position reaches down to
// the space's centre line: the refresh names the rolling step, and a finer one generates
// the space.
TEST_F(HobGenerationSheet, PositionsTooFarApartForTheSpaceAreRefusedByTheStep) {
    enter({{"C5", Variant(5.0)}, {"C6", Variant(0.5)}, {"C7", Variant(14.5)}, {"C8", Variant(0.0)},
           {"C10", Variant(0.0)}, {"C11", Variant(0.0)}, {"C13", Variant(3.5)}, {"C17", Variant(1.0)},
           {"C18", Variant(1.0)}, {"C19", Variant(0.625)}, {"C20", Variant(PI * 0.25)}, {"C21", Variant(1.125)},
           {"C22", Variant(0.1)}});
    run("refreshHobGeneration");
    EXPECT_EQ(messages(), std::vector<std::string>{"wsGearInput C18 のホブ送りは歯溝の形状が求まる細かな送りとなる値を"
                                                   "入力してください。\r\n描画を中止します。"});
    expectAtRest();
    expectSeriesOn(2, V, 4, 10);
    EXPECT_TRUE(cell("wsGearInput", "S11").isEmpty());
    enter("C18", Variant(2.0));
    app->dialogs().log.clear();
    run("refreshHobGeneration");
    EXPECT_TRUE(messages().empty());
    EXPECT_NEAR(result("S11"), 5 * 0.5 - 2.5 * 0.5, 1e-12);
}

// Real gears compute through the full refresh, from few teeth with the hob turned far
// between its positions to large ones, across modules, pressure angles, helix angles of
// both hands (the hand is not the gear sheet's) and profile shifts: no message, the root
// circle where the hob's tip line rolls, and a tooth space traced from the neighbouring
// tooth down to the space's centre line on that circle.
TEST_F(HobGenerationSheet, RealGearsCompute) {
    const struct { double z, m, angle, helix, shift; } gears[] = {
        {8, 1.5, 30, 0, 0.3},   {7, 2, 20, 0, 0.5},     {9, 12, 14.5, 30, -0.5}, {12, 0.5, 14.5, 0, -0.5},
        {17, 1.5, 30, 0, 0},    {20, 2.5, 25, 45, 0.8}, {23, 2.5, 20, 15, 0.2}, {37, 6, 25, 0, 0},
        {60, 4, 20, 30, -0.2},  {100, 0.5, 30, 10, 0.8}, {200, 2, 25, 30, -0.2}, {250, 8, 20, 10, 0},
    };
    for (const auto& c : gears) {
        SCOPED_TRACE(std::to_string(c.z) + " " + std::to_string(c.m));
        const double d = c.z * c.m / std::cos(c.helix * kDegree);
        const double root = d - 2.5 * c.m + 2 * c.shift * c.m;
        enter({{"C5", Variant(c.z)}, {"C6", Variant(c.m)}, {"C7", Variant(c.angle)}, {"C8", Variant(c.helix)},
               {"C10", Variant(c.shift)}, {"C11", Variant(c.shift)}, {"C13", Variant(d + 2 * c.m * (1 + c.shift))},
               {"C19", Variant(1.25 * c.m)}, {"C20", Variant(PI * c.m / 2)}, {"C21", Variant(2.25 * c.m)},
               {"C22", Variant(0.1 * c.m)}});
        app->dialogs().log.clear();
        run("refreshHobGeneration");
        EXPECT_TRUE(messages().empty());
        expectAtRest();
        EXPECT_NEAR(result("S11"), root, 1e-9 * d);
        std::int32_t last = 4;
        while (!valueAt(last + 1, V).isEmpty()) ++last;
        EXPECT_NEAR(number(4, V), (root / 2 + 2.25 * c.m) * std::sin(PI / c.z), 1e-9 * d);
        EXPECT_LT(std::fabs(number(last, V)), c.m / 100);
        EXPECT_NEAR(std::hypot(number(last, V), number(last, V + 1)), root / 2, 1e-3 * c.m);
    }
}

// The hob's tip chamfer: its depth from where it starts to cut, and the thickness it takes
// off each flank at the outside diameter; a chamfer that starts nowhere on the tooth shows
// the marker 999999 and has no depth.
TEST_F(HobGenerationSheet, TheTipChamferOfTheHob) {
    run("refreshHobGeneration");
    const double fullThickness = result("S6");
    struct Case {
        double height, angle;
        bool starts;
    } cases[] = {{3, 30, true}, {2, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        enter({{"C23", Variant("あり")}, {"C24", Variant(c.height)}, {"C25", Variant(c.angle)}});
        run("refreshHobGeneration");
        EXPECT_TRUE(messages().empty());
        if (c.starts) {
            EXPECT_LT(result("S5"), 100);
            EXPECT_DOUBLE_EQ(result("S7"), (100 - result("S5")) / 2);
            EXPECT_GT(result("S8"), 0);
            EXPECT_DOUBLE_EQ(result("S8"), (fullThickness - result("S6")) / 2);
        } else {
            EXPECT_EQ(result("S5"), 999999);
            EXPECT_EQ(result("S7"), 0);
        }
    }
}

// Drawing before any read has no model to draw: the trap ends it, nothing is written.
TEST_F(HobGenerationSheet, DrawingBeforeAnyReadWritesNothing) {
    run("drawHobGeneration");
    EXPECT_TRUE(cell("wsGearInput", "S5").isEmpty());
    data().Unprotect();
    run("drawObdCircles");
    EXPECT_EQ(width(R), 0) << "both diameters 0: the pairs are hidden, no gear needed";
    EXPECT_EQ(width(T), 0);
}

}  // namespace
}  // namespace hxk::test
