// The writer's settings and shared line builders through their exports: what is loaded
// from the sheets, the path summary taken over, the near-equality of coordinates and the
// two "(ADJUST X VALUE)" lines.
#include <gtest/gtest.h>

#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

using WriterSettings = WriterFixture;

// The infinity text must load as a zero of Integer kind, and a later load must replace it with the
// cell's number, sign and decimals kept.
TEST_F(WriterSettings, TheLeadCellsInfinityIsZeroAndANumberStaysAsItIs) {
    set("wsNcProgram", "F17", Variant("∞"));
    loadSettings();
    // The kind is checked apart from the value because a Double 0.0 would also satisfy the next
    // line.
    EXPECT_EQ(writerValue(8).kind(), VarType::Integer);
    EXPECT_EQ(toDouble(writerValue(8)), 0.0);
    set("wsNcProgram", "F17", Variant(-125.664));
    loadSettings();
    EXPECT_EQ(toDouble(writerValue(8)), -125.664);
}

TEST_F(WriterSettings, MacroNamesAndTheDiameterFlagComeFromTheSettingsSheet) {
    loadSettings();
    EXPECT_EQ(toText(writerValue(10)), "#500");
    EXPECT_EQ(toText(writerValue(11)), "#570");
    EXPECT_TRUE(toBool(writerValue(9)));
    set("wsNcSettings", "L19", Variant(0.0));
    // The flag cell now holds the number 0.0 instead of a Boolean, and after this reload it must
    // read as false.
    loadSettings();
    EXPECT_FALSE(toBool(writerValue(9)));
}

// The four values differ, so a summary entry stored under another key would show; -999999 must
// pass through unchanged.
TEST_F(WriterSettings, APathSummaryIsTakenOverKeyByKey) {
    loadSettings();
    setSummary(30.5, 25.3, 10.0, -999999);
    EXPECT_EQ(toDouble(writerValue(0)), 30.5);
    EXPECT_EQ(toDouble(writerValue(1)), 25.3);
    EXPECT_EQ(toDouble(writerValue(2)), 10.0);
    EXPECT_EQ(toDouble(writerValue(3)), -999999.0);
}

// The expected results fit rounding down to whole millionths, not a tolerance: 1.0000004 and
// 1.0000006 both fall to 1.000000, while 1.0000009 and 1.0000011, equally far apart, straddle a
// step. Zero and -0.0000001 differ because the latter rounds down to -0.000001.
TEST_F(WriterSettings, NearlyEqualComparesStepsOfAMillionth) {
    struct Case {
        double a, b;
        bool equal;
    } cases[] = {
        {1.0000004, 1.0000006, true}, {1.0000009, 1.0000011, false}, {2.5, 2.5, true},
        {0.0, 0.0000009, true},       {0.0, -0.0000001, false},      {-3.0000001, -3.0000004, true},
    };
    for (const Case& c : cases) {
        Variant got = call("nearlyEqual", {Variant(c.a), Variant(c.b)});
        EXPECT_EQ(got.kind(), VarType::Boolean);
        EXPECT_EQ(toBool(got), c.equal) << c.a << " " << c.b;
    }
}

// With the flag set, the radius 25.3 is written as 50.6 and the clearance as 10.0; without it they
// are 25.3 and 5.0, with #501 halved. Only the full-width signs give an X word: the empty sign and
// the ASCII "+" leave it out.
TEST_F(WriterSettings, AdjustXLinesFollowTheDiameterFlagAndTheXSign) {
    struct Case {
        bool diameter;
        const char* sign;
        const char* minRadiusLine;
        const char* outsideLine;
    } cases[] = {
        {true, "＋", "G00X50.6(ADJUST X VALUE)", "G00X[#501+10.0](ADJUST X VALUE)"},
        {true, "－", "G00X-50.6(ADJUST X VALUE)", "G00X[-#501-10.0](ADJUST X VALUE)"},
        {false, "＋", "G00X25.3(ADJUST X VALUE)", "G00X[#501/2+5.0](ADJUST X VALUE)"},
        {false, "－", "G00X-25.3(ADJUST X VALUE)", "G00X[-#501/2-5.0](ADJUST X VALUE)"},
        {true, "", "G00(ADJUST X VALUE)", "G00#501(ADJUST X VALUE)"},
        {false, "+", "G00(ADJUST X VALUE)", "G00#501/2(ADJUST X VALUE)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sign) + (c.diameter ? " diameter" : " radius"));
        set("wsNcSettings", "L19", Variant(c.diameter));
        set("wsNcSettings", "M15", Variant(c.sign));
        // Flag and sign are loaded settings, so each case reloads after changing their cells.
        loadSettings();
        setMinRadius(25.3);
        EXPECT_EQ(toText(call("minRadiusAdjustXLine")), c.minRadiusLine);
        EXPECT_EQ(toText(call("outsideDiameterAdjustXLine")), c.outsideLine);
    }
}

// No load may succeed earlier in this test, since a name left by it could hide where this one
// stopped.
TEST_F(WriterSettings, ACellThatIsNoNumberEndsTheLoadThroughTheTrap) {
    set("wsGearInput", "C5", Variant("forty"));
    set("wsNcSettings", "R36", Variant("#999"));
    call("loadNcSettings");
    // The error stopped the load before the names: V(30) is still the empty name.
    EXPECT_EQ(toText(writerValue(11)), "");
}

}  // namespace
}  // namespace hxk::test
