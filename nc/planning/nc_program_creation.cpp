// The create-NC-program request and the process table.
#include "nc/planning/nc_program_creation.h"

#include <string>

#include "nc/planning/module_state.h"
#include "nc/planning/planning_messages.h"
#include "nc/planning/process_checks.h"
#include "nc/planning/process_table.h"
#include "nc/planning/program_input_checks.h"
#include "nc/writer/nc_macro_writer.h"
#include "platform/host/range.h"
#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "shell/document_registry.h"

namespace hxk::planning {

namespace {

NcProgramCreationState& state() { return rt::moduleState<NcProgramCreationState>(); }

constexpr const char* kSelected = "○";
constexpr const char* kNotSelected = "―";

// The cells of wsNcSettings that name the processes (column 0) and their flank or side
// texts (columns 1 to 3), by process kind.
struct NameCell {
    std::int32_t kind;
    std::int32_t column;
    const char* address;
};
constexpr NameCell kNameCells[] = {
    {1, 0, "X6"},  {2, 0, "X7"},  {2, 1, "Y7"},  {2, 2, "Y8"},  {2, 3, "Y9"},
    {3, 0, "X10"}, {3, 1, "Y10"}, {3, 2, "Y11"}, {4, 0, "X12"}, {4, 1, "Y12"},
    {4, 2, "Y13"}, {5, 0, "X14"}, {5, 1, "Y14"}, {5, 2, "Y15"}, {6, 0, "X16"},
};

// The process groups of wsNcProgram: group mark, first row (tool data and approach
// amount) and check, by process kind.
struct ProcessGroup {
    ProcessKind kind;
    const char* mark;
    std::int32_t firstRow;
    void (*check)(Array&);
};
constexpr ProcessGroup kGroups[] = {
    {kPositioning, "B5", 5, &checkPositioningProcess},
    {kAxialChamfer, "B6", 6, &checkAxialChamferProcess},
    {kRadialChamfer, "B9", 9, &checkRadialChamferProcess},
    {kBallChamfer, "B11", 11, &checkBallChamferProcess},
    {kBallDeburr, "B13", 13, &checkBallDeburrProcess},
    {kSemitopChamfer, "B15", 15, &checkSemitopProcess},
};

host::Worksheet& programSheet() { return shell::document<host::Worksheet>(shell::kWsNcProgram); }

bool markIs(host::Worksheet& sheet, const char* address, const char* mark) {
    return toText(sheet.Range(address)->Value()) == mark;
}

// The sub-step's name: the process name and the texts of the flanks it machines, joined
// by blanks; back-face sub-steps end with " OPPOSITE SIDE". Empty for a code no name
// rule covers.
Variant subStepName(std::int32_t kind, std::int32_t code) {
    const Array& names = state().processNameTable;
    auto n = [&](std::int32_t column) { return toText(names(kind, column)); };
    std::string name = n(0);
    auto with = [&](std::initializer_list<std::int32_t> columns, bool backFace) {
        for (std::int32_t c : columns) name += " " + n(c);
        if (backFace) name += " OPPOSITE SIDE";
        return Variant(name);
    };
    if (kind == kPositioning || kind == kSemitopChamfer) return Variant(name);
    if (kind == kAxialChamfer) {
        switch (code) {
            case kLeftFlank: return with({1}, false);
            case kRootSide: return with({2}, false);
            case kRightFlank: return with({3}, false);
            case kLeftAndRoot: return with({1, 2}, false);
            case kBothFlanks: return with({1, 3}, false);
            case kRootAndRight: return with({2, 3}, false);
            case kAllThree: return with({1, 2, 3}, false);
            default: return Variant();
        }
    }
    switch (code) {
        case kLeftFlank: return with({1}, false);
        case kRightFlank: return with({2}, false);
        case kBothFlanks: return with({1, 2}, false);
        case kBackLeftFlank: return with({1}, true);
        case kBackRightFlank: return with({2}, true);
        case kBackBothFlanks: return with({1, 2}, true);
        default: return Variant();
    }
}

Array buildProcessTable(const Array& codes, std::int32_t n) {
    host::Worksheet& sheet = programSheet();
    Array table = Array::dynamic(VarType::Variant, {{1, n}, {1, kProcessTableColumns}});
    std::int32_t row = 0;
    for (const ProcessGroup& g : kGroups) {
        for (std::int32_t slot = 1; slot <= kSubStepSlots; ++slot) {
            const std::int16_t code = toInteger(codes(g.kind, slot));
            if (code == 0) continue;
            ++row;
            table.set({row, kColumnKind}, Variant(static_cast<std::int16_t>(g.kind)));
            table.set({row, kColumnCode}, Variant(code));
            table.set({row, kColumnName}, subStepName(g.kind, code));
            const std::int32_t toolRow = subStepRows(g.kind, code).tool;
            if (toolRow == 0) continue;
            auto at = [&](std::int32_t r, std::int32_t column) { return sheet.Cells(r, column)->Value(); };
            table.set({row, kColumnTool}, at(toolRow, 9));
            table.set({row, kColumnOffset}, at(toolRow, 10));
            // The positioning process has no speed and feed of its own.
            if (g.kind != kPositioning) {
                table.set({row, kColumnSpeed}, at(toolRow, 14));
                table.set({row, kColumnFeed}, at(toolRow, 15));
            }
            table.set({row, kColumnApproach}, at(subStepRows(g.kind, code).approach, 16));
        }
    }
    return table;
}

void refuse(const std::vector<std::string>& lines) {
    showStopMessage(lines);
    state().ncAbortFlag = -1;
}

}  // namespace

SubStepRows subStepRows(std::int32_t kind, std::int32_t code) {
    // The group's first row; the tool data come from that of the first flank the sub-step
    // machines (left flank before root side before right flank).
    std::int32_t first = 0;
    for (const ProcessGroup& g : kGroups)
        if (g.kind == kind) first = g.firstRow;
    switch (kind) {
        case kPositioning:
        case kSemitopChamfer: return {first, first};
        case kAxialChamfer:
            if (code == kLeftFlank || code == kLeftAndRoot || code == kBothFlanks || code == kAllThree) return {6, first};
            if (code == kRootSide || code == kRootAndRight) return {7, first};
            if (code == kRightFlank) return {8, first};
            return {0, first};
        default:
            if (code == kLeftFlank || code == kBothFlanks || code == kBackLeftFlank || code == kBackBothFlanks)
                return {first, first};
            if (code == kRightFlank || code == kBackRightFlank) return {first + 1, first};
            return {0, first};
    }
}

void collectAndCheckProcesses() {
    auto& s = state();
    Array codes = Array::fixed(VarType::Integer, {{1, 6}, {1, kSubStepSlots}});
    host::Worksheet& sheet = programSheet();
    s.endFaceText = toText(sheet.Range("E19")->Value());

    // Every selected group's check runs, each with its own messages and questions.
    for (const ProcessGroup& g : kGroups)
        if (markIs(sheet, g.mark, kSelected)) g.check(codes);
    if (s.ncAbortFlag == -1) return;

    // The marks are read again: a group the user agreed to drop is no longer selected.
    const bool front = s.endFaceText == kFrontEndFace;
    if (markIs(sheet, "B6", kSelected) && !front) {
        refuse({"歯側面面取（軸方向アプローチ）は、裏側端面を加工出来ません。", kReviewLine});
        return;
    }
    if (markIs(sheet, "B9", kNotSelected) && markIs(sheet, "B11", kNotSelected) &&
        markIs(sheet, "B13", kNotSelected) && !front) {
        refuse({"裏側端面を加工を選択しているのに裏側端面を加工出来る工法が選択されていません。", kReviewLine});
        return;
    }

    std::int32_t n = 0;
    for (const Variant& code : codes.elements()) n += toInteger(code) != 0 ? 1 : 0;
    if (n == 0) {
        // A program without a single sub-step has nothing to machine.
        refuse({"NCプログラムを作成する工程がありません。", "工程を選択してから、再度NCプログラムの作成を行ってください。"});
        return;
    }
    s.processTable = buildProcessTable(codes, n);
}

void createNcProgram() {
    auto& s = state();
    host::Worksheet& settings = shell::document<host::Worksheet>(shell::kWsNcSettings);
    const std::string control = toText(settings.Range("L10")->Value());
    for (const NameCell& c : kNameCells)
        s.processNameTable.set({c.kind, c.column}, Variant(toText(settings.Range(c.address)->Value())));
    s.ncAbortFlag = 0;

    collectAndCheckProcesses();
    if (s.ncAbortFlag == -1) return;

    if (control != kFanucMeldasControl && control != kKashifujiControl) {
        // Showing the sheet would pass off an earlier request's program as this one's.
        refuse({"NC制御装置「" + control + "」のNCプログラムは作成出来ません。",
                std::string("NCプログラムを作成出来るNC制御装置は「") + kFanucMeldasControl + "」と「" +
                    kKashifujiControl + "」です。"});
        return;
    }
    if (!programInputsHold(s.processTable)) return;
    writer::writeMacroProgram(s.processTable, s.ncAbortFlag);
    if (s.ncAbortFlag == -1) return;

    host::Worksheet& main = shell::document<host::Worksheet>(shell::kWsMainNcProgram);
    main.setVisible(host::kXlSheetVisible);
    main.Select();
    main.Range("A1")->Select();
}

}  // namespace hxk::planning
