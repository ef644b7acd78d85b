// Loading the coordinate tables of one process row from the coordinate sheet where the
// process's computation left them, and the one tool position of the tip chamfer.
//
// A table on a coordinate sheet takes four adjacent columns from its first column: row 5
// the tool tilt angle in degrees, from row 8 down one path point a row without gaps: C
// rotation angle in degrees, Y, X (a radius), Z, all in mm but C. Its last point is the
// last filled cell of the first column. A loaded table has rows 1 to n by columns 1 to 4
// with the cell values as they stand; a table without points is an empty array (no
// dimensions), which the path checks refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/value/variant.h"

namespace hxk::planning {

// Columns of a loaded coordinate table and of a joined path.
enum PathColumn : std::int32_t {
    kColumnC = 1,
    kColumnY = 2,
    kColumnX = 3,
    kColumnZ = 4,
    kColumnMotion = 5,  // joined paths: 0 rapid, 1 feed
    kColumnFlank = 6,   // joined paths: "L" or "R"
};

// The smallest radius before the first point.
inline constexpr double kNoRadius = 999999;

// Number of points (rows) of a table or path; 0 for an empty array.
std::int32_t pointCount(const Array& table);
// A coordinate of point i (from 1) as a number; an empty cell counts as 0.
double coordinate(const Array& table, std::int32_t i, std::int32_t column);

// Reads the tables that the sub-step code (column 2) of process row `row` selects, for
// its process kind (column 1, 2 to 5), into the ProcessPathAssembly state: each table,
// its tilt angle and its smallest radius sqrt(Y^2 + X^2). Tables the code does not select
// keep what an earlier row left. A point the control cannot machine (an empty row, a cell
// that is no number, the marker 999999, a coordinate beyond the eight digits of the
// program's number text, X doubled when the NC settings program diameters) is refused with
// a message naming the process (column 3) and the sheet row, a tilt beyond those digits
// naming the process and the tilt cell: `pathError` -1, that table and the ones after it
// not loaded. A tilt cell that is no number raises type mismatch; another kind raises
// invalid procedure call.
void loadProcessPaths(std::int16_t row, const Array& processTable);

// One coordinate table of a sub-step and the lowest Z of its points, how deep below the
// end face (Z 0, negative into the gear) its path goes. `flank` is the tool column that
// computed it: 'L' left flank, 'B' the axial approach's root side, 'R' right flank.
struct TableLowestZ {
    char flank;
    double z;
};
// Whether the NC settings program X as a diameter (wsNcSettings L19) rather than a radius.
bool xProgrammedAsDiameter();

// The lowest Z of each table that `code` of `kind` (2 to 5) selects, left, root and right in
// this order. A table without points, or with a point the loading refuses, is left out:
// its own refusal comes when the program is written.
std::vector<TableLowestZ> lowestPathZ(std::int32_t kind, std::int32_t code);

// Whether the tip chamfer's tilt (B5) and tool position (B8 to D8, D8 doubled when X is
// programmed as a diameter) are numbers the program can write; otherwise the refusal
// names the process `processName` and the cells, and the answer is false. A cell that is
// no number passes here.
bool semitopPositionFits(const std::string& processName, bool xInDiameter);

// The tip chamfer's tilt angle (B5 of the semi-top coordinate sheet) and its one tool
// position, a table of one row by three columns C, Y, X (B8, C8, D8).
void loadSemitopPath(double& tilt, Array& path);

}  // namespace hxk::planning
