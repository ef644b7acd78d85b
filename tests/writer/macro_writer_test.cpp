// The macro-program writer end to end, with the path analysis of the NC planning: the
// header with its switch lines and gear data, the back-face lines, the blocks in their
// rows, the trailer; a run that stops leaves no program behind; the row limit; the labels
// and jumps of programs up to the row limit run as a control runs them; and the create-NC
// request that calls the writer.
#include <gtest/gtest.h>

#include "tests/support/nc_replay.h"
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
        typeGearAndProgramData();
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

// Programs up to the row limit run from the header to M30 as a control runs them: every
// label stands once, every block whose switch is on runs its tooth loop for each tooth the
// sequence decision hands out, a block switched off is skipped to the next one, and the
// last block's skip and the end of its loop reach the trailer. Ten rows with a tooth loop
// in row 1 put its loop head N11 and exit N12 where the trailer's label n + 1 would be.
TEST_F(MacroWriter, EveryLabelStandsOnceAndEveryJumpLandsWhereItMeans) {
    struct Case {
        const char* what;
        std::vector<TableRow> rows;
        int off;      // the row switched off in the header, 0 none
        int closing;  // the trailer's label
    };
    const std::vector<TableRow> nineTips(9, kTip);
    std::vector<TableRow> positioningAndNineTips = {kPositioning};
    positioningAndNineTips.insert(positioningAndNineTips.end(), nineTips.begin(), nineTips.end());
    std::vector<TableRow> radialAndNineTips = {kRadialLeft};
    radialAndNineTips.insert(radialAndNineTips.end(), nineTips.begin(), nineTips.end());
    const Case cases[] = {
        {"ten rows, a tooth loop in row 1", std::vector<TableRow>(10, kTip), 0, 13},
        {"ten rows, row 1 a flank block", radialAndNineTips, 0, 13},
        {"ten rows, the last switched off", std::vector<TableRow>(10, kTip), 10, 13},
        {"ten rows, row 1 switched off", std::vector<TableRow>(10, kTip), 1, 13},
        {"ten rows, the positioning first", positioningAndNineTips, 0, 11},
        {"nine rows", nineTips, 0, 10},
        {"one row", {kTip}, 0, 2},
    };
    putTable("wsChamferXCoords", 2, 0, {{10, 1.5, 50, -2}, {10.5, 1.25, 49.5, -2.5}, {11, 1, 49, -3}});
    const std::vector<double> teeth = {0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->dialogs().log.clear();
        ASSERT_EQ(write(c.rows), 0);
        EXPECT_TRUE(messages().empty());
        std::vector<std::string> lines = programLines();
        const int rows = static_cast<int>(c.rows.size());
        if (c.off) {
            const std::string on = std::string(kMasterMacroNames[20 + c.off]) + "=1(";
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(on, 0) == 0; });
            ASSERT_NE(line, lines.end());
            (*line)[on.size() - 2] = '0';
        }
        NcEvaluator e;
        e.vars[511] = 0;  // V(6) and V(17), the machine's own
        e.vars[533] = 0;
        const NcProgramRun run = runProgram(lines, e, 512, teeth);
        EXPECT_TRUE(run.faults.empty()) << ::testing::PrintToString(run.faults);
        EXPECT_TRUE(run.ended);
        std::vector<int> expected;
        for (int i = 1; i <= rows; ++i) {
            expected.push_back(i);
            if (i == c.off) continue;
            if (c.rows[static_cast<std::size_t>(i - 1)].kind == 1) continue;
            for (std::size_t pass = 0; pass <= teeth.size(); ++pass) expected.push_back(10 * i + 1);
            expected.push_back(10 * i + 2);
        }
        expected.push_back(c.closing);
        EXPECT_EQ(run.labels, expected);
    }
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
