// The section stepping dialog through its buttons: the section position of the active
// process sheet moved by the step, and nothing on any other sheet.
#include <gtest/gtest.h>

#include "tests/process/process_workbook.h"

namespace hxk::test {
namespace {

// Each test gets its sheets and helpers from ProcessWorkbook. The step is typed into TextBox1, and
// the result is read from the position cell: R4 on the radial sheet, S4 on the ball sheet.
class SectionStepForm : public ProcessWorkbook {
protected:
    // The sheet has to be active before the run, because the form works on whichever sheet is in
    // front. The ball sheet has its own opening macro; any other name takes the second one.
    standin::Form& open(const std::string& from, const char* step) {
        standOn(from);
        run(from == "wsChamferBall" ? "i2n4my2n4l15" : "z6idutg5lumvd");
        standin::Form* f = form("SectionStepForm");
        EXPECT_NE(f, nullptr);
        f->control("TextBox1").type(step);
        return *f;
    }
    double position(const std::string& codeName, const char* cellAddress) {
        return toDouble(cell(codeName, cellAddress));
    }
};

TEST_F(SectionStepForm, PlusAndMinusMoveTheActiveSheetsPosition) {
    preset("wsChamferX", "R4", Variant(2.0));
    preset("wsChamferBall", "S4", Variant(10.0));
    // The form is opened once and stays loaded. Later it meets a different active sheet, so the
    // sheet must be looked up at each press and not remembered from the opening.
    standin::Form& f = open("wsChamferX", "0.5");
    EXPECT_EQ(f.Caption(), "任意断面の描画");
    f.control("CommandButton_Plus").click();
    EXPECT_EQ(position("wsChamferX", "R4"), 2.5);
    f.control("CommandButton_Minus").click();
    EXPECT_EQ(position("wsChamferX", "R4"), 2.0);
    // The same form on the ball sheet moves S4 only.
    standOn("wsChamferBall");
    f.control("TextBox1").type("1");
    f.control("CommandButton_Plus").click();
    EXPECT_EQ(position("wsChamferBall", "S4"), 11.0);
    EXPECT_EQ(position("wsChamferX", "R4"), 2.0);
    // A negative step moves plus down; a step of 0 writes the same position.
    f.control("TextBox1").type("-2.5");
    // Plus adds the signed step: 11.0 + (-2.5) = 8.5.
    f.control("CommandButton_Plus").click();
    EXPECT_EQ(position("wsChamferBall", "S4"), 8.5);
    f.control("TextBox1").type("0");
    f.control("CommandButton_Minus").click();
    EXPECT_EQ(position("wsChamferBall", "S4"), 8.5);
}

const std::string kNegativePosition = std::string("軸座標の値がプラスです。 ") + "\r\n" + "計算を中止します。";
// This text is the sign that a press got as far as the section routine. With both flanks set to
// なし, the routine stops at this check.
const std::string kNoFlank =
    std::string("加工（あり、なし）をどちらかの歯面で 'あり' を選択してください。") + "\r\n" + "計算を中止します。";

class SectionDrawing : public SectionStepForm {
protected:
    void SetUp() override {
        SectionStepForm::SetUp();
        // A spur gear, and neither flank of either sheet machined: the section routines run
        // their checks and draw nothing, so that what they were handed shows in their messages.
        for (auto [a, v] : {std::pair{"C5", 30.0}, {"C6", 2.0}, {"C7", 20.0}, {"C8", 0.0}})
            preset("wsGearInput", a, Variant(v));
        for (const char* s : {"wsChamferX", "wsChamferBall"})
            for (const char* c : {"C15", "D15"}) preset(s, c, Variant("なし"));
    }
};

// Both presses expect a list of exactly one message, so prompts() has to return what came since
// its previous call and not the whole log.
TEST_F(SectionDrawing, EachPressDrawsTheSectionAtTheNewPosition) {
    preset("wsChamferX", "R4", Variant(2.0));
    standin::Form& f = open("wsChamferX", "0.5");
    EXPECT_TRUE(prompts().empty()) << "opening from the radial sheet draws nothing";
    f.control("CommandButton_Plus").click();
    EXPECT_EQ(position("wsChamferX", "R4"), 2.5);
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoFlank});
    f.control("CommandButton_Minus").click();
    EXPECT_EQ(position("wsChamferX", "R4"), 2.0);
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoFlank});
}

TEST_F(SectionDrawing, APositionSteppedBelowZeroIsRefusedAndSetToZero) {
    // The first press gives 0.3 - 0.5 = -0.2, which is refused and written back as 0. The second
    // starts from 0, gives -0.5 and ends the same way, so the reset value is a stable starting
    // point.
    preset("wsChamferX", "R4", Variant(0.3));
    standin::Form& f = open("wsChamferX", "0.5");
    for (int press = 0; press < 2; ++press) {
        SCOPED_TRACE(press);
        f.control("CommandButton_Minus").click();
        EXPECT_EQ(prompts(), std::vector<std::string>{kNegativePosition});
        EXPECT_EQ(position("wsChamferX", "R4"), 0.0);
    }
    // The step box still holds 0.5, so the ball sheet goes to 0.25 - 0.5 = -0.25 and is reset too.
    preset("wsChamferBall", "S4", Variant(0.25));
    standOn("wsChamferBall");
    f.control("CommandButton_Minus").click();
    EXPECT_EQ(prompts(), std::vector<std::string>{kNegativePosition});
    EXPECT_EQ(position("wsChamferBall", "S4"), 0.0);
    EXPECT_EQ(position("wsChamferX", "R4"), 0.0);
}

TEST_F(SectionDrawing, OpeningFromTheBallSheetDrawsItsSectionAtOnce) {
    // A position that is already negative needs no press: the opening itself runs the check and
    // resets S4 to 0.
    preset("wsChamferBall", "S4", Variant(-1.0));
    open("wsChamferBall", "1");
    EXPECT_EQ(prompts(), std::vector<std::string>{kNegativePosition});
    EXPECT_EQ(position("wsChamferBall", "S4"), 0.0);
    // The second opening starts from that 0. It passes the sign check and stops at the flank
    // check, which shows that 0 counts as a valid position.
    open("wsChamferBall", "1");
    EXPECT_EQ(prompts(), std::vector<std::string>{kNoFlank});
}

TEST_F(SectionStepForm, OnAnyOtherSheetAPressDoesNothing) {
    preset("wsChamferX", "R4", Variant(2.0));
    preset("wsChamferBall", "S4", Variant(3.0));
    standin::Form& f = open("wsChamferX", "1");
    // The name wsChamferB is the beginning of wsChamferBall, so a sheet test that compared only
    // the start of the name would fail here.
    for (const char* other : {"wsChamferZ", "wsMenu", "wsChamferB"}) {
        SCOPED_TRACE(other);
        standOn(other);
        f.control("CommandButton_Plus").click();
        f.control("CommandButton_Minus").click();
        EXPECT_EQ(position("wsChamferX", "R4"), 2.0);
        EXPECT_EQ(position("wsChamferBall", "S4"), 3.0);
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(SectionStepForm, AStepOrAPositionThatIsNoNumberWritesNothing) {
    preset("wsChamferX", "R4", Variant(2.0));
    standin::Form& f = open("wsChamferX", "abc");
    f.control("CommandButton_Plus").click();
    EXPECT_EQ(position("wsChamferX", "R4"), 2.0);
    f.control("TextBox1").type("1");
    // The step is a valid number by now, so the text in R4 is the one thing left that can stop the
    // write.
    preset("wsChamferX", "R4", Variant("x"));
    f.control("CommandButton_Plus").click();
    // The cell is read as text, since a conversion to a number could not show that the "x" is
    // still there.
    EXPECT_EQ(text("wsChamferX", "R4"), "x");
    // Messages from these two presses are dropped; the test makes no claim about them.
    app->dialogs().log.clear();
}

}  // namespace
}  // namespace hxk::test
