// The macro-program writer end to end, with the path analysis of the NC planning: the
// header with its switch lines and gear data, the back-face lines, the blocks in their
// rows, the trailer; a run that stops leaves no program behind; the row limit; and the
// create-NC request that calls the writer.
#include <gtest/gtest.h>

#include "tests/writer/writer_fixture.h"

namespace hxk::test {
namespace {

const TableRow kPositioning = {1, 1, "POSITIONING", Variant("T1"), Variant("H1"), Variant(), Variant(), Variant(5.0)};
const TableRow kTip = {6, 1, "TIP", Variant("T7"), Variant("H7"), Variant("3000rpm"), Variant("300mm/min"),
                       Variant(5.0)};
const TableRow kRadialLeft = {3, 1, "RADIAL L", Variant("T5"), Variant("H5"), Variant("3000rpm"),
                              Variant("300mm/min"), Variant(5.0)};

class MacroWriter : public WriterFixture {
protected:
    void SetUp() override {
        WriterFixture::SetUp();
        set("wsGearInput", "C5", Variant(40.0));
        set("wsGearInput", "C13", Variant(100.0));
        set("wsNcProgram", "F17", Variant(-125.664));
        set("wsNcProgram", "E19", Variant("表側（Z+側）端面"));
        set("wsNcProgram", "J19", Variant(20.0));
        set("wsNcProgram", "M19", Variant(0.0));
        set("wsNcProgram", "E21", Variant("O1234"));
        set("wsNcProgram", "J21", Variant("GEAR(A)"));
        set("wsSemitopCoords", "B5", Variant(0.0));
        set("wsSemitopCoords", "B8", Variant(12.5));
        set("wsSemitopCoords", "C8", Variant(1.25));
        set("wsSemitopCoords", "D8", Variant(23.4));
    }
    std::int16_t write(const std::vector<TableRow>& rows) {
        std::vector<Variant> args = {processTable(rows), Variant(std::int16_t(0))};
        lib->call("writeMacroProgram", args);
        return toInteger(args[1]);
    }
    std::string at(std::int32_t row) { return toText(sheet("wsMainNcProgram").Cells(row, 2)->Value()); }
};

TEST_F(MacroWriter, OnePositioningRowOnTheFrontFace) {
    EXPECT_EQ(write({kPositioning}), 0);
    EXPECT_EQ(programLines(), golden("program_front.txt"));
    EXPECT_EQ(at(1), "");
    EXPECT_EQ(at(2), "");
    EXPECT_FALSE(sheet("wsMainNcProgram").ProtectContents());
}

TEST_F(MacroWriter, BackFaceRunsHaveTheAngleDifferenceAndTheirCallThreeRowsLower) {
    for (const char* face : {"裏側（Z-側）端面", "表側・裏側両端面"}) {
        SCOPED_TRACE(face);
        set("wsNcProgram", "E19", Variant(face));
        set("wsNcProgram", "F17", Variant("∞"));
        set("wsNcSettings", "L24", Variant("O9010"));
        EXPECT_EQ(write({kPositioning, kTip}), 0);
        EXPECT_EQ(at(7), "#561=1(ON=1 OFF=0 POSITIONING)");
        EXPECT_EQ(at(8), "#562=1(ON=1 OFF=0 TIP)");
        EXPECT_EQ(at(13), "#502=0.0(LEAD SPUR=0 LH=+ RH=-)");
        EXPECT_EQ(at(14), "#504=20.0(GEAR WIDTH)");
        EXPECT_EQ(at(15), "IF[#502NE0]THEN#526=360.*#504/#502(ANGLE DIFFERENCE OF OPPOSITE SIDE)");
        EXPECT_EQ(at(16), "IF[#502EQ0]THEN#526=0");
        EXPECT_EQ(at(17), "M98P9010(BEGINNING OF PROGRAM)");
        EXPECT_EQ(at(18), "");
        EXPECT_EQ(at(19), "(POSITIONING)");
        EXPECT_EQ(at(30), "(TIP)");
        EXPECT_EQ(at(3), "O1234(GEAR[A])") << "the main program number keeps its O";
        // The tip block ends in row 62; one empty row, then the trailer labelled N3.
        EXPECT_EQ(at(62), "/M01");
        EXPECT_EQ(at(63), "");
        EXPECT_EQ(at(64), "N3");
        EXPECT_EQ(at(67), "M30");
    }
}

TEST_F(MacroWriter, AnyOtherFaceTextGivesTheFrontLayout) {
    for (const char* face : {"", "裏側"}) {
        set("wsNcProgram", "E19", Variant(face));
        EXPECT_EQ(write({kPositioning}), 0);
        EXPECT_EQ(at(13), "M98P6031(BEGINNING OF PROGRAM)");
    }
}

TEST_F(MacroWriter, TheTrailerCarriesRowOnesToolWhateverItsKind) {
    EXPECT_EQ(write({kTip}), 0);
    const std::vector<std::string> lines = programLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 3], "G65P6033T7H7B0.0S0(BEGINNING OF PROCESSING)");
}

TEST_F(MacroWriter, ARowWhosePathFailsLeavesNoProgram) {
    // The radial-approach table of the left flank has no points: its path check fails.
    sheet("wsMainNcProgram").Cells(3, 2)->setValue(Variant("O1(EARLIER)"));
    EXPECT_EQ(write({kPositioning, kRadialLeft}), -1);
    EXPECT_TRUE(programLines().empty());
    EXPECT_FALSE(messages().empty());
}

TEST_F(MacroWriter, ABlockThatRefusesStopsTheRunAndClearsTheColumn) {
    set("wsNcSettings", "L16", Variant("－"));
    EXPECT_EQ(write({kPositioning, kTip}), -1);
    EXPECT_TRUE(programLines().empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt.substr(0, 30), std::string("Y座標を出力しない設定では、歯先面取りを行うことが出来ません。").substr(0, 30));
}

TEST_F(MacroWriter, MoreRowsThanSwitchesAreRefusedBeforeAnythingIsWritten) {
    sheet("wsMainNcProgram").Cells(3, 2)->setValue(Variant("O1(EARLIER)"));
    std::vector<TableRow> rows(11, kPositioning);
    EXPECT_EQ(write(rows), -1);
    EXPECT_EQ(programLines(), std::vector<std::string>{"O1(EARLIER)"});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].prompt,
              "NCプログラムに入れられる工程は10までです（選択された工程：11）。\r\n"
              "見直してから、再度NCプログラムの作成を行ってください。\r\n処理を中止します。");
    std::vector<TableRow> ten(10, kPositioning);
    EXPECT_EQ(write(ten), 0);
    EXPECT_EQ(at(16), "#570=1(ON=1 OFF=0 POSITIONING)");
}

TEST_F(MacroWriter, TheCreateRequestWritesTheProgramAndShowsIt) {
    set("wsNcProgram", "B5", Variant("○"));
    set("wsNcProgram", "I5", Variant("T1"));
    set("wsNcProgram", "J5", Variant("H1"));
    set("wsNcProgram", "P5", Variant(5.0));
    set("wsNcSettings", "X6", Variant("POSITIONING"));
    for (const char* control : {"FANUC MELDAS", "Kashifuji"}) {
        SCOPED_TRACE(control);
        set("wsNcSettings", "L10", Variant(control));
        sheet("wsMainNcProgram").setVisible(host::kXlSheetHidden);
        sheet("wsMainNcProgram").Range("B1:B90000")->ClearContents();
        call(HXK_EXPORT_NAME("k2hymir915f2", "_w1gjzpcd8gv1e@0"));
        EXPECT_EQ(programLines(), golden("program_front.txt"));
        EXPECT_EQ(sheet("wsMainNcProgram").Visible(), host::kXlSheetVisible);
        EXPECT_EQ(app->activeSheet()->CodeName(), "wsMainNcProgram");
    }
}

}  // namespace
}  // namespace hxk::test
