// The axial tool-path dialog through its buttons: K4 of wsChamferBall moved by the step and
// kept between the start and the end positions shown in the form, with the messages.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

const std::string kStartMessage =
    std::string("軸方向座標(Z方向)の加工開始位置(端面側)よりプラスです。 ") + "\r\n" + "加工開始位置 10.000 で計算します。";
const std::string kAllEndsMessage = std::string("軸方向座標(Z方向)が、全ての加工終了位置(歯面側)よりマイナスです。 ") +
                                    "\r\n" + "加工終了位置 2.000 で計算します。";
const std::string kSomeEndsNotice =
    std::string("軸方向座標(Z方向)が、一部の加工終了位置(歯面側)よりマイナスです。 ") + "\r\n" +
    "これより、加工終了位置を超えたパスは、加工終了位置の軸方向座標で計算します。";

class AxialPathForm : public ProcessWorkbook {
protected:
    // Opens the form and gives it the path's positions: start 10, tip-side end `tip`,
    // root-side end `root`, as the boxes show them.
    standin::Form& open(const char* tip = "2.000", const char* root = "4.000") {
        run("g2upbc7dykz");
        standin::Form* f = form("AxialPathForm");
        EXPECT_NE(f, nullptr);
        f->control("TextBox_S").type("10.000");
        f->control("TextBox_E_tip").type(tip);
        f->control("TextBox_E_root").type(root);
        return *f;
    }
    double k4() { return toDouble(cell("wsChamferBall", "K4")); }
    std::string memo(standin::Form& f) { return toText(f.control("TextBox_dummyMemo").Value()); }
};

TEST_F(AxialPathForm, TheRangeTestsAreStrictAndTheNoticeComesOncePerZone) {
    standin::Form& f = open();
    EXPECT_EQ(f.Caption(), "工具軸方向移動軌跡の描画");
    EXPECT_EQ(memo(f), "0");
    enum Move { Up, Down };
    struct Step {
        Move move;
        const char* step;
        double from;
        double k4;
        const std::string* message;
        const char* memo;
    } steps[] = {
        {Up, "0.5", 9.5, 10, nullptr, "0"},                 // exactly on the start
        {Up, "0.5", 9.6, 10, &kStartMessage, "0"},          // above it: clamped
        {Down, "0.5", 4.5, 4, nullptr, "0"},                // exactly on the upper end
        {Down, "0.5", 4, 3.5, &kSomeEndsNotice, "1"},       // below some ends
        {Down, "0.5", 3.5, 3, nullptr, "1"},                // the notice only once
        {Down, "1", 3, 2, nullptr, "1"},                    // exactly on the lower end: some ends
        {Down, "0.5", 2, 2, &kAllEndsMessage, "1"},         // below every end: clamped
        {Down, "0.5", 2, 2, &kAllEndsMessage, "1"},         // every time
        {Up, "0.5", 2, 2.5, nullptr, "0"},                  // an upward move clears the memo
        {Down, "0.25", 2.5, 2.25, &kSomeEndsNotice, "1"},   // so the notice comes again
        {Down, "-1", 9.5, 10.5, nullptr, "1"},              // a negative step: tested against the ends only
        {Up, "-10", 10.5, 0.5, nullptr, "0"},               // and upward against the start only
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++i);
        preset("wsChamferBall", "K4", Variant(s.from));
        f.control("TextBox1").type(s.step);
        f.control(s.move == Up ? "CommandButton_Up" : "CommandButton_Down").click();
        EXPECT_DOUBLE_EQ(k4(), s.k4);
        std::vector<std::string> shown = prompts();
        if (s.message) EXPECT_EQ(shown, std::vector<std::string>{*s.message});
        else EXPECT_TRUE(shown.empty()) << shown.front();
        EXPECT_EQ(memo(f), s.memo);
    }
}

TEST_F(AxialPathForm, EqualEndsLeaveNoZoneBelowSomeOfThem) {
    standin::Form& f = open("2.000", "2.000");
    preset("wsChamferBall", "K4", Variant(2.5));
    f.control("TextBox1").type("1");
    f.control("CommandButton_Down").click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kAllEndsMessage});
    EXPECT_EQ(k4(), 2.0);
}

TEST_F(AxialPathForm, AStepOrABoxThatIsNoNumberLeavesK4Unmoved) {
    standin::Form& f = open();
    struct Case {
        const char* box;
        const char* value;
        const char* button;
    } cases[] = {
        {"TextBox1", "abc", "CommandButton_Down"},
        {"TextBox1", "", "CommandButton_Up"},
        {"TextBox_E_tip", "x", "CommandButton_Down"},
        {"TextBox_E_root", "", "CommandButton_Down"},
        {"TextBox_S", "?", "CommandButton_Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.button);
        open();
        f.control("TextBox1").type("1");
        f.control(c.box).type(c.value);
        preset("wsChamferBall", "K4", Variant(5.0));
        f.control(c.button).click();
        EXPECT_EQ(k4(), 5.0);
        app->dialogs().log.clear();
    }
}

TEST_F(AxialPathForm, ANewOpeningStartsWithTheMemoAtZero) {
    standin::Form& f = open();
    preset("wsChamferBall", "K4", Variant(4.0));
    f.control("TextBox1").type("1");
    f.control("CommandButton_Down").click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kSomeEndsNotice});
    app->unloadForm(f);
    standin::Form& again = open();
    EXPECT_EQ(memo(again), "0");
    preset("wsChamferBall", "K4", Variant(4.0));
    again.control("TextBox1").type("1");
    again.control("CommandButton_Down").click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kSomeEndsNotice});
}

}  // namespace
}  // namespace hxk::test
