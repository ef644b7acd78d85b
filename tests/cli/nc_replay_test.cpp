// The sample's exported NC program replayed as the machine's control runs it: the file is
// read back, its header and each process block evaluated with the test-side evaluator
// (tests/support/nc_replay.h), each block's tooth loop run for a few teeth, and the tool
// positions it reaches compared with the coordinate tables of the same run on the process's
// coordinate sheet, under the axis rules of the NC settings sheet. Every block must be
// switched on by the header; every table point must be reached in order, within the
// program's three decimals; and no move may go where no table point is, but for the moves
// the blocks make on purpose: a rapid retract along Z to the approach start, a rapid of X
// alone out to a clearance beyond the gear, a rapid to the next point's place (above the
// gear's face or beyond its teeth) before feeding onto it, and the radial feed-in at the
// approach start.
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
#include "tests/support/nc_replay.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

// The program's numbers have three decimals: a replayed position lies within half a unit of
// the last decimal of its table value (X rounded after the doubling to a diameter).
constexpr double kProgramRounding = 0.0005 + 1e-7;
// Two replayed positions that the program's text does not tell apart.
constexpr double kSamePlace = 1e-9;

// The process blocks of the sample, in program order: process kind, coordinate sheet, and the
// first columns of the tables the block machines, in machining order. The sample selects on
// wsNcProgram the axial approach on both flanks with one tool, the radial approach on both
// flanks (two blocks: that approach never joins its flanks), the ball end-mill deburring on
// both flanks with one tool and the semi-top tip chamfer, all on the front end face.
struct SampleProcess {
    int kind;
    const char* sheet;
    std::vector<std::int32_t> tables;
};
const std::vector<SampleProcess> kSampleProcesses = {
    {2, "wsChamferZCoords", {2, 10}},
    {3, "wsChamferXCoords", {2}},
    {3, "wsChamferXCoords", {6}},
    {5, "wsChamferBCoords", {2, 6}},
    {6, "wsSemitopCoords", {2}},
};
// The cells of wsNcProgram that make that selection (row, column, text).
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

// The wsNcProgram row of each process kind's approach amount (column P).
std::int32_t approachRowOf(int kind) {
    static const std::int32_t rows[] = {5, 6, 9, 11, 13, 15};
    return rows[kind - 1];
}

// The axis rules of the NC settings sheet: address letters, signs and the diameter flag.
struct AxisRules {
    NcAxisLetters letters;
    bool diameter = false;
    bool minusX = false, plusY = false, minusZ = false, minusC = false;
};

AxisRules axisRulesOf(const standin::Worksheet& settings) {
    AxisRules r;
    auto letter = [&](std::int32_t row) {
        const std::string t = toText(settings.value(row, 12));
        EXPECT_EQ(t.size(), 1u) << "axis address of L" << row << ": " << t;
        return t.empty() ? '?' : t[0];
    };
    r.letters = {letter(15), letter(16), letter(17), letter(18)};
    auto sign = [&](std::int32_t row) { return toText(settings.value(row, 13)); };
    r.minusX = sign(15) == "－";
    r.plusY = sign(16) == "＋";
    r.minusZ = sign(17) == "－";
    r.minusC = sign(18) == "－";
    r.diameter = toDouble(settings.value(19, 12)) != 0;
    return r;
}

// The number of the macro variable V(k) of the NC settings (R6 to R36, "#512" gives 512).
int macroVariable(const standin::Worksheet& settings, int k) {
    const std::string name = toText(settings.value(6 + k, 18));
    EXPECT_EQ(name.rfind('#', 0), 0u) << "V(" << k << ") is " << name;
    return name.empty() ? 0 : std::atoi(name.c_str() + 1);
}

double number(const standin::Worksheet& sheet, std::int32_t row, std::int32_t column) {
    return toDouble(sheet.value(row, column));
}

// The table from first column `first` of a coordinate sheet, points from row 8 to the first
// empty cell, each under the path-point block's axis rules for tooth `tooth`: X doubled in
// diameter and negated for "－", Y negated for "＋", Z and C negated for "－", C plus the
// tooth's index angle.
std::vector<NcPosition> tablePoints(const standin::Worksheet& sheet, std::int32_t first, const AxisRules& r,
                                    double indexAngle) {
    std::vector<NcPosition> points;
    for (std::int32_t row = 8; !sheet.value(row, first).isEmpty() && row < 100000; ++row) {
        const double c = number(sheet, row, first), y = number(sheet, row, first + 1);
        const double x = number(sheet, row, first + 2), z = number(sheet, row, first + 3);
        points.push_back({x * (r.diameter ? 2 : 1) * (r.minusX ? -1 : 1), r.plusY ? -y : y, r.minusZ ? -z : z,
                          (r.minusC ? -c : c) + indexAngle});
    }
    return points;
}

// The tip chamfer's four feed ends from its one tool position (B8 C angle, C8 Y, D8 X radius):
// the right-hand pass feeds in at the approach start and strokes to the stroke end, the
// left-hand pass at the mirrored position strokes back. Its C and Y follow the reverse of the
// path-point rules (C negated for "＋", Y negated for "－"); the machine's stroke term V(6)
// is taken as 0.
std::vector<NcPosition> semitopPoints(const standin::Worksheet& coords, const standin::Worksheet& program,
                                      const AxisRules& r, double indexAngle) {
    const double approach = number(program, approachRowOf(6), 16);
    const double width = number(program, 19, 10);
    const double start = r.minusZ ? -approach : approach, end = r.minusZ ? width + approach : -width - approach;
    const double x = number(coords, 8, 4) * (r.diameter ? 2 : 1) * (r.minusX ? -1 : 1);
    const double c = r.minusC ? number(coords, 8, 2) : -number(coords, 8, 2);
    const double y = r.plusY ? number(coords, 8, 3) : -number(coords, 8, 3);
    return {{x, y, start, c + indexAngle},
            {x, y, end, c + indexAngle},
            {x, -y, end, -c + indexAngle},
            {x, -y, start, -c + indexAngle}};
}

bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }
bool samePlace(const NcPosition& p, const NcPosition& q, double tolerance) {
    return near(p.x, q.x, tolerance) && near(p.y, q.y, tolerance) && near(p.z, q.z, tolerance) &&
           near(p.c, q.c, tolerance);
}
std::string text(const NcPosition& p) {
    std::ostringstream s;
    s << "X" << p.x << " Y" << p.y << " Z" << p.z << " C" << p.c;
    return s.str();
}

// What is wrong with one tooth loop against the points it must machine, one text a fault.
std::vector<std::string> faultsOf(const NcToothLoop& loop, const std::vector<NcPosition>& points,
                                  double approachStart) {
    std::vector<std::string> faults;
    if (!loop.entered || points.empty()) return {"no tooth loop, or no table points"};
    double clearance = 0;
    for (const NcPosition& p : points) clearance = std::max(clearance, std::fabs(p.x));
    // Turning the gear or moving across it is safe only above its face or beyond its teeth.
    auto clear = [&](const NcPosition& p) {
        return near(p.z, approachStart, kProgramRounding) || std::fabs(p.x) > clearance + kProgramRounding;
    };
    std::size_t next = 0;  // the first point not reached yet
    NcPosition before = loop.entry;
    for (const NcMotion& m : loop.motions) {
        const NcPosition& p = m.at;
        const bool dx = !near(p.x, before.x, kSamePlace), dy = !near(p.y, before.y, kSamePlace);
        const bool dz = !near(p.z, before.z, kSamePlace), dc = !near(p.c, before.c, kSamePlace);
        const NcPosition* target = next < points.size() ? &points[next] : nullptr;
        std::string fault;
        if (m.feed) {
            if (target && samePlace(p, *target, kProgramRounding)) {
                while (next < points.size() && samePlace(p, points[next], kProgramRounding)) ++next;
            } else if (next > 0 && samePlace(p, points[next - 1], kProgramRounding)) {
                // stays on the point it reached: a word written again, or a flank change
            } else if (next == 0 && near(p.x, target->x, kProgramRounding) && near(p.y, target->y, kProgramRounding) &&
                       near(p.c, target->c, kProgramRounding) && near(p.z, approachStart, kProgramRounding)) {
                // the feed-in to the first point's place at the approach start
            } else {
                fault = "a feed to " + text(p) + " where no point is";
            }
        } else if (dz) {
            if (dx || dy || dc || !near(p.z, approachStart, kProgramRounding))
                fault = "a rapid along Z that is no retract to the approach start " + std::to_string(approachStart) +
                        ": " + text(p);
        } else if (dx && !dy && !dc) {
            if (std::fabs(p.x) < clearance - kProgramRounding && !(target && near(p.x, target->x, kProgramRounding)))
                fault = "a rapid of X into the gear, to " + text(p);
        } else if (!target || (dx && !near(p.x, target->x, kProgramRounding)) ||
                   (dy && !near(p.y, target->y, kProgramRounding)) || (dc && !near(p.c, target->c, kProgramRounding))) {
            fault = "a rapid to " + text(p) + " where the next point is not";
        } else if (!clear(before) || !clear(p)) {
            fault = "a rapid across the gear at cutting depth, to " + text(p);
        }
        if (!fault.empty())
            faults.push_back(fault + " (line \"" + m.line + "\"; next point " + std::to_string(next + 1) + " of " +
                             std::to_string(points.size()) + (target ? ": " + text(*target) : std::string()) + ")");
        before = p;
    }
    if (next < points.size())
        faults.push_back("point " + std::to_string(next + 1) + " of " + std::to_string(points.size()) +
                         " never reached: " + text(points[next]));
    // The next tooth's loop begins by turning the gear to its index angle.
    if (!clear(before)) faults.push_back("the tooth loop ends at cutting depth, at " + text(before));
    return faults;
}

// A block runs only when its on/off variable, which the header switches on, is not 0: its
// skip test "IF[<variable>EQ0]GOTO<next>" must not jump over it.
std::vector<std::string> skipFaultsOf(const std::vector<std::string>& block, NcEvaluator& e) {
    const std::string& skip = block.size() > 2 ? block[2] : std::string();
    const std::size_t test = skip.find("EQ0]GOTO");
    if (skip.rfind("IF[", 0) != 0 || test == std::string::npos) return {"no skip test: " + skip};
    if (e.eval(skip.substr(3, test - 3)) == 0) return {"the skip test jumps over the block: " + skip};
    return {};
}

// The exported program: the header before the first block, and the process blocks, each
// from its name comment to the line before the next block or the closing label.
struct NcProgram {
    std::vector<std::string> lines;  // every line but the "%" lines
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> blocks;
};

NcProgram programOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        if (bytes.compare(at, end - at, "%") != 0) lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    // The "%" lines around the program are not NC blocks. A block opens with "N<i>" and its skip test "IF[...]" on the next line.
    std::vector<std::size_t> starts;
    std::size_t closing = lines.size();
    for (std::size_t j = 1, i = 1; j < lines.size(); ++j) {
        if (lines[j] != "N" + std::to_string(i)) continue;
        if (j + 1 < lines.size() && lines[j + 1].rfind("IF[", 0) == 0) {
            starts.push_back(j - 1);
            ++i;
        } else {
            closing = j;
            break;
        }
    }
    NcProgram p;
    p.lines = lines;
    p.header.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(starts.empty() ? closing : starts[0]));
    for (std::size_t k = 0; k < starts.size(); ++k)
        p.blocks.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                              lines.begin() + static_cast<std::ptrdiff_t>(k + 1 < starts.size() ? starts[k + 1] : closing));
    return p;
}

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
        rules = axisRulesOf(sheet("wsNcSettings"));
        teeth = number(sheet("wsGearInput"), 5, 3);
        ASSERT_GT(teeth, 0);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }

    standin::Worksheet& sheet(const char* codeName) { return session->application().sheet(codeName); }

    // The faults of block `b` of the program for tooth V(7) = `tooth`: the header and the
    // block evaluated afresh, the machine's own variables V(6) and V(17) at 0.
    std::vector<std::string> faultsOfBlock(const NcProgram& p, std::size_t b, int tooth) {
        standin::Worksheet& settings = sheet("wsNcSettings");
        NcEvaluator e;
        e.vars[macroVariable(settings, 6)] = 0;
        e.vars[macroVariable(settings, 17)] = 0;
        bool feed = false;
        for (const std::string& line : p.header) EXPECT_TRUE(e.run(line, feed).empty()) << line;
        std::vector<std::string> faults = skipFaultsOf(p.blocks[b], e);
        const NcToothLoop loop = replayToothLoop(p.blocks[b], e, macroVariable(settings, 7), tooth, rules.letters);
        const SampleProcess& process = kSampleProcesses[b];
        const double indexAngle = tooth * 360.0 / teeth;
        std::vector<NcPosition> points;
        if (process.kind == 6) {
            points = semitopPoints(sheet(process.sheet), sheet("wsNcProgram"), rules, indexAngle);
        } else {
            for (std::int32_t first : process.tables) {
                const std::vector<NcPosition> table = tablePoints(sheet(process.sheet), first, rules, indexAngle);
                EXPECT_GE(table.size(), 2u) << process.sheet << " column " << first;
                points.insert(points.end(), table.begin(), table.end());
            }
        }
        const double approach = number(sheet("wsNcProgram"), approachRowOf(process.kind), 16);
        const std::vector<std::string> moves = faultsOf(loop, points, rules.minusZ ? -approach : approach);
        faults.insert(faults.end(), moves.begin(), moves.end());
        return faults;
    }

    fs::path dir;
    cli::JobOptions options;
    std::unique_ptr<cli::JobSession> session;
    NcProgram program;
    AxisRules rules;
    double teeth = 0;
};

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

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
