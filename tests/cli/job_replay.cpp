// The replay of a job's exported NC program against the sheets of the same run.
#include "tests/cli/job_replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/value/convert.h"

namespace hxk::test {

const std::vector<ProgramBlock> kSampleProcesses = {
    {2, "wsChamferZCoords", {2, 10}},
    {3, "wsChamferXCoords", {2}},
    {3, "wsChamferXCoords", {6}},
    {5, "wsChamferBCoords", {2, 6}},
    {6, "wsSemitopCoords", {2}},
};

std::int32_t approachRowOf(int kind) {
    static const std::int32_t rows[] = {5, 6, 9, 11, 13, 15};
    return rows[kind - 1];
}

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

int macroVariable(const standin::Worksheet& settings, int k) {
    const std::string name = toText(settings.value(6 + k, 18));
    EXPECT_EQ(name.rfind('#', 0), 0u) << "V(" << k << ") is " << name;
    return name.empty() ? 0 : std::atoi(name.c_str() + 1);
}

double number(const standin::Worksheet& sheet, std::int32_t row, std::int32_t column) {
    return toDouble(sheet.value(row, column));
}

namespace {

// Two replayed positions that the program's text does not tell apart.
constexpr double kSamePlace = 1e-9;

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

}  // namespace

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

std::vector<std::string> blockFaults(standin::Application& app, const NcProgram& p, std::size_t b,
                                     const ProgramBlock& process, int tooth) {
    standin::Worksheet& settings = app.sheet("wsNcSettings");
    const AxisRules rules = axisRulesOf(settings);
    const double teeth = number(app.sheet("wsGearInput"), 5, 3);
    NcEvaluator e;
    e.vars[macroVariable(settings, 6)] = 0;
    e.vars[macroVariable(settings, 17)] = 0;
    bool feed = false;
    for (const std::string& line : p.header) EXPECT_TRUE(e.run(line, feed).empty()) << line;
    std::vector<std::string> faults = skipFaultsOf(p.blocks[b], e);
    const NcToothLoop loop = replayToothLoop(p.blocks[b], e, macroVariable(settings, 7), tooth, rules.letters);
    const double indexAngle = tooth * 360.0 / teeth;
    std::vector<NcPosition> points;
    if (process.kind == 6) {
        points = semitopPoints(app.sheet(process.sheet), app.sheet("wsNcProgram"), rules, indexAngle);
    } else {
        for (std::int32_t first : process.tables) {
            const std::vector<NcPosition> table = tablePoints(app.sheet(process.sheet), first, rules, indexAngle);
            EXPECT_GE(table.size(), 2u) << process.sheet << " column " << first;
            points.insert(points.end(), table.begin(), table.end());
        }
    }
    const double approach = number(app.sheet("wsNcProgram"), approachRowOf(process.kind), 16);
    const std::vector<std::string> moves = faultsOf(loop, points, rules.minusZ ? -approach : approach);
    faults.insert(faults.end(), moves.begin(), moves.end());
    return faults;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

}  // namespace hxk::test
