// Real gears across the ranges a gear engineer works in (7 to 250 teeth, normal modules 0.5
// to 16, pressure angles 14.5 to 30 degrees, helix 0 to 45 degrees in both hands, profile
// shift -0.5 to +0.8, face widths 5 to 160 mm), each run as the sample job is run, with the
// sample's processes scaled to the gear: every one computes, its deburring keeps its ball
// off the generated tooth-space outline, and its exported program replays onto its
// coordinate tables (tests/cli/job_replay.h).
//
// Scaling. The sample is a gear of module 2; its lengths (hob, chamfer amounts and depths,
// pitches, end mills and holders, approach amounts) scale by mn / 2, its C angles of the
// radial approach by the angular pitch (30 / z), and its tip chamfer's pressure angle keeps
// its 10 degrees above the gear's. Its diameters are placed on each gear where they stand on
// the sample's: the machining start diameters and the tip chamfer's generating diameter at
// their fractions of the involute's span from the form diameter to the outside diameter,
// and the deburring's fillet diameter at its fraction of the fillet from the root or base
// circle (whichever is larger) to the form diameter. The form diameter is where the hob's
// straight flank ends: its tip (addendum 1.25 mn, tip radius rho mn, above the rack's pitch
// line shifted by x mn) meets the line of action, at the radius
// sqrt(rb^2 + (rp sin(at) - h / sin(at))^2) with h = (1.25 - x - rho (1 - sin(an))) mn; the
// gear sheet's form diameter (S10) is the same, and the test holds them together. The
// outside diameters are the standard d + 2 mn (1 + x), topped where the tooth's tip would be
// narrower than 0.3 mn.
//
// Where the sample's choice does not fit the gear, the gear takes what a gear engineer would:
// a 30 degree hob's narrower tip has a radius of 0.1 mn instead of 0.2 mn; a small pinion's
// narrow tooth space takes a smaller deburring ball (with its depth and overlap) than the
// sample's R 0.5 mn; and on the gear of 200 teeth and 25 degrees the sample's ball follows
// the fillet only from 461 mm (from inside the fillet's own span its path would cut into the
// tooth, which the deburring refuses by C4), so its C4 stands there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "platform/value/convert.h"
#include "standin/worksheet.h"
#include "tests/cli/job_replay.h"
#include "tests/cli/sample_job.h"
#include "tests/support/deburr_measure.h"

namespace hxk::test {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kSampleModule = 2;
constexpr double kSampleTeeth = 30;

struct RealGear {
    int teeth;
    double module;          // normal module, mm
    double pressureAngle;   // normal, degrees
    double helixAngle;      // degrees, 0 for a spur gear
    const char* hand;       // "RH" or "LH"
    double shift;           // normal profile-shift coefficient
    double outsideDiameter; // mm
    double faceWidth;       // mm
    double hobTipRadius;    // in modules: the sample's 0.2, where the hob's tip holds it
    double deburrBall;      // the deburring's ball, its depth and overlap, in the sample's scaled to the module
    double filletDiameter;  // the deburring's C4, mm; 0: at the sample's place on the fillet
};

const RealGear kRealGears[] = {
    {7, 1, 25, 0, "RH", 0.6, 9.74, 8, 0.2, 0.6, 0},
    {10, 0.5, 20, 30, "LH", 0.8, 7.528, 5, 0.2, 1, 0},
    {12, 4, 30, 0, "RH", 0.3, 57.48, 40, 0.1, 0.25, 0},
    {17, 2.5, 14.5, 10, "RH", 0.8, 52.156, 25, 0.2, 1, 0},
    {23, 2.5, 20, 15, "RH", 0.2, 65.528, 30, 0.2, 1, 0},
    {37, 6, 25, 0, "RH", 0, 234, 60, 0.2, 1, 0},
    {45, 1.5, 17.5, 45, "LH", -0.2, 97.859, 20, 0.2, 1, 0},
    {60, 8, 22.5, 20, "LH", 0, 526.805, 80, 0.2, 1, 0},
    {80, 12, 20, 5, "RH", 0.1, 990.067, 120, 0.2, 1, 0},
    {120, 1, 20, 25, "RH", -0.5, 133.405, 15, 0.2, 1, 0},
    {200, 2, 25, 30, "LH", -0.2, 465.08, 50, 0.2, 1, 461},
    {250, 8, 20, 10, "RH", 0, 2046.853, 100, 0.2, 1, 0},
    // The sample's own gear, and gears whose deburring used to come far nearer than off to
    // the fillet or was refused for a shortfall of a thousandth of a micrometre or so.
    {30, 2, 20, 15, "RH", 0, 66.117, 20, 0.2, 1, 0},
    {54, 16, 25, 0, "RH", 0, 896, 160, 0.2, 1, 0},
    {238, 2, 25, 20, "LH", -0.34, 509.188, 40, 0.2, 1, 501.2},
};

// The sample's diameters as fractions: of the involute from the form diameter (58.853) to the
// outside diameter (66.117), and of the fillet from the base circle (58.127) to the form.
constexpr double kStartFraction = 0.43324;   // 62: the flank chamfers' start diameters
constexpr double kTipFraction = 0.70857;     // 64: the deburring's start, the tip chamfer's generating diameter
constexpr double kFilletFraction = 0.65166;  // 58.6: the deburring's fillet diameter

// The tip chamfer's pressure angle above the gear's: the sample's 30 degrees on 20.
constexpr double kChamferAngleAbove = 10;

// The sample's own gear, which the scaling gives back its own cells.
const RealGear kSampleGear = {30, 2, 20, 15, "RH", 0, 66.117, 20, 0.2, 1, 0};

// Where a gear's diameters lie (mm).
struct GearCircles {
    double base, root, form, outside;
};

GearCircles circlesOf(const RealGear& g) {
    const double an = g.pressureAngle * kPi / 180, beta = g.helixAngle * kPi / 180;
    const double at = std::atan(std::tan(an) / std::cos(beta));
    const double d = g.teeth * g.module / std::cos(beta);
    const double rb = d / 2 * std::cos(at);
    const double h = (1.25 - g.shift - g.hobTipRadius * (1 - std::sin(an))) * g.module;
    const double along = d / 2 * std::sin(at) - h / std::sin(at);
    return {2 * rb, d - 2 * g.module * (1.25 - g.shift), 2 * std::sqrt(rb * rb + along * along), g.outsideDiameter};
}

std::string decimal(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", x);
    return text;
}

// The sample's lengths, and its C angles of the radial approach, by the cells that hold them.
const char* const kLengths[] = {
    "wsGearInput C19", "wsGearInput C20", "wsGearInput C21",
    "wsChamferZ C19", "wsChamferZ C20", "wsChamferZ C21", "wsChamferZ C22", "wsChamferZ C24",
    "wsChamferZ E19", "wsChamferZ E20", "wsChamferZ E21", "wsChamferZ E22", "wsChamferZ E24",
    "wsChamferX C19", "wsChamferX C20", "wsChamferX C22", "wsChamferX C23", "wsChamferX C24", "wsChamferX C25",
    "wsChamferX C29", "wsChamferX C30", "wsChamferX D19", "wsChamferX D20", "wsChamferX D22", "wsChamferX D23",
    "wsChamferX D24", "wsChamferX D25", "wsChamferX D29", "wsChamferX D30", "wsChamferX J36",
    "wsChamferB C18", "wsChamferB C19", "wsChamferB C21", "wsChamferB C23", "wsChamferB C24",
    "wsChamferB D18", "wsChamferB D19", "wsChamferB D21", "wsChamferB D23", "wsChamferB D24",
    "wsSemitopGeneration C15", "wsSemitopGeneration C20", "wsSemitopGeneration C22", "wsSemitopGeneration C23",
    "wsNcProgram P6", "wsNcProgram P9", "wsNcProgram P13", "wsNcProgram P15",
};
// The deburring's ball cells, which scale with its ball as well.
const char* const kDeburrBall[] = {"wsChamferB C18", "wsChamferB C19", "wsChamferB D18", "wsChamferB D19"};
constexpr const char* kDeburrEndMill = "\"B-R1 SAMPLE\"";
const char* const kRotations[] = {"wsChamferX C21", "wsChamferX C26", "wsChamferX C27",
                                  "wsChamferX D21", "wsChamferX D26", "wsChamferX D27"};

// The cells of a gear that are not the sample's scaled: the gear itself and its diameters.
std::map<std::string, std::string> gearCells(const RealGear& g) {
    const GearCircles c = circlesOf(g);
    const double involute = c.outside - c.form;
    const double start = c.form + kStartFraction * involute, tip = c.form + kTipFraction * involute;
    const double filletFrom = std::max(c.base, c.root);
    const double fillet =
        g.filletDiameter > 0 ? g.filletDiameter : filletFrom + kFilletFraction * (c.form - filletFrom);
    return {
        {"wsGearInput C5", decimal(g.teeth)},
        {"wsGearInput C6", decimal(g.module)},
        {"wsGearInput C7", decimal(g.pressureAngle)},
        {"wsGearInput C8", decimal(g.helixAngle)},
        {"wsGearInput C10", decimal(g.shift)},
        {"wsGearInput C11", decimal(g.shift)},
        {"wsGearInput C13", decimal(g.outsideDiameter)},
        {"wsGearInput C22", decimal(g.hobTipRadius * g.module)},
        {"wsChamferZ C23", decimal(start)},
        {"wsChamferZ E23", decimal(start)},
        {"wsChamferX C18", decimal(start)},
        {"wsChamferX D18", decimal(start)},
        {"wsChamferB C20", decimal(tip)},
        {"wsChamferB D20", decimal(tip)},
        {"wsChamferB C4", decimal(fillet)},
        {"wsSemitopGeneration C14", decimal(g.shift)},
        {"wsSemitopGeneration C18", decimal(tip)},
        {"wsSemitopGeneration C19", decimal(g.pressureAngle + kChamferAngleAbove)},
        {"wsNcProgram E17", std::string("\"") + g.hand + "\""},
        {"wsNcProgram J19", decimal(g.faceWidth)},
        {"wsNcProgram J21", "\"Z" + decimal(g.teeth) + " MN" + decimal(g.module) + "\""},
    };
}

std::vector<std::string> linesOf(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A file of SHEET ADDRESS VALUE lines with the sample's values scaled or replaced for `g`.
void writeScaledCells(const std::string& from, const fs::path& to, const RealGear& g) {
    const std::map<std::string, std::string> own = gearCells(g);
    const double scale = g.module / kSampleModule, turn = kSampleTeeth / g.teeth;
    std::ofstream out(to);
    for (const std::string& line : linesOf(from)) {
        std::istringstream fields(line);
        std::string sheet, address, value;
        fields >> sheet >> address >> value;
        const std::string cell = sheet + " " + address;
        auto listed = [&](const auto& cells) {
            for (const char* c : cells)
                if (cell == c) return true;
            return false;
        };
        if (line.empty() || line[0] == '#') out << line << "\n";
        else if (own.count(cell)) out << cell << " " << own.at(cell) << "\n";
        else if (listed(kLengths))
            out << cell << " " << decimal(std::stod(value) * scale * (listed(kDeburrBall) ? g.deburrBall : 1)) << "\n";
        else if (listed(kRotations)) out << cell << " " << decimal(std::stod(value) * turn) << "\n";
        else out << line << "\n";
    }
}

// The sample's end mills scaled: nose radius, top land, cutting length and shank diameter;
// angles, speeds and feeds as they are. The deburring's ball end mill also by the gear's
// ball.
void writeScaledEndMills(const std::string& from, const fs::path& to, const RealGear& g) {
    const double scale = g.module / kSampleModule;
    std::ofstream out(to);
    for (const std::string& line : linesOf(from)) {
        if (line.rfind("endmill ", 0) != 0) {
            out << line << "\n";
            continue;
        }
        // endmill "MODEL" "TYPE" "MAKER" noseR topland taperAng cutLength shoulderAng shankDia rotation feed
        const std::size_t numbers = line.rfind('"') + 1;
        std::istringstream fields(line.substr(numbers));
        std::vector<double> v(8);
        for (double& x : v) fields >> x;
        const bool ball = line.find(kDeburrEndMill) != std::string::npos;
        for (int k : {0, 1, 3, 5}) v[static_cast<std::size_t>(k)] *= scale * (ball ? g.deburrBall : 1);
        out << line.substr(0, numbers);
        for (double x : v) out << " " << decimal(x);
        out << "\n";
    }
}

// The deburring's ball centres of both flanks against the generated tooth-space outline
// (wsProfileData V:W and its mirror): each keeps off = rho - overlap within the program's
// 0.001 mm, none lies in a tooth, the centres follow the outline and no step is longer than
// two pitches. One text a fault.
std::vector<std::string> deburringFaults(standin::Application& app) {
    const standin::Worksheet& profile = app.sheet("wsProfileData");
    std::vector<OutlinePoint> right;
    for (std::int32_t r = 4; r < 505; ++r) {
        const double x = toDouble(profile.value(r, 22));
        if (!(x > 0)) break;
        right.push_back({x, toDouble(profile.value(r, 23))});
    }
    const SpaceMeasure space(right);
    const standin::Worksheet& process = app.sheet("wsChamferB");
    const standin::Worksheet& coords = app.sheet("wsChamferBCoords");
    std::vector<std::string> faults;
    for (const std::int32_t column : {3, 4}) {
        const double overlap = toDouble(process.value(18, column)), depth = toDouble(process.value(19, column));
        const double pitch = toDouble(process.value(21, column)), R = toDouble(process.value(25, column));
        const double off = std::sqrt(R * R - (depth - R) * (depth - R)) - overlap;
        const std::int32_t first = column == 3 ? 2 : 6;
        std::vector<std::vector<double>> rows;
        for (std::int32_t r = 8; !coords.value(r, first).isEmpty(); ++r) {
            std::vector<double> row;
            for (std::int32_t c = first; c < first + 4; ++c) row.push_back(toDouble(coords.value(r, c)));
            rows.push_back(row);
        }
        const PathMeasure m = measurePath(space, centresOf(rows), off);
        const std::string flank = column == 3 ? "L" : "R";
        if (rows.empty()) faults.push_back(flank + ": no table");
        if (m.shortfall > 0.001) faults.push_back(flank + ": " + decimal(m.shortfall) + " nearer than off at row " + decimal(static_cast<double>(m.worstRow)));
        if (m.inTooth > 0) faults.push_back(flank + ": " + decimal(m.inTooth) + " centres in a tooth");
        if (m.stepBack > 1e-6) faults.push_back(flank + ": steps back " + decimal(m.stepBack));
        if (m.longestStep > 2 * pitch) faults.push_back(flank + ": a step of " + decimal(m.longestStep));
    }
    return faults;
}

class RealGears : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// The scaling is the sample's own for the sample's gear: every cell it types comes back as
// the sample has it (numbers within the 0.001 mm the sheets are typed to).
TEST_F(RealGears, TheScalingGivesTheSampleBackForItsOwnGear) {
    dir = sampleFolder("hxk-real-gear-scaling");
    for (const char* file : {HXK_SAMPLE_INPUTS, HXK_SAMPLE_CELLS}) {
        SCOPED_TRACE(file);
        writeScaledCells(file, dir / "scaled.txt", kSampleGear);
        const std::vector<std::string> sample = linesOf(file), scaled = linesOf((dir / "scaled.txt").string());
        ASSERT_EQ(scaled.size(), sample.size());
        for (std::size_t k = 0; k < sample.size(); ++k) {
            if (scaled[k] == sample[k]) continue;
            std::istringstream a(sample[k]), b(scaled[k]);
            std::string sheetA, cellA, valueA, sheetB, cellB, valueB;
            a >> sheetA >> cellA >> valueA;
            b >> sheetB >> cellB >> valueB;
            EXPECT_EQ(sheetB + " " + cellB, sheetA + " " + cellA);
            // The title names the gear; every other text stays.
            if (cellA == "J21") continue;
            ASSERT_NE(valueA[0], '"') << sample[k] << " became " << scaled[k];
            EXPECT_NEAR(std::stod(valueB), std::stod(valueA), 0.001) << sample[k] << " became " << scaled[k];
        }
    }
    writeScaledEndMills(HXK_SAMPLE_END_MILLS, dir / "scaled.txt", kSampleGear);
    EXPECT_EQ(linesOf((dir / "scaled.txt").string()), linesOf(HXK_SAMPLE_END_MILLS));
}

TEST_F(RealGears, EachComputesAndItsProgramReplaysOntoItsTables) {
    dir = sampleFolder("hxk-real-gears");
    for (const RealGear& g : kRealGears) {
        const std::string name = "z" + decimal(g.teeth) + " mn" + decimal(g.module) + " " + decimal(g.pressureAngle) +
                                 "deg helix " + decimal(g.helixAngle) + " " + g.hand + " x" + decimal(g.shift);
        SCOPED_TRACE(name);
        const fs::path job = dir / ("z" + decimal(g.teeth));
        fs::create_directories(job / "out");
        cli::JobOptions options = sampleOptions(job);
        writeScaledCells(HXK_SAMPLE_INPUTS, job / "inputs.txt", g);
        writeScaledCells(HXK_SAMPLE_CELLS, job / "cells.txt", g);
        writeScaledEndMills(HXK_SAMPLE_END_MILLS, job / "end-mills.txt", g);
        options.inputs = (job / "inputs.txt").string();
        options.cells = (job / "cells.txt").string();
        options.endMills = (job / "end-mills.txt").string();
        cli::JobSession s(options);
        const bool computes = s.open() && s.setUpDatabases() && s.typeInputs(options.inputs) && s.applyEndMills() &&
                              s.typeCells() && s.refreshGear() && s.applyEquipment() && s.runProcesses() &&
                              s.createProgram() && s.exportProgram();
        EXPECT_TRUE(computes);
        if (!computes) continue;
        // The gear sheet's form diameter is the one the scaling placed the diameters by.
        EXPECT_NEAR(toDouble(s.application().sheet("wsGearInput").value(10, 19)), circlesOf(g).form, 1e-6);
        EXPECT_EQ(joined(deburringFaults(s.application())), "");
        const NcProgram program = programOf(s.ncFile());
        ASSERT_EQ(program.blocks.size(), kSampleProcesses.size());
        for (std::size_t b = 0; b < program.blocks.size(); ++b)
            for (int tooth : {0, 1, g.teeth - 1}) {
                const std::vector<std::string> faults =
                    blockFaults(s.application(), program, b, kSampleProcesses[b], tooth);
                EXPECT_TRUE(faults.empty()) << "block " << b + 1 << " (" << kSampleProcesses[b].sheet << "), tooth "
                                            << tooth << ":" << joined(faults);
            }
    }
}

}  // namespace
}  // namespace hxk::test
