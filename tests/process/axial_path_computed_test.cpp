// The axial tool-path dialog on a computed ball end-mill side chamfer: the opening draws the
// path once at K4 and shows the start and the two end positions of its table, and a move
// below every end is clamped to the lower one.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/ball_semitop/ball_workbook.h"

namespace hxk::test {
namespace {

const char* const kComputeBallChamfer = HXK_EXPORT_NAME("y6cqsd0g93kd", "_p2mp24fd60rz9s@4");
const char* const kAxialPath = HXK_EXPORT_NAME("t8s1rfdry9", "_n6yixw53n@4");
const char* const kOpenAxialPathForm = HXK_EXPORT_NAME("g2upbc7dykz", "_u5y7cwixuy@0");

std::string shown(double z) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", z);
    return text;
}

class AxialPathOnAComputedPath : public BallWorkbook {
protected:
    standin::Control& box(standin::Form& f, const char* name) { return f.control(name); }
};

TEST_F(AxialPathOnAComputedPath, TheOpeningShowsThePathsStartAndEnds) {
    call(kComputeBallChamfer, {Variant("R")});
    dynamic_cast<standin::Control&>(*sheet("wsChamferBall").Controls("OptionButton_R0")).setValue(Variant(true));
    const double k4 = num("wsChamferBall", "K4");
    // The table the dialog will be handed, computed the same way at the same K4.
    std::vector<Variant> args = {Variant(Array::dynamic(VarType::Double))};
    call(kAxialPath, args);
    ASSERT_TRUE(args[0].isArray());
    const Array& path = args[0].arrayValue();
    ASSERT_GE(path.ubound(1), 3) << "at least two passes";
    const double start = toDouble(path(0, 3));
    const double tipEnd = toDouble(path(1, 3));
    double rootEnd = 0;
    for (std::int32_t r = 1; r <= path.ubound(1); r += 2) rootEnd = toDouble(path(r, 3));
    app->dialogs().log.clear();

    call(kOpenAxialPathForm);
    standin::Form* f = app->loadedForm("AxialPathForm");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(toText(box(*f, "TextBox_S").Value()), shown(start));
    EXPECT_EQ(toText(box(*f, "TextBox_E_tip").Value()), shown(tipEnd));
    EXPECT_EQ(toText(box(*f, "TextBox_E_root").Value()), shown(rootEnd));
    EXPECT_EQ(toText(box(*f, "TextBox_dummyMemo").Value()), "0");
    EXPECT_EQ(num("wsChamferBall", "K4"), k4);
    EXPECT_TRUE(prompts().empty());

    // Far below every end: clamped to the lower end as the box shows it.
    box(*f, "TextBox1").type("1000");
    box(*f, "CommandButton_Down").click();
    const double lower = std::min(toDouble(Variant(shown(tipEnd))), toDouble(Variant(shown(rootEnd))));
    EXPECT_EQ(num("wsChamferBall", "K4"), lower);
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("加工終了位置 " + shown(lower) + " で計算します。"), std::string::npos);
    EXPECT_TRUE(app->ScreenUpdating());
}

}  // namespace
}  // namespace hxk::test
