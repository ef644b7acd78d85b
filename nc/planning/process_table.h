// The process table of one NC program, as the planner builds it and the writer reads it:
// process kinds, sub-step codes and the table's columns.
//
// `processTable` (NcProgramCreationState) holds rows 1 to n, one per sub-step in machining
// order (kinds 1 to 6, within a kind its sub-steps in order), by columns 1 to 8. Tool and
// offset numbers, spindle speed, feed and approach amount are the NC program sheet's cell
// values as they stand (numbers, or texts with the units "rpm" and "mm/min"); columns 6
// and 7 are Empty for the positioning process.
#pragma once

#include <cstdint>

namespace hxk::planning {

// Process kinds: the row of `processNameTable` and column 1 of the process table.
enum ProcessKind : std::int16_t {
    kPositioning = 1,
    kAxialChamfer = 2,   // tooth-flank chamfer, axial approach: left flank, root side, right flank
    kRadialChamfer = 3,  // tooth-flank chamfer, radial approach: left and right flank
    kBallChamfer = 4,    // ball end-mill side chamfer
    kBallDeburr = 5,     // ball end-mill deburring
    kSemitopChamfer = 6, // tip chamfer by semi-topping
};

// Sub-step codes (column 2).
//   Kinds 1 and 6: 1, the whole process.
//   Kind 2: 1 left flank, 2 root side, 3 right flank; on one tool 4 left flank and root
//     side, 5 left and right flank, 6 root side and right flank, 7 all three.
//   Kinds 3 to 5: 1 left, 3 right, 5 both flanks (kind 5 only) on the front end face;
//     8, 9, 10 the same on the back end face.
enum SubStepCode : std::int16_t {
    kLeftFlank = 1,
    kRootSide = 2,
    kRightFlank = 3,
    kLeftAndRoot = 4,
    kBothFlanks = 5,
    kRootAndRight = 6,
    kAllThree = 7,
    kBackLeftFlank = 8,
    kBackRightFlank = 9,
    kBackBothFlanks = 10,
};

// Columns of the process table.
enum ProcessTableColumn : std::int32_t {
    kColumnKind = 1,
    kColumnCode = 2,
    kColumnName = 3,
    kColumnTool = 4,
    kColumnOffset = 5,
    kColumnSpeed = 6,
    kColumnFeed = 7,
    kColumnApproach = 8,
};
inline constexpr std::int32_t kProcessTableColumns = 8;

// The sub-step code table the checks fill: kinds 1 to 6 by slots 1 to 4, 0 an empty slot.
inline constexpr std::int32_t kSubStepSlots = 4;

}  // namespace hxk::planning
