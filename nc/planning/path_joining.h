// Joining the coordinate tables of one process row into the tool path the writer walks,
// and the checks that the tables can be machined together.
//
// A joined path has rows from 1 by six columns: C (degrees), Y, X (a radius), Z (mm;
// -999999 on a rapid row, which carries no Z), motion (0 rapid, 1 feed) and flank ("L" or
// "R"). It opens with a rapid approach row to the first point; tables that one tool
// machines follow each other directly where the end of one meets the start of the next
// (within 0.0001 in C, Y, X and Z) or with a lift of two rapid rows between them. A path
// whose checks failed is a single row of six values 999999.
//
// Texts (labels, modes, axes) are read as texts.
//
// Every failed check shows its message (OK only, default title, last line
// "処理を中止します。") and raises `pathError` of the ProcessPathAssembly state; nothing
// here clears it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk::planning {

// Z of a rapid row, and the start of a largest-Z search.
inline constexpr double kNoZ = -999999;
// Every value of the failure path.
inline constexpr double kFailedPathValue = 999999;
// A coordinate below this is taken as zero when the NC control axes are decided.
inline constexpr double kAxisZeroLimit = 0.00001;
// Largest difference in C, Y, X and Z at which one table's end meets the next's start.
inline constexpr double kMeetTolerance = 0.0001;

// Builds `joinedPath`, `pathTilt`, `pathMinRadius`, `pathZMaxLeft` and `pathZMaxRight`
// from the tables that `loadProcessPaths` loaded for row `row` of the process table; stops
// at the first failed check.
void assembleProcessPath(std::int16_t row, const Array& processTable);

// The path of one table: label "L" or "R" labels every row so; "LR" (the root side) labels
// each point by its side (`flankOfPoint`).
Array buildSingleTablePath(const Array& table, const Variant& flankLabel);
// The path of two tables, joined as the sub-step code (4, 5, 6 or 10) and the join mode
// ("Z" axial approach, "B" ball end-mill deburring) require.
Array joinTwoTables(const Array& first, const Array& second, std::int16_t code, const Variant& mode);
// The path continued by a table whose first point must meet the path's last row; the
// table's rows are labelled "R".
Array appendTableToPath(const Array& path, const Array& table);
// The NC control axes of a table: "CXY", "CX" (Y stays 0) or "XY" (C stays 0), decided on
// its second point (on its first when it has one point only); every point off the decided
// axes shows the axes message.
std::string detectNcAxes(const Array& table);
// The flank of point i of a table on these axes: by the sign of C ("CXY", "CX": 0 or more
// is "L") or of Y ("XY": below 0 is "L"); "" for any other axes text.
std::string flankOfPoint(const Array& table, std::int16_t i, const Variant& axes);
// a; when b differs from a in any way, the tilt message.
double checkSameToolTilt(double a, double b);
// Whether the last row of `first` (a table or a path) meets the first point of `second`.
bool tablesMeet(const Array& first, const Array& second);
double minOfTwo(double a, double b);
// Raises zL and zR to the largest Z of the path's rows labelled "L" and "R".
void findMaxZPerFlank(double& zL, double& zR, const Array& path);

}  // namespace hxk::planning
