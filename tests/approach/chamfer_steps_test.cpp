// The common chamfer steps through the three modules' exports: done marks, the tool
// readers and the end-mill checks with their messages, the profile copy turned into the
// chart data, and a path turned back into the gear frame through an array by reference.
#include <array>
#include <cmath>
#include <tuple>

#include "tests/approach/approach_workbook.h"

namespace hxk::test {
namespace {

// Drives exported routines by name on an in-memory workbook and checks what a user would see:
// cells, sheet protection, events and prompts. Each call name is one of these module prefixes
// joined to a routine name, so a step that several modules offer can be run through the same cases
// in a loop. Inputs reach a routine either through worksheet cells, as for the tool readers, or as
// Variant arguments, as for the shape check and the path rotation. Within a loop the workbook
// carries over from case to case, so each case has to overwrite or clear what the previous one
// left.
const std::string kRadial = "hxk::approach::radial::";
const std::string kFlank = "hxk::approach::axial_flank::";
const std::string kRoot = "hxk::approach::axial_root::";

class ChamferSteps : public ApproachWorkbook {};

TEST_F(ChamferSteps, DoneMarksGoToTheModulesCellsAndLeaveTheProgramSheetProtected) {
    struct Case {
        std::string module;
        std::string flank;
        const char* cell;  // nullptr: nothing written
    };
    // The flank text is matched exactly in the radial and flank modules: "LR" and lower-case "r"
    // mark nothing. The root module marks H7 whatever the text is, even when it is empty.
    const Case cases[] = {
        {kRadial, "L", "H9"},   {kRadial, "R", "H10"}, {kRadial, "LR", nullptr},
        {kFlank, "L", "H6"},    {kFlank, "R", "H8"},   {kFlank, "r", nullptr},
        {kRoot, "root", "H7"},  {kRoot, "L", "H7"},    {kRoot, "", "H7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module + c.flank);
        call(c.module + "markProcessDone", {Variant(c.flank)});
        EXPECT_TRUE(isProtected("wsNcProgram"));
        for (const char* h : {"H6", "H7", "H8", "H9", "H10"}) {
            bool marked = c.cell && std::string(h) == c.cell;
            EXPECT_EQ(toText(cell("wsNcProgram", h)), marked ? "済" : "") << h;
        }
        // Events stay on: the program sheet's Change event is raised by the write.
        app->events().log.clear();
        // Both switches start off here, so finding them on afterwards shows that the clear sets
        // them itself. The empty log shows that events are not switched on until the cell has been
        // written.
        app->setScreenUpdating(false);
        app->setEnableEvents(false);
        call(c.module + "clearProcessDoneMark", {Variant(c.flank)});
        EXPECT_TRUE(app->ScreenUpdating());
        EXPECT_TRUE(app->EnableEvents());
        EXPECT_TRUE(app->events().log.empty());
        EXPECT_TRUE(isProtected("wsNcProgram"));
        for (const char* h : {"H6", "H7", "H8", "H9", "H10"}) EXPECT_EQ(toText(cell("wsNcProgram", h)), "") << h;
    }
}

TEST_F(ChamferSteps, MarkingRaisesTheProgramSheetsChangeEvent) {
    app->events().log.clear();
    call(kFlank + "markProcessDone", {Variant("L")});
    // This has to be an ASSERT, because back() on an empty log is undefined behaviour.
    ASSERT_FALSE(app->events().log.empty());
    EXPECT_EQ(app->events().log.back().owner, "wsNcProgram");
    EXPECT_EQ(app->events().log.back().event, "Change");
}

// R 1, tip angle 20 degrees: the full-radius width is 2 tan 35 deg = 1.4004.
TEST_F(ChamferSteps, TheAxialCutterTipIsRefusedBelowTheFullRadiusWidth) {
    struct Case {
        double R, w;
        bool refused;
    };
    // A width of 0 skips the comparison: R 50 would otherwise need about 70.02. The last case sits
    // just under the limit, since 2 tan 35 deg is 1.400415 and 1.4004 is still smaller, so a limit
    // rounded to four decimals would let it through.
    const Case cases[] = {{1, 1.4, true}, {1, 1.5, false}, {1, 0, false}, {50, 0, false}, {1, 1.4004, true}};
    for (const std::string& module : {kFlank, kRoot})
        for (const Case& c : cases) {
            SCOPED_TRACE(module + std::to_string(c.w));
            put("wsChamferZ", "D32", c.R);
            put("wsChamferZ", "D33", c.w);
            put("wsChamferZ", "D34", 20.0);
            put("wsChamferZ", "D35", 5.0);
            call(module + "readCutterTipData", {Variant(std::int16_t{4})});
            std::vector<std::string> expected;
            if (c.refused) expected.push_back("仮想刃先幅が刃先フル時より小さいです。\r\n描画を中止します。");
            // The whole list is compared, so an accepted case also proves that no other message
            // appeared and that none was left from the case before.
            EXPECT_EQ(prompts(), expected);
        }
}

// The radial end-mill block: the same worked width, refused by the end-mill check.
TEST_F(ChamferSteps, TheRadialToolBlockIsCheckedAsAnEndMill) {
    const double block[] = {30, 20, 1, 1.4, 20, 5, 45, 8};  // rows 29-36: H, Dh, R, w, a, L, s, D
    // Index i lands in row 29 + i, so the width at index 3 goes to D32, the one cell changed for
    // the second call.
    for (int i = 0; i < 8; ++i) put("wsChamferX", "D" + std::to_string(29 + i), block[i]);
    call(kRadial + "readCutterTipData", {Variant(std::int16_t{4})});
    EXPECT_EQ(prompts(), std::vector<std::string>{"刃先径が刃先フルR時より小さいです。\r\n描画を中止します。"});
    put("wsChamferX", "D32", 1.5);
    call(kRadial + "readCutterTipData", {Variant(std::int16_t{4})});
    EXPECT_TRUE(prompts().empty());
}

TEST_F(ChamferSteps, EndMillChecksShowTheFirstFailureOnly) {
    const std::string shoulder = "肩角（ash）が 0 のため形状が成立しません。\r\n描画を中止します。";
    const std::string tip = "刃先径が刃先フルR時より小さいです。\r\n描画を中止します。";
    const std::string edge = "刃長が刃先Rに対して小さすぎます。\r\n描画を中止します。";
    const std::string levels =
        "工具の刃丈方向に形状不整合の可能性が有ります\r\n描画は継続しますが、工具形状に問題が有れば、工具入力値を訂正してください。";
    const std::string holder = "ホルダ径がシャンク径より小さいです。\r\n工具入力値を訂正してください。";
    struct Case {
        const char* name;
        double R, w, a, L, H, s, D, Dh;
        std::vector<std::string> shown;
    };
    // Apart from the last row, each case breaks one rule at most. In the shoulder level cases the
    // edge top is about 1.4004 + 2 * 5 * tan 20 deg = 5.04 wide, and a 45 degree shoulder out to 8
    // adds about 1.48 of height. It therefore ends near 6.48, above H 6 but far below the H 30 of
    // the other cases.
    const Case cases[] = {
        // A ball end mill whose shank is its edge-top width: tan 45 deg with the 15-digit PI
        // makes that width 5.99999999999999, still equal to 6.
        {"ball end mill", 3, 0, 0, 10, 30, 0, 6, 10, {}},
        {"no shoulder, shank wider", 3, 0, 0, 10, 30, 0, 7, 10, {shoulder}},
        {"tip below full radius", 1, 1.4, 20, 5, 30, 45, 8, 10, {tip}},
        {"edge too short", 3, 0, 0, 2, 30, 45, 8, 10, {edge}},
        {"shoulder above holder face", 1, 0, 20, 5, 6, 45, 8, 10, {levels}},
        {"holder thinner than shank", 1, 0, 20, 5, 30, 45, 8, 6, {holder}},
        {"the level check stops before the holder check", 1, 0, 20, 5, 6, 45, 8, 6, {levels}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are not in the order of the sheet block: H follows L, and Dh comes last.
        // The vector is named so that D, at index 6, can be read back after the call.
        std::vector<Variant> args = {c.R, c.w, c.a, c.L, c.H, c.s, c.D, c.Dh};
        lib->call(kRadial + "checkEndMillShape", args);
        EXPECT_EQ(prompts(), c.shown);
        EXPECT_EQ(toDouble(args[6]), c.D);  // by reference, not changed
    }
}

TEST_F(ChamferSteps, TheProfileCopyIsTurnedIntoTheChartDataFromRowSeven) {
    // Source pair 22/23 from row 4: two points with a gap between them.
    auto& profile = sheet("wsProfileData");
    profile.Cells(4, 22)->setValue(Variant(1.0));
    profile.Cells(4, 23)->setValue(Variant(2.0));
    profile.Cells(6, 22)->setValue(Variant(3.0));
    profile.Cells(6, 23)->setValue(Variant(4.0));
    auto& data = sheet("wsChamferXData");
    data.Unprotect();
    // Old values fill the target well past the new data, so the test fails if the routine only
    // overwrites the rows it needs. Source row 4 goes to row 7, the gap in row 5 to row 8, and row
    // 6 to row 9.
    for (int r = 7; r <= 30; ++r) data.Cells(r, 40)->setValue(Variant(99.0));
    data.Protect();

    Variant source = std::int16_t{22}, target = std::int16_t{40}, angle = 0.0;
    lib->call(kRadial + "rotateProfilePoints", {source, target, angle});
    EXPECT_EQ(number("wsChamferXData", 7, 40), 1.0);
    EXPECT_EQ(number("wsChamferXData", 7, 41), 2.0);
    EXPECT_TRUE(cell("wsChamferXData", 8, 40).isEmpty());
    EXPECT_EQ(number("wsChamferXData", 9, 40), 3.0);
    EXPECT_EQ(number("wsChamferXData", 9, 41), 4.0);
    for (int r = 10; r <= 30; ++r) EXPECT_TRUE(cell("wsChamferXData", r, 40).isEmpty()) << r;
    EXPECT_TRUE(isProtected("wsChamferXData"));

    // A turn keeps each point's distance from the gear axis and adds the angle to its own.
    angle = 0.3;
    lib->call(kRadial + "rotateProfilePoints", {source, target, angle});
    // The angle is in radians: point (1, 2) lies at 1.107 and must end at 1.407. Both points stay
    // well inside the range of atan2, so the difference needs no wrapping.
    for (auto [row, x, y] : {std::tuple{7, 1.0, 2.0}, std::tuple{9, 3.0, 4.0}}) {
        double u = number("wsChamferXData", row, 40), v = number("wsChamferXData", row, 41);
        EXPECT_NEAR(std::hypot(u, v), std::hypot(x, y), 1e-12);
        EXPECT_NEAR(std::atan2(v, u) - std::atan2(y, x), 0.3, 1e-12);
    }
}

TEST_F(ChamferSteps, AProfileColumnWithoutPointsClearsTheTargetAndWritesNothing) {
    auto& data = sheet("wsChamferXData");
    data.Unprotect();
    // The two old values lie in different columns and rows, so clearing just the first column or
    // the first row would not pass.
    data.Cells(7, 42)->setValue(Variant(5.0));
    data.Cells(8, 43)->setValue(Variant(5.0));
    data.Protect();
    Variant source = std::int16_t{24}, target = std::int16_t{42}, angle = 0.0;
    lib->call(kRadial + "rotateProfilePoints", {source, target, angle});
    EXPECT_TRUE(cell("wsChamferXData", 7, 42).isEmpty());
    EXPECT_TRUE(cell("wsChamferXData", 8, 43).isEmpty());
    EXPECT_TRUE(isProtected("wsChamferXData"));
}

// Builds a path of C in degrees, X and Y in columns 0 to 2; column 3 exists but is not set. The
// base shifts the row bounds only, so base 1 gives an array that has no row 0.
Variant pathOf(std::vector<std::array<double, 3>> rows, std::int32_t base = 0) {
    const auto n = static_cast<std::int32_t>(rows.size());
    Array a = Array::dynamic(VarType::Double, {{base, base + n - 1}, {0, 3}});
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < 3; ++j) a.set({base + i, j}, Variant(rows[i][j]));
    return Variant(std::move(a));
}

TEST_F(ChamferSteps, APathIsTurnedBackByItsCAngleThroughAnArrayByReference) {
    for (const std::string& module : {kFlank, kRoot}) {
        SCOPED_TRACE(module);
        // Turning by +C gives x = X cos C - Y sin C and y = X sin C + Y cos C, so (10, 0) at 90
        // degrees becomes (0, 10). That row needs a tolerance because the cosine of 90 degrees is
        // not exactly zero in floating point, while C 0 must return 3 and 4 exactly. For the -30
        // degree row only the distance from the axis is checked.
        std::vector<Variant> args = {pathOf({{90, 10, 0}, {0, 3, 4}, {-30, 2, 5}})};
        Variant q = lib->call(module + "rotatePathToGearFrame", args);
        ASSERT_TRUE(q.isArray());
        const Array& a = q.arrayValue();
        EXPECT_EQ(a.elementType(), VarType::Double);
        EXPECT_EQ(a.lbound(1), 0);
        EXPECT_EQ(a.ubound(1), 2);
        EXPECT_EQ(a.ubound(2), 1);
        EXPECT_NEAR(toDouble(a(0, 0)), 0.0, 1e-12);
        EXPECT_NEAR(toDouble(a(0, 1)), 10.0, 1e-12);
        EXPECT_EQ(toDouble(a(1, 0)), 3.0);
        EXPECT_EQ(toDouble(a(1, 1)), 4.0);
        EXPECT_NEAR(std::hypot(toDouble(a(2, 0)), toDouble(a(2, 1))), std::hypot(2.0, 5.0), 1e-12);
        // The caller's array is the one it passed.
        EXPECT_EQ(toDouble(args[0].arrayValue()(0, 0)), 90.0);
    }
}

TEST_F(ChamferSteps, APathWithoutRowZeroAnswersValueError) {
    // The second input is an empty Variant, not an array at all. Both must come back as an error
    // value in the result, 2015 being Excel's #VALUE!.
    for (Variant path : {pathOf({{0, 1, 2}}, 1), Variant()}) {
        std::vector<Variant> args = {path};
        Variant q = lib->call(kFlank + "rotatePathToGearFrame", args);
        EXPECT_TRUE(q.isError());
        EXPECT_EQ(q.errorCode(), 2015);
    }
}

}  // namespace
}  // namespace hxk::test
