// The check of each selected process group before an NC program is made: every switched-on
// flank computed, flanks on one tool number with the same tool data, the user asked when
// one tool name stands under different tool numbers or no flank is switched on; then the
// group's sub-steps.
//
// Each check takes the sub-step code table (16-bit integers, kinds 1 to 6 by slots 1 to 4,
// all 0 at the start of a request) and writes only its own kind's codes, from slot 1 in
// machining order, and only at its very end. A failing check shows its message, sets
// `ncAbortFlag` to -1 and writes no code; it never reads the flag, so the other groups'
// checks still run. A group that the user agrees to drop gets "―" in its group mark.
//
// The process list on wsNcProgram, rows 5 to 15: B the group mark (first row of a group),
// G the flank switch ("あり" on), H the done mark ("済" computed), I tool number, J offset
// number, K tool kind, L tool name and model, N spindle speed, O feed.
#pragma once

#include <string>

#include "platform/value/variant.h"

namespace hxk::planning {

// The end-face selections of wsNcProgram E19.
inline constexpr const char* kFrontEndFace = "表側（Z+側）端面";
inline constexpr const char* kBackEndFace = "裏側（Z-側）端面";
inline constexpr const char* kBothEndFaces = "表側・裏側両端面";
// A run that machines the back end face: the back face or both faces selected.
inline bool machinesBackFace(const std::string& endFace) { return endFace == kBackEndFace || endFace == kBothEndFaces; }

// Tool data (columns I to O) compare as cell values: equal values match, two empty cells
// match.
bool sameToolValue(const Variant& a, const Variant& b);

void checkPositioningProcess(Array& codes);
void checkAxialChamferProcess(Array& codes);
void checkRadialChamferProcess(Array& codes);
void checkBallChamferProcess(Array& codes);
void checkBallDeburrProcess(Array& codes);
void checkSemitopProcess(Array& codes);

}  // namespace hxk::planning
