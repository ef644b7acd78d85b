// The checks of the NC program sheet's cells that reach the program as they stand.
#include "nc/planning/program_input_checks.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/module_state.h"
#include "nc/planning/nc_number_text.h"
#include "nc/planning/nc_program_creation.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_checks.h"
#include "nc/planning/process_table.h"
#include "nc/writer/writer_settings.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"
#include "shell/sheet_utilities.h"
#include "sheets/input/gear_input_checks.h"

namespace hxk::planning {

namespace {

constexpr std::int32_t kToolColumn = 9;       // I
constexpr std::int32_t kOffsetColumn = 10;    // J
constexpr std::int32_t kToolKindColumn = 11;  // K
constexpr std::int32_t kToolNameColumn = 12;  // L
constexpr std::int32_t kSpeedColumn = 14;     // N
constexpr std::int32_t kFeedColumn = 15;      // O
constexpr std::int32_t kApproachColumn = 16;  // P


// The path-point blocks write the feed as a whole number ("0" pattern, halves away from
// zero): below a half it would read F0.
constexpr double kSmallestRoundedFeed = 0.5;
// The tip chamfer writes its feed as it stands: below the program's thousandths its text
// takes the exponent form, which no word has.
constexpr double kSmallestPlainFeed = 0.001;

host::Worksheet& programSheet() { return shell::document<host::Worksheet>(shell::kWsNcProgram); }

bool refused() {
    rt::moduleState<NcProgramCreationState>().ncAbortFlag = -1;
    return false;
}

bool cellHolds(host::Worksheet& sheet, bool holds, std::int32_t row, std::int32_t column, const char* field,
               const std::string& phrase) {
    return input::cellHolds(sheet, row, column, holds, field, phrase, kStopLine) || refused();
}
bool cellHolds(bool holds, std::int32_t row, std::int32_t column, const char* field, const std::string& phrase) {
    return cellHolds(programSheet(), holds, row, column, field, phrase);
}

// What a number cell must hold that goes into a word: its lower bound, then the largest
// number the control reads in a word.
std::string upTo(const char* lowerBound) { return std::string(lowerBound) + "、" + kLargestNcWordText + " 以下の値"; }

Variant cellValue(std::int32_t row, std::int32_t column) { return programSheet().Cells(row, column)->Value(); }

// The gear (face) width as the writer reads it, once its cell has passed.
double gearWidth() { return toDouble(cellValue(19, 10)); }

// The number the writer takes from a value; false when the value is no number, or none the
// program can write.
bool finiteNumber(const Variant& v, double& x) {
    if (!input::holdsNumber(v)) return false;
    x = toDouble(v);
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// `letter` followed by one to eight digits and nothing else: one word whose number the
// control reads whole. Anything else in the cell (a blank, a sign, a point, a ";" that ends
// the block, a "(" that opens a comment, a "%" that ends the tape, another letter) would
// change the block it is written into.
bool isWordOf(const std::string& text, char letter) {
    if (text.size() < 2 || text.size() > 1 + kLargestNcWordDigits || text[0] != letter) return false;
    return std::all_of(text.begin() + 1, text.end(), isDigit);
}

// A tool or offset text goes into the macro call as it stands: its own word, or nothing
// at all from an empty or blank cell. Only the positioning may call no tool: it moves
// whichever tool the spindle holds, whereas a cutting row without its T or H word would
// run its path with the tool and length offset of the process before it.
bool toolWordHolds(const Variant& cell, char letter, bool blankAllowed) {
    const std::string text = toText(cell);
    return (blankAllowed && text.find_first_not_of(' ') == std::string::npos) || isWordOf(text, letter);
}

// The program number the control and the export read from the program's first line: "O"
// and digits alone, not all of them 0 (no program bears the number 0), or the form that
// begins with ";" and holds a name besides.
bool readableProgramNumber(const std::string& number) {
    if (isWordOf(number, 'O')) return number.find_first_not_of('0', 1) != std::string::npos;
    return number.size() >= 2 && number[0] == ';' && number.find_first_not_of(';') != std::string::npos;
}

bool rowHolds(const Array& table, std::int32_t i) {
    const std::int32_t kind = toInteger(table(i, kColumnKind));
    const SubStepRows rows = subStepRows(kind, toInteger(table(i, kColumnCode)));
    if (rows.tool == 0) return true;  // a code no rule covers carries no values
    const bool blankAllowed = kind == kPositioning;
    if (!cellHolds(toolWordHolds(table(i, kColumnTool), 'T', blankAllowed), rows.tool, kToolColumn, "工具番号",
                   "「T1」のように「T」に8桁までの数字だけが続く値") ||
        !cellHolds(toolWordHolds(table(i, kColumnOffset), 'H', blankAllowed), rows.tool, kOffsetColumn, "オフセット番号",
                   "「H1」のように「H」に8桁までの数字だけが続く値"))
        return false;
    if (kind != kPositioning) {
        // The rows that cut turn the spindle and feed the tool. The S word takes the speed
        // as it stands: a whole number of revolutions.
        double speed = 0, feed = 0;
        const bool speedReads = finiteNumber(writer::withoutUnit(table(i, kColumnSpeed), writer::kSpeedUnit), speed);
        if (!cellHolds(speedReads && speed > 0 && speed == std::floor(speed) && fitsNcWord(speed), rows.tool,
                       kSpeedColumn, "回転数", " 0 より大きく、99999 以下の整数"))
            return false;
        const bool feedReads = finiteNumber(writer::withoutUnit(table(i, kColumnFeed), writer::kFeedUnit), feed);
        const bool wholeFeed = kind != kSemitopChamfer;
        const double smallestFeed = wholeFeed ? kSmallestRoundedFeed : kSmallestPlainFeed;
        // The tip chamfer writes its feed as it stands, all of its digits.
        const bool feedFits = fitsNcWord(feed) && (wholeFeed || fitsNcWord(writer::plainNumber(feed)));
        if (!cellHolds(feedReads && feed >= smallestFeed && feedFits, rows.tool, kFeedColumn, "送り",
                       wholeFeed ? upTo(" 0.5 以上")
                                 : std::string(" 0.001 以上、") + kLargestNcWordText + " 以下で8桁までの値"))
            return false;
    }
    // Below 0 the approach would start inside the workpiece.
    double approach = 0;
    if (!cellHolds(finiteNumber(table(i, kColumnApproach), approach) && approach >= 0 && fitsNcWord(approach),
                   rows.approach, kApproachColumn, "アプローチ量", upTo(" 0 以上")))
        return false;
    if (kind != kSemitopChamfer) return true;
    // The tip chamfer's stroke ends the approach beyond the back face, and the program
    // writes its tilt and tool position from the semi-top coordinate sheet.
    if (!cellHolds(fitsNcWord(gearWidth() + approach), rows.approach, kApproachColumn, "アプローチ量",
                   std::string(" 0 以上、歯幅との和が ") + kLargestNcWordText + " 以下の値"))
        return false;
    const bool xInDiameter = xProgrammedAsDiameter();
    return semitopPositionFits(toText(table(i, kColumnName)), xInDiameter) || refused();
}

// The ball end mills' tables hold the ball centre: the ball reaches its tip radius below
// it, whatever the tilt. The tip radius stands in the tool block of the flank's column.
double ballTipRadius(std::int32_t kind, char flank) {
    if (kind != kBallChamfer && kind != kBallDeburr) return 0;
    // The end-mill blocks start in row 27 of the side chamfer's sheet and row 23 of the
    // deburring's; the tip radius is their third row.
    const bool sideChamfer = kind == kBallChamfer;
    host::Worksheet& sheet = shell::document<host::Worksheet>(sideChamfer ? shell::kWsChamferBall : shell::kWsChamferB);
    const Variant cell = sheet.Cells(sideChamfer ? 29 : 25, flank == 'L' ? 3 : 4)->Value();
    double radius = 0;
    return finiteNumber(cell, radius) && radius > 0 ? radius : 0;
}

// How deep below the end face the tool of a sub-step cuts: the axial approach's contact
// depth and the radial approach's tool tip stand as the negated Z of their tables, the
// ball end mills a tip radius below their tables' ball centre. The tip chamfer's stroke
// crosses the width itself and sets no depth; nor does a row with no table to read.
double deepestCut(const Array& table, std::int32_t i) {
    const std::int32_t kind = toInteger(table(i, kColumnKind));
    if (kind < kAxialChamfer || kind > kBallDeburr) return 0;
    double deepest = 0;
    for (const TableLowestZ& t : lowestPathZ(kind, toInteger(table(i, kColumnCode))))
        deepest = std::max(deepest, ballTipRadius(kind, t.flank) - t.z);
    return deepest;
}

// The width holds the deepest cut of every sub-step: the tip chamfer strokes over the
// width alone, and a back face's paths start from it, so a width no greater than a cut
// would leave the gear half chamfered or run the back face's tool through the front face's
// chamfer.
bool widthHoldsTheCuts(const Array& table, double width) {
    for (std::int32_t i = 1; i <= table.ubound(1); ++i) {
        const double depth = deepestCut(table, i);
        if (!cellHolds(width > depth, 19, 10, "歯幅",
                       "「" + toText(table(i, kColumnName)) + "」が端面から加工する深さ " + formatNcNumber(depth) +
                           " より大きな値"))
            return false;
    }
    return true;
}

// The process sheets that carry the helix hand in C3, by process kind; the tip chamfer's
// sheet has none.
std::int32_t handSheet(std::int32_t kind) {
    switch (kind) {
        case kAxialChamfer: return shell::kWsChamferZ;
        case kRadialChamfer: return shell::kWsChamferX;
        case kBallChamfer: return shell::kWsChamferBall;
        case kBallDeburr: return shell::kWsChamferB;
        default: return 0;
    }
}

// The program carries one lead, with the sign of the hand in E17: a process computed for
// the other hand would be machined turned the wrong way.
bool handsAgree(const Array& table) {
    const std::string hand = toText(cellValue(17, 5));
    for (std::int32_t i = 1; i <= table.ubound(1); ++i) {
        const std::int32_t code = handSheet(toInteger(table(i, kColumnKind)));
        if (code == 0) continue;
        host::Worksheet& sheet = shell::document<host::Worksheet>(code);
        if (!cellHolds(sheet, toText(sheet.Range("C3")->Value()) == hand, 3, 3, "ねじれ方向",
                       " " + shell::cellName(programSheet(), 17, 5) + " と同じ「" + hand + "」"))
            return false;
    }
    return true;
}

// The machine takes a tool by its number alone: rows of the program under one tool number
// must name one tool, kind and name and model (speed, feed and offset are each row's own).
// The positioning moves whatever tool its number calls and names none.
bool toolNumbersNameOneTool(const Array& table) {
    auto toolRow = [&](std::int32_t i) {
        const std::int32_t kind = toInteger(table(i, kColumnKind));
        return kind == kPositioning ? 0 : subStepRows(kind, toInteger(table(i, kColumnCode))).tool;
    };
    for (std::int32_t j = 2; j <= table.ubound(1); ++j) {
        const std::int32_t later = toolRow(j);
        for (std::int32_t i = 1; i < j && later != 0; ++i) {
            const std::int32_t earlier = toolRow(i);
            if (earlier == 0 || earlier == later ||
                !sameToolValue(cellValue(earlier, kToolColumn), cellValue(later, kToolColumn)))
                continue;
            const bool sameTool = sameToolValue(cellValue(earlier, kToolKindColumn), cellValue(later, kToolKindColumn)) &&
                                  sameToolValue(cellValue(earlier, kToolNameColumn), cellValue(later, kToolNameColumn));
            const std::string other = shell::cellName(programSheet(), earlier, kToolColumn);
            if (!cellHolds(sameTool, later, kToolColumn, "工具番号",
                           " " + other + " と違う番号か、工具種別と工具名称・型式が " + other + " の行と同じ工具の番号"))
                return false;
        }
    }
    return true;
}

}  // namespace

// The header carries the tooth count with its index angle and the lead computed from the
// gear (wsNcProgram F17 from C5, C6 and C8): the gear must be one that every computation
// takes by the gear sheet's rules, also when no process of the program computed it.
bool gearHolds() {
    // Of the rest of the gear the writer reads the outside diameter alone, the last of them.
    if (!input::numbersHold(input::kGearCells, kStopLine) ||
        !input::numbersHold(std::span(input::kGearDataCells).last(1), kStopLine))
        return false;
    host::Worksheet& gear = shell::document<host::Worksheet>(shell::kWsGearInput);
    auto number = [&](const char* address) { return toDouble(gear.Range(address)->Value()); };
    // The gear rules hold the tooth count to what its word carries; the header writes the
    // outside diameter as a word of its own too.
    if (!input::gearHolds(number("C5"), number("C6"), number("C7"), number("C8"), kStopLine)) return false;
    return cellHolds(gear, fitsNcWord(number("C13")), 13, 3, "外径", std::string(" ") + kLargestNcWordText + " 以下の値");
}

bool programInputsHold(const Array& table) {
    if (!gearHolds()) return refused();
    if (!cellHolds(readableProgramNumber(toText(cellValue(21, 5))), 21, 5, "プログラム番号",
                   "「O1000」のように「O」に 0 でない8桁までの数字だけが続く番号か「;」で始まる番号"))
        return false;

    // The width sets the tip chamfer's stroke end and the back face's approach start; the
    // writer reads it as a number in every run.
    bool widthUsed = machinesBackFace(rt::moduleState<NcProgramCreationState>().endFaceText);
    for (std::int32_t i = 1; i <= table.ubound(1); ++i)
        widthUsed = widthUsed || toInteger(table(i, kColumnKind)) == kSemitopChamfer;
    double width = 0;
    const bool widthReads = finiteNumber(cellValue(19, 10), width);
    if (!cellHolds(widthReads && (!widthUsed || (width > 0 && fitsNcWord(width))), 19, 10, "歯幅", upTo(" 0 より大きく")))
        return false;
    if (widthUsed && !widthHoldsTheCuts(table, width)) return false;

    for (std::int32_t i = 1; i <= table.ubound(1); ++i)
        if (!rowHolds(table, i)) return false;
    return handsAgree(table) && toolNumbersNameOneTool(table);
}

}  // namespace hxk::planning
