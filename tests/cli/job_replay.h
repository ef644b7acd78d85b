// The replay of a job's exported NC program against the sheets of the same run, for the
// whole-job tests: the program read back from its file and cut into its header and process
// blocks, each block's tooth loop run with the test-side evaluator (tests/support/nc_replay.h)
// for one tooth, and the tool positions it reaches compared with the process's coordinate
// tables under the axis rules of the NC settings sheet. Every block must be switched on by
// the header; every table point must be reached in order, within the program's three
// decimals; and no move may go where no table point is, but for the moves the blocks make on
// purpose: a rapid retract along Z to the approach start, a rapid of X alone out to a
// clearance beyond the gear, a rapid to the next point's place (above the gear's face or
// beyond its teeth) before feeding onto it, and the radial feed-in at the approach start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "standin/application.h"
#include "standin/worksheet.h"
#include "tests/support/nc_replay.h"

namespace hxk::test {

// The program's numbers have three decimals: a replayed position lies within half a unit of
// the last decimal of its table value (X rounded after the doubling to a diameter).
inline constexpr double kProgramRounding = 0.0005 + 1e-7;

// One process block of a program: its process kind, its coordinate sheet, and the first
// columns of the tables it machines, in machining order.
struct ProgramBlock {
    int kind;
    const char* sheet;
    std::vector<std::int32_t> tables;
};

// The process blocks of the sample, in program order. The sample selects on wsNcProgram the
// axial approach on both flanks with one tool, the radial approach on both flanks (two
// blocks: that approach never joins its flanks), the ball end-mill deburring on both flanks
// with one tool and the semi-top tip chamfer, all on the front end face.
extern const std::vector<ProgramBlock> kSampleProcesses;

// The wsNcProgram row of each process kind's approach amount (column P).
std::int32_t approachRowOf(int kind);

// The axis rules of the NC settings sheet: address letters, signs and the diameter flag.
struct AxisRules {
    NcAxisLetters letters;
    bool diameter = false;
    bool minusX = false, plusY = false, minusZ = false, minusC = false;
};
AxisRules axisRulesOf(const standin::Worksheet& settings);

// The number of the macro variable V(k) of the NC settings (R6 to R36, "#512" gives 512).
int macroVariable(const standin::Worksheet& settings, int k);

double number(const standin::Worksheet& sheet, std::int32_t row, std::int32_t column);

// The exported program: the header before the first block, and the process blocks, each
// from its name comment to the line before the next block or the closing label.
struct NcProgram {
    std::vector<std::string> lines;  // every line but the "%" lines
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> blocks;
};
NcProgram programOf(const std::string& file);

// The faults of block `b` of the program, which machines `process`, for tooth V(7) = `tooth`,
// against the sheets of `app`: the header and the block evaluated afresh, the machine's own
// variables V(6) and V(17) at 0; one text a fault, none when the block is right.
std::vector<std::string> blockFaults(standin::Application& app, const NcProgram& p, std::size_t b,
                                     const ProgramBlock& process, int tooth);

// Faults one a line, for a test's failure message.
std::string joined(const std::vector<std::string>& faults);

}  // namespace hxk::test
