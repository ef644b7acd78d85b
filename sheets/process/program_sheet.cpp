// The NC program sheet's change handler.
#include "sheets/process/program_sheet.h"

#include <cstdint>

#include "platform/host/worksheet.h"
#include "platform/value/convert.h"
#include "sheets/process/process_table.h"
#include "sheets/process/sheet_template.h"
#include "shell/document_registry.h"
#include "shell/restoring_guard.h"

namespace hxk::process {

namespace {

struct ProcessGroup {
    std::int32_t top;
    std::int32_t bottom;
    bool hasSwitches;  // column G of each row says whether that flank or part is machined
};

// The groups in the order they are shaded; each group's use mark stands in B of its top row.
constexpr ProcessGroup kGroups[] = {
    {5, 5, false}, {6, 8, true}, {9, 10, true}, {11, 12, true}, {13, 14, true}, {15, 15, true},
};

constexpr const char* kUseMark = "○";
constexpr const char* kNotMachined = "なし";

std::string cellText(host::Worksheet& sheet, const std::string& address) {
    return toText(sheet.Range(address)->Value());
}

void shadeGroups(host::Worksheet& program) {
    for (const ProcessGroup& g : kGroups) {
        if (cellText(program, "B" + std::to_string(g.top)) != kUseMark) {
            shadeDisabled(program, "C" + std::to_string(g.top) + ":P" + std::to_string(g.bottom));
            continue;
        }
        shadeInUse(program, g.top, g.bottom, 'C');
        if (!g.hasSwitches) continue;
        for (std::int32_t row = g.top; row <= g.bottom; ++row)
            if (cellText(program, "G" + std::to_string(row)) == kNotMachined) shadeRowNotMachined(program, row);
    }
}

void shadeBackFace(host::Worksheet& program) {
    const std::string face = cellText(program, "E19");
    std::int32_t entryFill;
    std::int32_t labelText;
    if (face == "表側（Z+側）端面") {
        entryFill = kDisabledFill;
        labelText = kDisabledText;
    } else if (face == "裏側（Z-側）端面" || face == "表側・裏側両端面") {
        entryFill = kInUseRed;
        labelText = kBlackText;
    } else {
        return;
    }
    program.Range("J19")->Interior()->setColor(entryFill);
    program.Range("M19")->Interior()->setColor(entryFill);
    program.Range("H19:N19")->Font()->setColor(labelText);
}

}  // namespace

void ProgramSheetChange(host::Range* target) {
    // Event handling comes back on however the handler ends: left off by a failed write, it
    // would silence every sheet handler of the workbook.
    shell::RestoringGuard guard;
    guard.eventsOff();
    host::Worksheet& program = shell::document<host::Worksheet>(shell::kWsNcProgram);
    program.Unprotect();
    Ref<host::Range> useMarks = program.Range("B5:B15");
    Ref<host::Range> endFace = program.Range("E19");
    Ref<host::Range> helixHand = program.Range("E17");
    if (InRange(target, useMarks.get())) shadeGroups(program);
    if (InRange(target, endFace.get())) shadeBackFace(program);
    if (InRange(target, helixHand.get())) copyHelixHand(cellText(program, "E17"));
    guard.eventsOn();
}

}  // namespace hxk::process
