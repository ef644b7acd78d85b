// The sample's exported NC program replayed as the machine's control runs it
// (tests/cli/job_replay.h): each process block's tooth loop run for a few teeth against the
// coordinate tables of the same run, the whole program through its labels, and the faults
// the replay exists to catch found in the one block concerned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/value/convert.h"
#include "standin/address.h"
#include "standin/worksheet.h"
#include "tests/cli/sample_job.h"
#include "tests/cli/job_replay.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

// The cells of wsNcProgram that make the selection of kSampleProcesses (row, column, text).
struct SelectionCell {
    std::int32_t row, column;
    const char* text;
    bool holds;
};
const std::vector<SelectionCell> kSampleSelection = {
    {5, 2, "○", false},        {6, 2, "○", true},  {6, 7, "あり", true},  {7, 7, "あり", false},
    {8, 7, "あり", true},      {9, 2, "○", true},  {9, 7, "あり", true},  {10, 7, "あり", true},
    {11, 2, "○", false},       {13, 2, "○", true}, {13, 7, "あり", true}, {14, 7, "あり", true},
    {15, 2, "○", true},        {19, 5, "表側（Z+側）端面", true},
};

class NcReplay : public ::testing::Test {
protected:
    void SetUp() override {
        dir = sampleFolder("hxk-replay");
        options = sampleOptions(dir);
        session = std::make_unique<cli::JobSession>(options);
        cli::JobSession& s = *session;
        ASSERT_TRUE(s.open() && s.setUpDatabases() && s.typeInputs(options.inputs) && s.applyEndMills() && s.typeCells() && s.refreshGear() &&
                    s.applyEquipment() && s.runProcesses() && s.createProgram() && s.exportProgram());
        program = programOf(s.ncFile());
        standin::Worksheet& ncProgram = sheet("wsNcProgram");
        for (const SelectionCell& cell : kSampleSelection)
            ASSERT_EQ(toText(ncProgram.value(cell.row, cell.column)) == cell.text, cell.holds)
                << "the sample's selection changed (row " << cell.row << ", column " << cell.column
                << "): kSampleProcesses no longer lists its blocks";
        ASSERT_EQ(program.blocks.size(), kSampleProcesses.size());
        teeth = number(sheet("wsGearInput"), 5, 3);
        ASSERT_GT(teeth, 0);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }

    standin::Worksheet& sheet(const char* codeName) { return session->application().sheet(codeName); }

    std::vector<std::string> faultsOfBlock(const NcProgram& p, std::size_t b, int tooth) {
        return blockFaults(session->application(), p, b, kSampleProcesses[b], tooth);
    }

    fs::path dir;
    cli::JobOptions options;
    std::unique_ptr<cli::JobSession> session;
    NcProgram program;
    double teeth = 0;
};


TEST_F(NcReplay, EveryProcessBlockMachinesItsCoordinateTablesInOrder) {
    for (std::size_t b = 0; b < program.blocks.size(); ++b)
        for (int tooth : {0, 1, static_cast<int>(teeth) - 1}) {
            const std::vector<std::string> faults = faultsOfBlock(program, b, tooth);
            EXPECT_TRUE(faults.empty()) << "block " << b + 1 << " (" << kSampleProcesses[b].sheet << "), tooth "
                                        << tooth << ":" << joined(faults);
        }
}

// The whole program as the control runs it from its first line to M30: every label stands
// once, and each block, in order, runs its tooth loop for every tooth handed out and leaves
// it for the next block, the last one for the trailer.
TEST_F(NcReplay, TheWholeProgramRunsEveryBlockInOrderThroughLabelsThatStandOnce) {
    standin::Worksheet& settings = sheet("wsNcSettings");
    NcEvaluator e;
    e.vars[macroVariable(settings, 6)] = 0;
    e.vars[macroVariable(settings, 17)] = 0;
    const std::vector<double> toothNumbers = {0, 1, teeth - 1};
    const NcProgramRun run = runProgram(program.lines, e, macroVariable(settings, 7), toothNumbers);
    EXPECT_TRUE(run.faults.empty()) << joined(run.faults);
    EXPECT_TRUE(run.ended);
    std::vector<int> expected;
    const int blocks = static_cast<int>(program.blocks.size());
    for (int i = 1; i <= blocks; ++i) {
        expected.push_back(i);
        expected.insert(expected.end(), toothNumbers.size() + 1, 10 * i + 1);
        expected.push_back(10 * i + 2);
    }
    expected.push_back(blocks + 1);
    EXPECT_EQ(run.labels, expected);
}

// A table that differs from what the program machines, or a program that skips a point, is
// found in the one block concerned: the replay sees the fault it exists to catch.
TEST_F(NcReplay, AChangedTablePointOrAMissingOrSwitchedOffLineIsFoundInItsBlock) {
    struct Case {
        const char* sheet;
        std::int32_t row, column;
        double change;
        std::size_t block;
    };
    const Case cases[] = {
        {"wsChamferZCoords", 20, 13, 0.01, 0},   // a right-flank Z
        {"wsChamferZCoords", 8, 4, -0.002, 0},   // the first left-flank point's X
        {"wsChamferXCoords", 12, 2, 0.01, 1},    // a left-flank C
        {"wsChamferXCoords", 8, 9, 0.5, 2},      // the right flank's first Z
        {"wsChamferBCoords", 30, 7, 0.01, 3},    // a right-flank Y
        {"wsSemitopCoords", 8, 4, 0.01, 4},      // the tool position's X
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        standin::Worksheet& coords = sheet(c.sheet);
        const Variant kept = coords.value(c.row, c.column);
        ASSERT_TRUE(kept.isNumber());
        // The coordinate sheets are protected between computations, as the workbook keeps them.
        const bool wasProtected = coords.ProtectContents();
        const host::ProtectOptions protection = coords.protectOptions();
        coords.Unprotect();
        coords.writeValues(standin::cellArea(c.row, c.column), Variant(toDouble(kept) + c.change));
        for (std::size_t b = 0; b < program.blocks.size(); ++b)
            EXPECT_EQ(faultsOfBlock(program, b, 1).empty(), b != c.block) << "block " << b + 1;
        coords.writeValues(standin::cellArea(c.row, c.column), kept);
        if (wasProtected) coords.Protect(protection);
    }
    for (std::size_t b = 0; b < program.blocks.size(); ++b) {
        SCOPED_TRACE("block " + std::to_string(b + 1) + " switched off in the header");
        NcProgram off = program;
        const std::string variable = off.blocks[b][2].substr(3, off.blocks[b][2].find("EQ0]") - 3);
        const auto on = std::find_if(off.header.begin(), off.header.end(),
                                     [&](const std::string& l) { return l.rfind(variable + "=1(", 0) == 0; });
        ASSERT_NE(on, off.header.end()) << variable;
        on->replace(variable.size() + 1, 1, "0");
        EXPECT_FALSE(faultsOfBlock(off, b, 0).empty());
    }
    for (std::size_t b = 0; b < program.blocks.size(); ++b) {
        SCOPED_TRACE("block " + std::to_string(b + 1) + " without a line of its tooth loop");
        NcProgram cut = program;
        std::vector<std::string>& lines = cut.blocks[b];
        std::vector<std::size_t> moves;
        bool inLoop = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string& l = lines[k];
            if (l.rfind("IF[#", 0) == 0 && l.find("EQ-1]") != std::string::npos) inLoop = true;
            else if (inLoop && l.rfind("GOTO", 0) == 0) break;
            else if (inLoop && !l.empty() && l[0] != '(') moves.push_back(k);
        }
        ASSERT_GE(moves.size(), 3u);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(moves[moves.size() / 4]));
        EXPECT_FALSE(faultsOfBlock(cut, b, 0).empty());
        // Nor may the retract along Z that ends the axial and the deburring loops, whose last
        // point is at cutting depth, go missing (the others end beyond the teeth or above the face).
        if (kSampleProcesses[b].kind != 2 && kSampleProcesses[b].kind != 5) continue;
        cut = program;
        std::vector<std::string>& last = cut.blocks[b];
        last.erase(last.begin() + static_cast<std::ptrdiff_t>(moves.back()));
        EXPECT_FALSE(faultsOfBlock(cut, b, 0).empty()) << "without " << program.blocks[b][moves.back()];
    }
}

}  // namespace
}  // namespace hxk::test
