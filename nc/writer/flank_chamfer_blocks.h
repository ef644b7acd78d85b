// The blocks of the four tooth-flank processes: axial approach (kind 2), radial approach
// (kind 3), ball end-mill side chamfer (kind 4) and ball end-mill deburring (kind 5).
//
// A block opens with a comment naming the process, its label "N" i and the skip to the
// next block's label when the process's switch V(20 + i) is 0; it sets the approach start
// V(3) and zero offsets, calls the begin-processing macro with tool, tilt (B) and speed
// (S), positions the tool and calls the macro again without a tool; then the tooth loop
// that runs at the control: label "N" i "1", the sequence decision sets V(7), V(8) :=
// V(5) * V(7), the path point by point, retract, back to the label, until V(7) is -1
// (exit "N" i "2"); last the end-processing call and "/M01".
//
// The members differ as follows (U the points of the path, f the shape lines of kind 2):
//                          axial       radial         side chamfer   deburring
//   approach check         -           yes            -              -
//   back-face forms        -           yes            yes            yes
//   after V(13)            shape L/R   V(14) offset   V(14) offset   V(14) offset
//   tilt text              0.000-form  "0.0"          "0.0"          "0.0"
//   X after positioning    min radius  outside diam.  outside diam.  min radius
//   X after "N" i "1"      -           outside diam.  -              -
//   point 1                in the loop three lines    in the loop    in the loop
//   X before the retract   -           outside diam.  outside diam.  -
//   rows advanced          22 + f + U  27 + U         24 + U         23 + U
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/array.h"

namespace hxk::writer {

// Each writes the block of process row `processNumber` below the line counter and leaves
// the counter on the empty row after it. A refused block (the radial approach amount
// short of path point 2, a path point that cannot be written) shows its message and sets
// abortFlag to -1; the counter then stays before the failing group of path lines.
void writeAxialChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                            std::int16_t& abortFlag);
void writeRadialChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                             std::int16_t& abortFlag);
void writeBallChamferBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                           std::int16_t& abortFlag);
void writeBallDeburrBlock(std::int16_t processNumber, const Array& table, std::int16_t& lineCounter,
                          std::int16_t& abortFlag);

// The positioning line's rotary word: the C address and [V(5)*[ABS[V(18)]-1]], the index
// angle times the start tooth number less one, that is the start tooth's angle; with a
// back-face shift (a sign and V(16)) inside the brackets. The tip-chamfer block shares it.
std::string startToothRotaryWord(const std::string& backFaceShift = std::string());

}  // namespace hxk::writer
