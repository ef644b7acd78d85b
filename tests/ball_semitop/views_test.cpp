// The section and axial-path views of the side chamfer through their exports: the depth
// check, the helix twist of the profiles, the section circles, the axial-path circles with
// the path handed back, and the data sheet protected after every way out.
#include "tests/ball_semitop/ball_workbook.h"

namespace hxk::test {
namespace {

const char* const kCompute = HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4");
const char* const kSection = HXK_EXPORT_NAME("a2mt09e9", "_d3jimgc62@0");
const char* const kAxialPath = HXK_EXPORT_NAME("t8s1rfdry9", "_n6yixw53n@4");

class Views : public BallWorkbook {
protected:
    void option(const char* name, bool on) {
        dynamic_cast<standin::Control&>(*sheet("wsChamferBall").Controls(name)).setValue(Variant(on));
    }
    void expectRestored() {
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(sheet("wsChamferBallData").ProtectContents());
    }
};

TEST_F(Views, ANegativeDepthIsRefusedAndSetToZero) {
    set("wsChamferBall", "S4", -1.0);
    call(kSection);
    EXPECT_EQ(prompts(), std::vector<std::string>{"軸座標の値がプラスです。 \r\n計算を中止します。"});
    EXPECT_EQ(num("wsChamferBall", "S4"), 0.0);
    EXPECT_TRUE(cell("wsChamferBallData", "P7").isEmpty());
    expectRestored();
}

// The section view turns the profiles by the gear's lead, so it judges the gear by the gear
// sheet's rules first: a signed helix angle (the hand is C3), a text in a gear cell or a tooth
// count that is no whole number is refused by its cell before anything is turned.
TEST_F(Views, TheSectionRefusesAGearByItsCellBeforeTurning) {
    set("wsChamferBall", "S4", 3.0);
    const struct { const char* address; Variant value; const char* message; } cases[] = {
        {"C8", Variant(-15.0), "wsGearInput C8 のねじれ角は 0 以上 90 より小さな値を入力してください。"},
        {"C6", Variant("1,5"), "wsGearInput C6 の歯直角モジュールは数値を入力してください。"},
        {"C5", Variant(30.5), "wsGearInput C5 の歯数は 0 より大きな整数を入力してください。"},
        {"C7", Variant(0.0), "wsGearInput C7 の歯直角圧力角は 0 より大きく 90 より小さな値を入力してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const Variant kept = cell("wsGearInput", c.address);
        set("wsGearInput", c.address, c.value);
        app->dialogs().log.clear();
        call(kSection);
        EXPECT_EQ(prompts(), std::vector<std::string>{std::string(c.message) + "\r\n計算を中止します。"});
        EXPECT_TRUE(cell("wsChamferBallData", "P7").isEmpty());  // nothing turned
        expectRestored();
        set("wsGearInput", c.address, kept);
    }
}

struct TwistCase {
    const char* hand;
    double helix;
    double sign;  // of the turn per depth; 0: none
};

TEST_F(Views, TheProfilesTurnByTheHelixTwistOverTheDepth) {
    const TestGear g;
    for (const TwistCase& c : {TwistCase{"RH", 15, -1}, TwistCase{"LH", 15, 1}, TwistCase{"-", 15, 1},
                               TwistCase{"RH", 0, 0}}) {
        SCOPED_TRACE(std::string(c.hand) + std::to_string(c.helix));
        set("wsChamferBall", "C3", c.hand);
        set("wsGearInput", "C8", c.helix);
        set("wsChamferBall", "S4", 3.0);
        call(kSection);
        const double lead = c.helix == 0 ? 1 : kPi * g.z * g.mn / std::sin(rad(c.helix));
        const double theta = c.sign * 2 * kPi * 3.0 / lead;
        for (const auto& [from, to] : {std::pair{22, 16}, std::pair{26, 22}}) {
            const auto src = readRows("wsProfileData", 4, from, 10, from + 1);
            const auto out = readRows("wsChamferBallData", 7, to, 13, to + 1);
            for (std::size_t i = 0; i < src.size(); ++i) {
                EXPECT_NEAR(out[i][0], src[i][0] * std::cos(theta) - src[i][1] * std::sin(theta), 1e-9);
                EXPECT_NEAR(out[i][1], src[i][0] * std::sin(theta) + src[i][1] * std::cos(theta), 1e-9);
            }
        }
        expectRestored();
    }
}

TEST_F(Views, AStrokeEndExactlyRFromThePlaneGivesACircleOfRadiusZero) {
    call(kCompute, {Variant("L")});
    const double endZ = num("wsChamferBallCoords", "E9");  // the first stroke's end
    option("OptionButton_L", true);
    option("OptionButton_R", false);
    set("wsChamferBall", "S4", 1.0 - endZ);  // the plane lies R = 1 above that end
    call(kSection);
    const double P = num("wsChamferBallCoords", "C9"), Q = num("wsChamferBallCoords", "D9");
    const double c = rad(num("wsChamferBallCoords", "B9"));
    for (std::int32_t r = 7; r <= 43; ++r) {
        EXPECT_NEAR(num("wsChamferBallData", "R" + std::to_string(r)), P * std::cos(c) - Q * std::sin(c), 1e-6);
        EXPECT_NEAR(num("wsChamferBallData", "S" + std::to_string(r)), P * std::sin(c) + Q * std::cos(c), 1e-6);
    }
    expectRestored();
}

TEST_F(Views, SectionCirclesAreTheBallsCutAtTheDepth) {
    call(kCompute, {Variant("L")});
    option("OptionButton_L", true);
    option("OptionButton_R", false);
    set("wsChamferBall", "S4", 0.0);
    call(kSection);
    const std::int32_t last = lastRow("wsChamferBallData", 18, 7);
    ASSERT_GT(last, 7);
    EXPECT_EQ((last - 7 + 2) % 38, 0);  // whole circles, the trailing gap dropped
    EXPECT_TRUE(cell("wsChamferBallData", "R" + std::to_string(last + 1)).isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "T7").isEmpty());
    expectRestored();
}

// The views take the computation's steps: a ball too large for its tooth space is refused
// by its tip radius there too, and neither view draws a circle of it.
TEST_F(Views, ABallTooLargeForItsSpaceIsRefusedByEachView) {
    for (const char* name : {"OptionButton_L", "OptionButton_L0"}) option(name, true);
    for (const char* name : {"OptionButton_R", "OptionButton_R0"}) option(name, false);
    set("wsChamferBall", "S4", 0.0);
    set("wsChamferBall", "C29", 3.0);
    set("wsChamferBall", "C34", 6.0);
    call(kSection);
    Array path = Array::dynamic(VarType::Double);
    std::vector<Variant> args = {Variant(path)};
    call(kAxialPath, args);
    const std::string message =
        "wsChamferBall C29 の刃先Rは歯溝の反対側の歯面に届かない値を入力してください。\r\n計算を中止します。";
    EXPECT_EQ(prompts(), (std::vector<std::string>{message, message}));
    // The section's circles (R) and the axial path's (I) of the left flank.
    for (const char* first : {"R7", "I7"}) EXPECT_TRUE(cell("wsChamferBallData", first).isEmpty()) << first;
    expectRestored();
}

TEST_F(Views, BothFlanksOffIsRefusedWithScreenUpdatingBackOn) {
    set("wsChamferBall", "C15", "なし");
    set("wsChamferBall", "D15", "なし");
    call(kSection);
    Array path = Array::dynamic(VarType::Double);
    std::vector<Variant> args = {Variant(path)};
    call(kAxialPath, args);
    const std::string message = "加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。\r\n計算を中止します。";
    EXPECT_EQ(prompts(), (std::vector<std::string>{message, message}));
    expectRestored();
}

TEST_F(Views, TheAxialPathHandsBackTheLastFlanksPathAndDrawsItsCircles) {
    call(kCompute, {Variant("L")});
    call(kCompute, {Variant("R")});
    option("OptionButton_L0", true);
    option("OptionButton_R0", true);
    set("wsChamferBall", "K4", 0.0);
    std::vector<Variant> args = {Variant()};
    call(kAxialPath, args);
    ASSERT_TRUE(args[0].isArray());
    const auto right = readRows("wsChamferBallCoords", 8, 6, 8 + rowsOf(args[0]) - 1, 9);
    for (std::int32_t i = 0; i < rowsOf(args[0]); ++i)
        for (std::int32_t j = 0; j < 4; ++j) EXPECT_EQ(el(args[0], i, j), right[i][j]);
    // The right flank's circles remain; the left's and the centre paths are cleared.
    EXPECT_FALSE(cell("wsChamferBallData", "M7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "I7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "B7").isEmpty());
    EXPECT_TRUE(cell("wsChamferBallData", "D7").isEmpty());
    expectRestored();
}

}  // namespace
}  // namespace hxk::test
