// The block of the tip chamfer by semi-topping (process kind 6). It walks no path: from
// the one tool position of the semi-top computation (C angle, Y, X as a radius), the
// approach amount and the gear data it composes a loop over the teeth that runs at the
// control. For each tooth the tool goes to the right-hand position at the axial approach
// start V(3), feeds in radially, strokes axially to the stroke end V(4) while its C word
// gains V(6), retracts, goes to the mirrored left-hand position, feeds in, strokes back
// and retracts. A machine without a Y axis cannot do it.
#pragma once

#include <cstdint>

#include "platform/value/array.h"

namespace hxk::writer {

// Writes the block's 33 lines below the counter and advances it by 34; sets the writer's
// minRadius to the clearance. Refused (message, abortFlag -1, nothing written) when the
// settings output no Y coordinate.
void writeSemitopBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                       std::int16_t& abortFlag);

}  // namespace hxk::writer
