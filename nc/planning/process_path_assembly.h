// The tool path of one chamfer or deburring row of the process table, as the NC program
// writer obtains it: its coordinate tables loaded, joined and checked, and its
// `PathSummary`.
//
// The writer's order for a row of kinds 2 to 5: `analyzeProcessPath`; when the abort flag
// is -1 the check has shown its message and the writing stops; otherwise the summary's
// four values and the path are the row's. The tip chamfer (kind 6) takes its one tool
// position from `loadSemitopPath` instead.
//
// PathSummary: a "Scripting.Dictionary" that the writer creates and passes in, emptied and
// refilled here with four Doubles, in this order: "theta" the tool tilt angle in degrees,
// "minR" the smallest sqrt(Y^2 + X^2) of the path's table points (always a radius),
// "zMaxL" and "zMaxR" the largest Z of the rows labelled "L" and "R" (-999999 when none).
#pragma once

#include <cstdint>

#include "nc/planning/coordinate_table_loading.h"
#include "nc/planning/path_joining.h"
#include "platform/value/variant.h"

namespace hxk::planning {

// Loads, joins and checks the path of row `row` of the process table; a refused table
// (not joined then) or a failed check sets abortFlag to -1 (a successful row leaves it as
// it was). The summary is refilled and
// `path` becomes a copy of the joined path in both cases. `summary` must be a dictionary.
void analyzeProcessPath(std::int16_t row, const Array& processTable, Array& path, Object* summary,
                        std::int16_t& abortFlag);

// Empties the dictionary and adds "theta", "minR", "zMaxL" and "zMaxR" from the state.
void fillPathSummary(Object* summary);


}  // namespace hxk::planning
