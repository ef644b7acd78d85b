// The cells whose values the writer puts into the program as they stand, checked before
// the writer clears the main NC program sheet: the gear of wsGearInput (by the gear sheet's
// own rules), whose tooth count, outside diameter and lead the header carries; and of the
// NC program sheet the program number, the gear (face) width where a block uses it, and per
// sub-step of the process table the tool and offset texts, the spindle speed and feed of a
// row that cuts and the approach amount. Lengths in mm, the speed in min-1, the feed in
// mm/min.
//
// A value the control would read otherwise than the user meant (a tool number "5" that
// lengthens the program number of "G65P6033", an "S0", a feed of "F-150", an approach start
// inside the workpiece, a stroke that ends above its start, a tooth count of 24.5, a
// number beyond the eight digits of a word, an "S3000.5") is refused with a message that
// names the sheet, the cell and what the cell must hold. The tip chamfer's tilt and tool
// position on the semi-top coordinate sheet are held to the same digits.
//
// The program as a whole must also be one the machine runs as meant: a gear width beyond
// the deepest cut below the end face of every sub-step where a block uses the width, the
// helix hand of each process sheet (C3) that of the program's lead (wsNcProgram E17), and
// one tool (kind, name and model) under each tool number that calls one.
#pragma once

#include "platform/value/array.h"

namespace hxk::planning {

// Checks the program's cells for `table` (the process table just built) in program order:
// the gear (wsGearInput C5 to C8 and C13), E21, J19 (its number, then the cuts it must
// hold), per row its I, J, N, O and P cells, then the hand of each process sheet and the
// tool under each tool number. The first cell that fails shows
// "<sheet> <cell> の<field>は<what it must hold>を入力してください。" and "処理を中止します。",
// sets `ncAbortFlag` to -1 and answers false; nothing is written.
bool programInputsHold(const Array& table);

}  // namespace hxk::planning
