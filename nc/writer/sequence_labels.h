// The sequence labels of the NC program and where its skips jump.
//
// The block of process row i opens with the label i; a block with a tooth loop (every
// kind but the positioning) also carries i·"1" at the loop's head and i·"2" at its exit.
// The trailer opens with the closing label. A block's skip (its switch variable 0) jumps to
// the label of the next block, the last block's to the closing label.
//
// The closing label is the first number from n + 1 up (n process rows) that no loop label
// takes. Block labels stay below n + 1, and two loop labels (a row number followed by one
// digit) never meet, so no label stands twice and a control that searches for a label in
// either direction lands on the same line. Up to nine rows the closing label is n + 1 (loop
// labels begin at 11); with ten it is 11, or 13 when row 1 has a tooth loop (N11, N12).
#pragma once

#include <cstdint>

#include "platform/value/variant.h"

namespace hxk::writer {

// The label the trailer opens with, for the process table `table` (rows 1 to n).
std::int32_t closingLabel(const Array& table);

// The label that the skip of row `row`'s block jumps to: the next row that writes a block,
// else the closing label.
std::int32_t skipTarget(std::int32_t row, const Array& table);

}  // namespace hxk::writer
