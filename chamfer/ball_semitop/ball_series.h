// The chart series of a ball end-mill path, shared by the deburring and the side chamfer:
// the tool outline at every path point and the ball's footprint circle on the end face.
// Both answer 1-based arrays of rows x 2 (x, y) with one empty row between groups and none
// after the last; more than 1,000,000 rows raise subscript out of range.
#pragma once

#include "platform/value/array.h"
#include "tools/tool_shape.h"

namespace hxk::ball_semitop {

// toolOutlineAboutTipCentre (30 divisions, no turn, scaled by the tilt in degrees) moved to
// columns 1 and 2 of every path row, not turned by its C angle: (n + 1)(m + 1) - 1 rows.
Variant buildToolOutlineSeries(const Array& path, tools::ToolShape& tool, double tilt);
// The circle of `radius` about columns 1 and 2 of every path row, 37 points (10 degrees
// apart, the first and last equal), turned by the row's C angle: (n + 1) 38 - 1 rows.
Variant buildBallFootprintSeries(const Array& path, double radius);
// The most path points whose two series fit in 1,000,000 rows, with the tool outline that
// buildToolOutlineSeries draws at each.
std::int32_t seriesPointCapacity(tools::ToolShape& tool, double tilt);

}  // namespace hxk::ball_semitop
