// The block of the positioning step (process kind 1): Z to the axial approach start, C to
// 0 and X just outside the gear's outside diameter (10.0 in diameter, 5.0 in radius, on
// the side of the X sign), then the operator's stop M01. Both positions are set as macro
// variables in the block (V(3), V(11)), so that the operator can adjust them.
#pragma once

#include <cstdint>

#include "platform/value/array.h"

namespace hxk::writer {

// Writes the ten lines below the counter and advances it by 11. Raises when the approach
// amount is no number.
void writePositioningBlock(std::int16_t processRow, const Array& table, std::int16_t& rowCounter);

}  // namespace hxk::writer
