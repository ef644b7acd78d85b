// The processes that a job selects on the NC program sheet, each run by its run macro
// with its sheet active, in the order of the process table.
#include <string>
#include <vector>

#include "cli/job_flow.h"
#include "cli/job_stages.h"
#include "platform/value/convert.h"
#include "standin/application.h"
#include "standin/worksheet.h"

namespace hxk::cli {

namespace {

// The process list on wsNcProgram: group marks in column B, the positioning process in
// row 5, a flank row's switch in column G and its done mark in column H.
constexpr std::int32_t kMarkColumn = 2;
constexpr std::int32_t kPositioningRow = 5;
constexpr std::int32_t kSwitchColumn = 7;
constexpr std::int32_t kDoneColumn = 8;

const std::string kSelected = "○";
const std::string kSwitchedOn = "あり";
const std::string kDone = "済";

}  // namespace

const std::vector<ProcessGroup>& processGroups() {
    static const std::vector<ProcessGroup> groups = {
        {6,
         {{6, true, "wsChamferZ", "z4pm8rm9tjm", "axial-approach flank chamfer, left flank"},
          {7, true, "wsChamferZ", "y1o18iayt6", "axial-approach flank chamfer, root side"},
          {8, true, "wsChamferZ", "h0bexi4vo9u", "axial-approach flank chamfer, right flank"}},
         {"wsChamferZ", "wsChamferZCoords"}},
        {9,
         {{9, true, "wsChamferX", "e8j9rsn4vx", "radial-approach flank chamfer, left flank"},
          {10, true, "wsChamferX", "v8kvdqf1", "radial-approach flank chamfer, right flank"}},
         {"wsChamferX", "wsChamferXCoords"}},
        {11,
         {{11, true, "wsChamferBall", "s8zvs4r8uir5cbl", "ball end-mill side chamfer, left flank"},
          {12, true, "wsChamferBall", "l6njrxy65uq6", "ball end-mill side chamfer, right flank"}},
         {"wsChamferBall", "wsChamferBallCoords"}},
        {13,
         {{13, true, "wsChamferB", "k6r703ar1", "ball end-mill deburring, left flank"},
          {14, true, "wsChamferB", "z0u1lj6h9qsyr", "ball end-mill deburring, right flank"}},
         {"wsChamferB", "wsChamferBCoords"}},
        {15, {{15, false, "wsSemitopGeneration", "o5bzlszmgw7", "semi-top tip chamfer"}},
         {"wsSemitopCoords", "wsSemitopTable"}},
    };
    return groups;
}

bool JobSession::runProcesses() {
    standin::Worksheet& program = app_->sheet("wsNcProgram");
    bool any = false;
    for (const ProcessGroup& g : processGroups()) {
        if (toText(program.value(g.markRow, kMarkColumn)) != kSelected) continue;
        any = true;
        bool ranOne = false;
        for (const ProcessRow& p : g.rows) {
            if (p.switched && toText(program.value(p.row, kSwitchColumn)) != kSwitchedOn) continue;
            app_->sheet(p.sheet).Select();
            // A process that stops (with a runtime error, or refusing an empty cell) may
            // lack a cell that the workbook keeps and a saved job does not carry.
            auto hintAtCells = [&] {
                if (o_.cells.empty())
                    complain("(a saved job does not carry the workbook's own cells, such as the radial approach's "
                             "display step J36 or the deburring's fillet diameter C4: type them with --cells FILE)");
            };
            if (!press(p.runMacro, p.what)) {
                hintAtCells();
                return false;
            }
            if (toText(program.value(p.row, kDoneColumn)) != kDone) {
                complain("the " + std::string(p.what) + " was not computed");
                hintAtCells();
                return false;
            }
            ranOne = true;
        }
        if (ranOne) ranGroups_.push_back(&g);
    }
    if (!any && toText(program.value(kPositioningRow, kMarkColumn)) != kSelected) {
        complain("job " + std::to_string(o_.id) + " selects no process");
        return false;
    }
    return true;
}

}  // namespace hxk::cli
