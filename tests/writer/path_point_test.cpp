// One path point as one NC block, through the export of the path-point block: modal
// motion words, axis words only where the coordinate changed, the macro expressions of
// each axis and the guard of a machine without a Y axis.
#include <gtest/gtest.h>

#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

struct Setting {
    const char* cell;
    Variant value;
};

// One call of the block writer with all it depends on. The point number counts from 1, and a point
// after the first is compared with the one before it, so most cases need a path of two points.
struct PointCase {
    const char* what;
    std::vector<Setting> settings;  // changed from the master settings
    std::vector<PathPoint> path;
    // The kind 2 cases scale Z about the value of their own flank. The other one is set to 12
    // instead of 10, so that a mix-up of the flanks shows in the block.
    double zMaxL, zMaxR;
    std::int16_t point;
    double feed;
    std::int16_t kind, code;
    // At point 1 the digit chooses rapid (0) or feed (1), and letters after it limit the block to
    // those axes: 0YC gives Y and C without X.
    const char* mode;
    const char* block;
};

// The coordinates stand in the order C, Y, X, Z, followed by the motion, 0 for rapid and 1 for
// feed, and the flank. X is a radius: 62.5 is written as 125.0 when the output is in diameter.
const PathPoint kA = {12.5, 3.25, 62.5, 1.5, 1, "L"};

// A word appears only when its value changes by more than the tolerance: 12.5 to 12.5000004 writes
// nothing. A flank change writes C although the angle stays 12.5, because the sign of #523 turns
// with the flank. For kind 2 on the left flank, Z 8.5 with a maximum of 10 becomes
// [8.5-10.0]*#524+10.0, so only the distance from the maximum is scaled.
const PointCase kCases[] = {
    {"nothing changes", {}, {kA, kA}, 0, 0, 2, 300, 3, 1, "0", ""},
    {"within a millionth", {}, {kA, {12.5000004, 3.25, 62.5000002, 1.5, 1, "L"}}, 0, 0, 2, 300, 3, 1, "0", ""},
    {"only Z", {}, {kA, {12.5, 3.25, 62.5, -1.5, 1, "L"}}, 0, 0, 2, 300, 3, 1, "0", "Z[-1.5+#521]"},
    {"back-face Z", {{"M17", Variant("－")}}, {kA, {12.5, 3.25, 62.5, 1.5 + 1, 1, "L"}}, 0, 0, 2, 300, 3, 8, "0",
     "Z[-2.5+#521-#504]"},
    {"code without Z", {}, {kA, {12.5, 3.25, 62.5, -1.5, 1, "L"}}, 0, 0, 2, 300, 3, 2, "0", ""},
    {"flank change", {}, {kA, {12.5, 3.25, 62.5, 1.5, 1, "R"}}, 0, 0, 2, 300, 4, 1, "0", "C[12.5+#513+#522-#523]"},
    {"flank change, C sign minus", {{"M18", Variant("－")}}, {kA, {12.5, 3.25, 62.5, 1.5, 1, "R"}}, 0, 0, 2, 300, 4, 1,
     "0", "C[-12.5+#513+#522+#523]"},
    {"retract", {}, {kA, {20, 3.25, 70, -999999, 0, "L"}}, 0, 0, 2, 300, 5, 1, "0", "G00Z[#503]"},
    {"feed in alone", {}, {{12.5, 3.25, 62.5, 1.5, 0, "L"}, kA}, 0, 0, 2, 300, 5, 1, "0", "G01F300"},
    {"feed rounded", {}, {{12.5, 3.25, 62.5, 1.5, 0, "L"}, {12.5, 3.25, 63, 1.5, 1, "L"}}, 0, 0, 2, 299.6, 5, 1, "0",
     "G01X[126.0+#524]F300"},
    {"kind 2 Z, Z sign minus", {{"M17", Variant("－")}}, {{0, 0, 62.5, 9, 1, "L"}, {0, 0, 62.5, 8.5, 1, "L"}}, 10, 12,
     2, 300, 2, 0, "0", "Z[[-8.5+10.0]*#524-10.0+#521]"},
    {"kind 2 Z left flank", {}, {{0, 0, 62.5, 9, 1, "L"}, {0, 0, 62.5, 8.5, 1, "L"}}, 10, 12, 2, 300, 2, 0, "0",
     "Z[[8.5-10.0]*#524+10.0+#521]"},
    {"back-face Z of the Part", {{"M17", Variant("－")}}, {{12.5, 3.25, 62.5, 0, 1, "L"}, kA}, 0, 0, 2, 300, 5, 10,
     "0", "Z[-1.5+#521-#504]"},
    {"kind 2 Z right flank", {}, {{0, 0, 62.5, 9, 1, "R"}, {0, 0, 62.5, 8.5, 1, "R"}}, 12, 10, 2, 300, 2, 0, "0",
     "Z[[8.5-10.0]*#525+10.0+#521]"},
    {"kind 2 X in radius", {{"L19", Variant(false)}}, {{0, 0, 60, 1, 1, "L"}, {0, 0, 62.5, 1, 1, "L"}}, 0, 0, 2, 300, 2, 0,
     "0", "X62.5"},
    {"kind 2 X in diameter", {}, {{0, 0, 60, 1, 1, "L"}, {0, 0, 62.5, 1, 1, "L"}}, 0, 0, 2, 300, 2, 0, "0", "X125.0"},
    {"Y sign plus", {}, {{0, 0, 1, 1, 1, "L"}, {0, 3.25, 1, 1, 1, "L"}}, 0, 0, 2, 300, 3, 1, "0", "Y-3.25"},
    {"Y sign minus", {{"M16", Variant("－")}}, {{0, 0, 1, 1, 1, "L"}, {0, 3.25, 1, 1, 1, "L"}}, 0, 0, 2, 300, 3, 1, "0",
     "Y3.25"},
    {"no Y axis, Y within the tolerance", {{"L16", Variant("－")}}, {{0, 0, 1, 1, 1, "L"}, {0, 0.00001, 1, 1, 1, "L"}},
     0, 0, 2, 300, 3, 1, "0", ""},
    {"point 1 carries no Z", {}, {kA}, 0, 0, 1, 300, 3, 1, "0", "G00X[125.0+#524]Y-3.25C[12.5+#513+#522+#523]"},
    {"point 1, Y and C", {}, {kA}, 0, 0, 1, 300, 3, 1, "0YC", "G00Y-3.25C[12.5+#513+#522+#523]"},
    {"point 1, X outside", {}, {kA}, 0, 0, 1, 300, 3, 1, "0X", "X[#501](ADJUST X VALUE)"},
    {"point 1, X outside, X sign minus", {{"M15", Variant("－")}}, {kA}, 0, 0, 1, 300, 3, 1, "0X",
     "X[-#501](ADJUST X VALUE)"},
    {"point 1, X outside in radius", {{"L19", Variant(false)}}, {kA}, 0, 0, 1, 300, 3, 1, "0X",
     "X[#501/2](ADJUST X VALUE)"},
    {"point 1, X in", {}, {kA}, 0, 0, 1, 300, 3, 1, "1X", "G01X[125.0+#524]F300"},
};

using PathPointBlock = WriterFixture;

TEST_F(PathPointBlock, EachCaseGivesItsBlock) {
    for (const PointCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case states only its differences from the master settings, so these are put back
        // first or the changes of earlier cases would add up.
        applyMasterSettings();
        for (const Setting& s : c.settings) set("wsNcSettings", s.cell, s.value);
        // The settings are loaded after the cells are changed, so that the call below works with
        // the values of this case.
        loadSettings();
        setPath(c.path);
        setSummary(0, 0, c.zMaxL, c.zMaxR);
        Variant block = call("writePathPointBlock", {Variant(c.point), Variant(c.feed), Variant(c.kind),
                                                     Variant(c.code), Variant(c.mode)});
        EXPECT_EQ(toText(block), c.block);
        // Value 7 is the stop flag, which the test of the missing Y axis finds set. An empty block
        // in this table is a normal answer and must not raise it.
        EXPECT_FALSE(toBool(writerValue(7)));
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(PathPointBlock, AYValueOnAMachineWithoutYStopsWithItsMessage) {
    set("wsNcSettings", "L16", Variant("－"));
    loadSettings();
    setPath({{0, 0, 1, 1, 1, "L"}, {0, -0.00002, 1, 1, 1, "L"}});
    // Mode 0X is refused like mode 0, and each call shows its own message, hence two in the end.
    for (const char* mode : {"0", "0X"}) {
        Variant block = call("writePathPointBlock",
                             {Variant(std::int16_t(2)), Variant(300.0), Variant(std::int16_t(3)), Variant(std::int16_t(1)),
                              Variant(mode)});
        EXPECT_EQ(toText(block), "");
    }
    EXPECT_TRUE(toBool(writerValue(7)));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].prompt,
              "Y座標を出力しない設定なのに、Y座標に値があります。\r\n"
              "見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。");
    EXPECT_EQ(messages()[0].buttons, 0);
}

// Point 5 of a path with one point, and a text where a number is needed, both come back as an
// error value; the fault does not leave the call as an exception.
TEST_F(PathPointBlock, AFaultAnswersTheErrorValue) {
    loadSettings();
    setPath({{0, 0, 1, 1, 1, "L"}});
    Variant block = call("writePathPointBlock", {Variant(std::int16_t(5)), Variant(300.0), Variant(std::int16_t(3)),
                                                 Variant(std::int16_t(1)), Variant("0")});
    ASSERT_TRUE(block.isError());
    EXPECT_EQ(block.errorCode(), 2015);
    Variant equal = call("nearlyEqual", {Variant("one"), Variant(1.0)});
    ASSERT_TRUE(equal.isError());
    EXPECT_EQ(equal.errorCode(), 2015);
}

}  // namespace
}  // namespace hxk::test
