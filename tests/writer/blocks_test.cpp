// The process blocks through their exports, on the master settings: the positioning block,
// the four flank chamfer blocks and the tip-chamfer block, each against its golden text,
// with the counter it leaves, the back-face forms, and what a refused block writes.
#include <gtest/gtest.h>

#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

const TableRow kPositioning = {1, 1, "POSITIONING", Variant("T1"), Variant("H1"), Variant(), Variant(), Variant(5.0)};
const TableRow kAxial = {2, 5, "AXIAL L R", Variant("T1"), Variant("H1"), Variant(1500.5), Variant("250mm/min"),
                         Variant(12.5)};
const TableRow kRadial = {3, 1, "RADIAL L", Variant("T5"), Variant("H5"), Variant("3000rpm"), Variant("300mm/min"),
                          Variant(5.0)};

const std::vector<PathPoint> kRadialPath = {
    {10, 1, 50, -2, 1, "L"}, {10, 1, 49, -2, 1, "L"}, {11, 1, 49, -3, 1, "L"}};
const std::vector<PathPoint> kAxialPath = {{0, 0, 50, 5, 1, "L"},
                                           {0, 0, 50, 4, 1, "L"},
                                           {0, 0, 50, -999999, 0, "L"},
                                           {20, 0, 50, -999999, 0, "R"},
                                           {20, 0, 50, 4, 1, "R"}};

class Blocks : public WriterFixture {
protected:
    void SetUp() override {
        WriterFixture::SetUp();
        set("wsGearInput", "C5", Variant(40.0));
        set("wsGearInput", "C13", Variant(100.0));
        set("wsNcProgram", "M19", Variant(0.0));
        loadSettings();
    }
    // A table whose row `row` is `r` (the rows before it positioning rows).
    Variant tableWith(std::int16_t row, const TableRow& r) {
        std::vector<TableRow> rows(static_cast<std::size_t>(row - 1), kPositioning);
        rows.push_back(r);
        return processTable(rows);
    }
};

TEST_F(Blocks, PositioningBlockOfTheMasterSettings) {
    Block b = block("writePositioningBlock", 1, tableWith(1, kPositioning));
    EXPECT_EQ(b.lines, golden("positioning.txt"));
    EXPECT_EQ(b.counter, 31);
}

TEST_F(Blocks, PositioningBlockFollowsTheSignsAndTheDiameterFlag) {
    struct Case {
        std::vector<std::pair<const char*, Variant>> settings;
        double diameter;
        Variant approach;
        const char* approachLine;  // line 4
        const char* radialLine;    // line 5
    } cases[] = {
        {{{"M15", Variant("－")}}, 100, Variant(5.0), "#503=5.0(AXIAL APPROACH START POSITION)",
         "#521=[-100.0-10.0](ADJUST RADIAL DIRECTION POSITION)"},
        {{{"M15", Variant("－")}, {"L19", Variant(false)}}, 100, Variant(5.0), "#503=5.0(AXIAL APPROACH START POSITION)",
         "#521=[-50.0-5.0](ADJUST RADIAL DIRECTION POSITION)"},
        {{{"M17", Variant("－")}}, 100, Variant(5.0), "#503=-5.0(AXIAL APPROACH START POSITION)",
         "#521=[100.0+10.0](ADJUST RADIAL DIRECTION POSITION)"},
        {{}, 100, Variant(), "#503=0.0(AXIAL APPROACH START POSITION)",
         "#521=[100.0+10.0](ADJUST RADIAL DIRECTION POSITION)"},
        {{{"L19", Variant(false)}}, 125.5, Variant(5.0), "#503=5.0(AXIAL APPROACH START POSITION)",
         "#521=[62.75+5.0](ADJUST RADIAL DIRECTION POSITION)"},
    };
    for (const Case& c : cases) {
        applyMasterSettings();
        for (const auto& [cell, value] : c.settings) set("wsNcSettings", cell, value);
        set("wsGearInput", "C13", Variant(c.diameter));
        loadSettings();
        TableRow row = kPositioning;
        row.approach = c.approach;
        Block b = block("writePositioningBlock", 1, tableWith(1, row));
        ASSERT_EQ(b.lines.size(), 10u);
        EXPECT_EQ(b.lines[3], c.approachLine);
        EXPECT_EQ(b.lines[4], c.radialLine);
    }
}

TEST_F(Blocks, ProgramNumbersAreCalledWithEveryCapitalOTurnedIntoP) {
    set("wsNcSettings", "L26", Variant("O9001"));
    set("wsNcSettings", "L28", Variant("O60o5"));
    loadSettings();
    Block b = block("writePositioningBlock", 1, tableWith(1, kPositioning));
    EXPECT_EQ(b.lines[5], "G65P9001T1H1B0.0S0(BEGINNING OF PROCESSING)");
    EXPECT_EQ(b.lines[9], "M98P60o5(END OF PROCESSING)");
}

TEST_F(Blocks, RadialBlockOnTheFrontFace) {
    setPath(kRadialPath);
    setSummary(12.345, 25.3);
    Block b = block("writeRadialChamferBlock", 3, tableWith(3, kRadial));
    EXPECT_EQ(b.lines, golden("radial_front.txt"));
    EXPECT_EQ(b.counter, 20 + 27 + 3);
    EXPECT_EQ(b.abortFlag, 0);
}

TEST_F(Blocks, RadialBlockOnTheBackFaceWithTheSignsTurnedOver) {
    TableRow row = kRadial;
    row.code = 8;
    row.name = "RADIAL L OPPOSITE SIDE";
    Variant table = tableWith(3, row);
    setPath(kRadialPath);
    setSummary(30, 25.3);
    call("flipAxisSignsForBackFace", {Variant(std::int16_t(3)), table});
    EXPECT_EQ(toText(writerValue(4)), "－");
    Block b = block("writeRadialChamferBlock", 3, table);
    EXPECT_EQ(b.lines, golden("radial_back.txt"));
    EXPECT_EQ(toDouble(writerValue(0)), -30.0) << "the tilt stays negated until the next summary";
    call("restoreAxisSigns", {Variant(std::int16_t(3)), table});
    for (int sign : {4, 5, 6}) EXPECT_EQ(toText(writerValue(sign)), "＋");
}

TEST_F(Blocks, FrontFaceCodesKeepTheirSigns) {
    Variant table = tableWith(1, kRadial);
    call("flipAxisSignsForBackFace", {Variant(std::int16_t(1)), table});
    for (int sign : {4, 5, 6}) EXPECT_EQ(toText(writerValue(sign)), "＋");
    set("wsNcSettings", "M16", Variant("－"));
    set("wsNcSettings", "M18", Variant("?"));
    loadSettings();
    TableRow back = kRadial;
    back.code = 10;
    call("flipAxisSignsForBackFace", {Variant(std::int16_t(1)), tableWith(1, back)});
    EXPECT_EQ(toText(writerValue(4)), "＋");
    EXPECT_EQ(toText(writerValue(5)), "－");
    EXPECT_EQ(toText(writerValue(6)), "");
}

TEST_F(Blocks, BackFaceSideValueSignsTheAngleDifference) {
    TableRow row = kRadial;
    row.code = 9;
    Variant table = tableWith(1, row);
    setPath(kRadialPath);
    struct Case {
        double side;
        const char* sign;  // the mirrored C sign
        const char* line;
    } cases[] = {{0, "－", "#513=#510*#512+#526"}, {2, "－", "#513=#510*#512-#526"}, {2, "＋", "#513=#510*#512+#526"},
                 {-2, "＋", "#513=#510*#512-#526"}};
    for (const Case& c : cases) {
        set("wsNcProgram", "M19", Variant(c.side));
        set("wsNcSettings", "M18", Variant(c.sign));
        loadSettings();
        setSummary(0, 25.3);
        clearProgram();
        Block b = block("writeRadialChamferBlock", 1, table);
        ASSERT_GT(b.lines.size(), 16u);
        EXPECT_EQ(b.lines[16], c.line) << c.side << " " << c.sign;
    }
}

TEST_F(Blocks, AxialBlockOfBothFlanks) {
    setPath(kAxialPath);
    setSummary(12.345, 25.3, 5, 4);
    Block b = block("writeAxialChamferBlock", 2, tableWith(2, kAxial));
    EXPECT_EQ(b.lines, golden("axial_both_flanks.txt"));
    EXPECT_EQ(b.counter, 20 + 22 + 2 + 5);
}

TEST_F(Blocks, AxialShapeLinesFollowTheFlanksTheCodeAndThePathHold) {
    struct Case {
        int code;
        const char* pathFlank;  // the flank every point of the path carries
        bool left, right;
    } cases[] = {
        {1, "L", true, false}, {3, "R", false, true}, {5, "L", true, true}, {7, "L", true, true},
        {2, "L", true, false}, {2, "R", false, true}, {4, "L", true, false}, {4, "R", true, true},
        {6, "R", false, true}, {6, "L", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TableRow row = kAxial;
        row.code = c.code;
        setPath({{0, 0, 50, 5, 1, c.pathFlank}});
        setSummary(12.345, 25.3, 5, 5);
        clearProgram();
        Block b = block("writeAxialChamferBlock", 1, tableWith(1, row));
        const int f = (c.left ? 1 : 0) + (c.right ? 1 : 0);
        EXPECT_EQ(b.counter, 20 + 22 + f + 1);
        ASSERT_GT(b.lines.size(), 8u);
        std::vector<std::string> shape(b.lines.begin() + 7, b.lines.begin() + 7 + f);
        std::vector<std::string> expected;
        if (c.left) expected.push_back("#524=1.0(L AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
        if (c.right) expected.push_back("#525=1.0(R AXIAL DIRECTION CHAMFER SHAPE ADJUSTMENT)");
        EXPECT_EQ(shape, expected);
    }
}

TEST_F(Blocks, BallBlocksTheirXLinesAndLengths) {
    setPath(kRadialPath);
    setSummary(12.345, 25.3);
    TableRow side = kRadial;
    side.kind = 4;
    Block s = block("writeBallChamferBlock", 1, tableWith(1, side));
    EXPECT_EQ(s.counter, 20 + 24 + 3);
    ASSERT_EQ(s.lines.size(), 23u + 3u);
    EXPECT_EQ(s.lines[10], "G00X[#501+10.0](ADJUST X VALUE)");
    EXPECT_EQ(s.lines[13], "N11");
    EXPECT_EQ(s.lines[14], "M98P6034(TOOTH_PROCESS_SEQUENCE_DECISION)");
    EXPECT_EQ(s.lines[17], "G00X[100.0+#524]Y-1.0C[10.0+#513+#522+#523]");
    EXPECT_EQ(s.lines[20], "G00X[#501+10.0](ADJUST X VALUE)");
    EXPECT_EQ(s.lines[21], "G00Z[#503]");

    clearProgram();
    TableRow deburr = kRadial;
    deburr.kind = 5;
    deburr.code = 5;
    Block d = block("writeBallDeburrBlock", 1, tableWith(1, deburr));
    EXPECT_EQ(d.counter, 20 + 23 + 3);
    ASSERT_EQ(d.lines.size(), 22u + 3u);
    EXPECT_EQ(d.lines[8], "G65P6033T5H5B12.3S3000(BEGINNING OF PROCESSING)");
    EXPECT_EQ(d.lines[10], "G00X50.6(ADJUST X VALUE)");
    EXPECT_EQ(d.lines[20], "G00Z[#503]");
}

TEST_F(Blocks, OnePointPathsWriteASinglePathLine) {
    setSummary(12.345, 25.3, 5, 5);
    setPath({{10, 1, 50, -2, 1, "L"}});
    for (int kind : {2, 4, 5}) {
        TableRow row = kind == 2 ? kAxial : kRadial;
        row.kind = kind;
        row.code = 1;
        clearProgram();
        Block b = block(kind == 2 ? "writeAxialChamferBlock" : kind == 4 ? "writeBallChamferBlock" : "writeBallDeburrBlock",
                        1, tableWith(1, row));
        const int lines = (kind == 2 ? 22 + 1 : kind == 4 ? 24 : 23) + 1;  // one shape line for code 1, U = 1
        EXPECT_EQ(b.counter, 20 + lines) << kind;
    }
}

TEST_F(Blocks, RadialApproachShortOfPointTwoIsRefusedBeforeAnyLine) {
    setPath({{10, 1, 50, -2, 1, "L"}, {10, 1, 49, 6, 1, "L"}});
    setSummary(12.345, 25.3);
    Block b = block("writeRadialChamferBlock", 1, tableWith(1, kRadial));
    EXPECT_TRUE(b.lines.empty());
    EXPECT_EQ(b.counter, 20);
    EXPECT_EQ(b.abortFlag, -1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              "「NCプログラム作成」のシートで入力したアプローチ量が「歯側面面取（径方向アプローチ）」で入力したアプローチ座標より小さいです。"
              "\r\n見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。");
    // Equal passes.
    setPath({{10, 1, 50, -2, 1, "L"}, {10, 1, 49, 5, 1, "L"}});
    b = block("writeRadialChamferBlock", 1, tableWith(1, kRadial));
    EXPECT_EQ(b.abortFlag, 0);
}

TEST_F(Blocks, APointThatCannotBeWrittenEndsTheBlockThere) {
    set("wsNcSettings", "L16", Variant("－"));
    loadSettings();
    setSummary(12.345, 25.3);
    setPath({{10, 0, 50, -2, 1, "L"}, {10, 0, 49, -2, 1, "L"}, {11, 0.5, 49, -2, 1, "L"}});
    Block b = block("writeRadialChamferBlock", 1, tableWith(1, kRadial));
    EXPECT_EQ(b.abortFlag, -1);
    EXPECT_EQ(b.counter, 20 + 21) << "the three lines of point 1 stand";
    ASSERT_EQ(b.lines.size(), 22u);
    EXPECT_EQ(b.lines[21], "X[98.0+#524]");
}

TEST_F(Blocks, NamesWithParenthesesKeepTheirComment) {
    TableRow row = kPositioning;
    row.name = "POS(1)";
    Block b = block("writePositioningBlock", 1, tableWith(1, row));
    EXPECT_EQ(b.lines[0], "(POS[1])");
}

TEST_F(Blocks, SemitopBlockOfThePartsExample) {
    for (int k = 0; k <= 30; ++k) sheet("wsNcSettings").Cells(6 + k, 18)->setValue(Variant("#" + std::to_string(100 + k)));
    set("wsNcSettings", "L19", Variant(false));
    set("wsGearInput", "C13", Variant(50.0));
    set("wsNcProgram", "J19", Variant(20.0));
    loadSettings();
    setTipPosition(12.5, 1.25, 23.4);
    TableRow tip = {6, 1, "TIP", Variant("T7"), Variant("H7"), Variant("3000rpm"), Variant("300mm/min"), Variant(5.0)};
    Block b = block("writeSemitopBlock", 3, tableWith(3, tip));
    EXPECT_EQ(b.lines, golden("semitop.txt"));
    EXPECT_EQ(b.counter, 20 + 34);
    EXPECT_EQ(toDouble(writerValue(1)), 27.5) << "the clearance is the row's smallest radius";
}

TEST_F(Blocks, SemitopSignsAndDiameter) {
    set("wsGearInput", "C13", Variant(50.0));
    set("wsNcProgram", "J19", Variant(20.0));
    struct Case {
        std::vector<std::pair<const char*, Variant>> settings;
        std::vector<std::pair<int, const char*>> lines;  // index into the block, text
    } cases[] = {
        {{}, {{11, "G00X55.0"}, {21, "G01X[46.8+#525]F300"}, {26, "G01X[46.8+#524]F300"}}},
        {{{"M15", Variant("－")}, {"L19", Variant(false)}}, {{21, "G01X[-23.4-#525]F300"}, {11, "G00X-27.5"}}},
        {{{"M17", Variant("－")}}, {{3, "#503=-5.0(AXIAL APPROACH START POSITION)"}, {4, "#504=25.0(AXIAL STROKE END POSITION)"}}},
        {{{"M18", Variant("－")}}, {{20, "C[#513+12.5+#522]Y1.25"}, {25, "C[#513-12.5+#522+#511]Y-1.25"}}},
        {{{"M18", Variant("")}, {"M16", Variant("")}, {"M15", Variant("")}},
         {{20, "C[#513+0.0+#522]Y0.0"}, {21, "G01X[0.0+#525]F300"}, {11, "G00X55.0"}}},
    };
    for (const auto& c : cases) {
        applyMasterSettings();
        for (const auto& [cell, value] : c.settings) set("wsNcSettings", cell, value);
        loadSettings();
        setTipPosition(12.5, 1.25, 23.4);
        TableRow tip = {6, 1, "TIP", Variant("T7"), Variant("H7"), Variant("3000rpm"), Variant("300mm/min"),
                        Variant(5.0)};
        clearProgram();
        Block b = block("writeSemitopBlock", 1, tableWith(1, tip));
        ASSERT_EQ(b.lines.size(), 33u);
        for (const auto& [index, text] : c.lines) EXPECT_EQ(b.lines[static_cast<std::size_t>(index)], text);
    }
}

TEST_F(Blocks, SemitopIsRefusedOnAMachineWithoutY) {
    set("wsNcSettings", "L16", Variant("－"));
    loadSettings();
    setTipPosition(0, 0, 23.4);
    TableRow tip = {6, 1, "TIP", Variant("T7"), Variant("H7"), Variant("3000rpm"), Variant("300mm/min"), Variant(5.0)};
    Block b = block("writeSemitopBlock", 1, tableWith(1, tip));
    EXPECT_TRUE(b.lines.empty());
    EXPECT_EQ(b.counter, 20);
    EXPECT_EQ(b.abortFlag, -1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              "Y座標を出力しない設定では、歯先面取りを行うことが出来ません。\r\n"
              "見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。");
}

TEST_F(Blocks, AUnitInCapitalsIsNoNumber) {
    setTipPosition(0, 1, 23.4);
    TableRow tip = {6, 1, "TIP", Variant("T7"), Variant("H7"), Variant("3000RPM"), Variant("300mm/min"), Variant(5.0)};
    Block b = block("writeSemitopBlock", 1, tableWith(1, tip));
    EXPECT_TRUE(b.lines.empty()) << "the conversion fails before any line";
}

}  // namespace
}  // namespace hxk::test
