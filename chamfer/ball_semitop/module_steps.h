// The small steps every chamfer module takes, in the forms the ball end-mill and semi-top
// modules use: the done mark in the process list of wsNcProgram, the gear from
// wsGearInput, the end-mill block of a process sheet checked into a ToolShape, a profile
// pair of wsProfileData turned into a chart-data sheet, and a path turned back into the
// gear's frame. Angles in degrees unless said.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "geometry/involute_gear.h"
#include "platform/value/array.h"
#include "tools/tool_shape.h"

namespace hxk::ball_semitop {

// The done cells of a process: "L" writes `left`, "R" `right`; a module without flanks
// gives both the same cell and passes "L".
struct DoneCells {
    const char* left;
    const char* right;
};
void markProcessDone(DoneCells cells, const std::string& flank);
// Screen updating and events off, the cell emptied, both on again.
void clearProcessDoneMark(DoneCells cells, const std::string& flank);

// A new gear of wsGearInput C5 to C10 and C12; C13 into outsideDiameter.
Ref<geometry::InvoluteGear> readGearData(double& outsideDiameter);

// The module state that the tool steps write.
struct ToolSlot {
    std::int16_t& abortFlag;
    std::shared_ptr<tools::ToolShape>& tool;
};
// Rows firstRow..firstRow+7 of the column of the sheet, handed to checkEndMillShape.
void readToolData(std::int32_t sheetCode, std::int32_t firstRow, std::int16_t column, ToolSlot slot);
// The end-mill checks; a pass replaces the tool, a failure shows its message and sets the flag.
void checkEndMillShape(double tipRadius, double tipWidth, double taperAngle, double edgeLength,
                       double holderLevel, double shoulderAngle, double shankDiameter,
                       double holderDiameter, ToolSlot slot);

// The pair sourceColumn/+1 of wsProfileData from row 4, turned by angle (radians), into
// targetColumn/+1 of the chart-data sheet from row 7.
void rotateProfilePoints(std::int32_t dataSheetCode, std::int16_t sourceColumn, std::int16_t targetColumn,
                         double angle);
// Columns 1 and 2 of each path row turned by its C angle (column 0, degrees): rows 0..n, 2 columns.
Array rotatePathToGearFrame(const Array& path);

}  // namespace hxk::ball_semitop
