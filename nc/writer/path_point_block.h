// One point of the process path as one block of the main NC program, for the flank
// chamfer processes (kinds 2 to 5).
//
// Motion words are modal: "G00" or "G01" only at the first point and where the motion
// changes. An axis word is written only where its coordinate changed against the previous
// point (within `nearlyEqual`); the C word also where the flank changes. The axis words are
// macro expressions over the program's variables V(n), so that the operator can offset,
// scale and adjust the path at the control:
//   X  kind 2: X x; kinds 3 to 5: X[x+V(14)]            (x doubled in diameter)
//   Y  Y y, y the path's Y negated for the sign "＋"      (no Y word on a machine without Y)
//   Z  kind 2: Z[[z-zL]*V(14)+zL+V(11)] (V(15), zR on the right flank);
//      kinds 3 to 5: Z[z+V(11)], on the back face Z[z+V(11)±V(4)]
//   C  C[c+V(8)+V(12)±V(13)], + on the left flank when the C sign is "＋"
// A change from feed to rapid is the retract G00Z[V(3)] alone; from rapid to feed the line
// gets "G01" and the feed word.
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk::writer {

// The block of point `pointIndex` (from 1) of the writer's `processPath`. approachMode is
// "0" for an ordinary point; for point 1 the radial approach also uses "0YC" (Y and C at
// rapid), "0X" (X to the outside diameter) and "1X" (X in at feed). A Y value on a machine
// without a Y axis shows the message, sets `pointCheckFailed` and gives the empty text.
std::string writePathPointBlock(std::int16_t pointIndex, double feedRate, std::int16_t processKind,
                                std::int16_t subStepCode, const Variant& approachMode);

}  // namespace hxk::writer
