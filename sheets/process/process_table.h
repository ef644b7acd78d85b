// What the process sheets and the NC program sheet keep in step between them: the shading
// of the process table of wsNcProgram (rows 5 to 15, columns C to P) and the helix hand
// ("RH" or "LH") in C3 of the four process sheets and E17 of wsNcProgram.
//
// Colours are RGB numbers (red + 256 green + 65536 blue), written block by block in a fixed
// order: the fills of a row in use, F or C to F green, G to H and K to O blue, I to J and P
// red, then its text black; a disabled row or group grey with light grey text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/worksheet.h"

namespace hxk::process {

inline constexpr std::int32_t kInUseGreen = 216 + 256 * 228 + 65536 * 188;
inline constexpr std::int32_t kInUseBlue = 184 + 256 * 204 + 65536 * 228;
inline constexpr std::int32_t kInUseRed = 230 + 256 * 184 + 65536 * 183;
inline constexpr std::int32_t kBlackText = 0;
inline constexpr std::int32_t kDisabledFill = 191 + 256 * 191 + 65536 * 191;
inline constexpr std::int32_t kDisabledText = 219 + 256 * 219 + 65536 * 219;

// The in-use look of rows top to bottom: the green block from column `greenFrom` ('C' for a
// whole group, 'F' for one flank's row) to F, then G:H, K:O, I:J, P, then black text C:P.
void shadeInUse(host::Worksheet& program, std::int32_t top, std::int32_t bottom, char greenFrom);
// The disabled look of a block ("F13:O13", "C9:P10"): grey fill, then light grey text.
void shadeDisabled(host::Worksheet& program, const std::string& block);
// Columns F to O of one row, disabled: a flank or part that is not machined.
void shadeRowNotMachined(host::Worksheet& program, std::int32_t row);

// Writes the helix hand into C3 of wsChamferZ, wsChamferX, wsChamferBall and wsChamferB,
// then into E17 of wsNcProgram. Each cell is written with its sheet unprotected for the
// write, and each sheet keeps the protection it had, so that a locked C3 of a protected
// sheet cannot stop the copy half-way and leave the sheets disagreeing on the hand.
void copyHelixHand(const std::string& hand);

// Writes one cell whatever its sheet's protection; a protected sheet is protected again.
void writeKeepingProtection(host::Worksheet& sheet, const std::string& address, const Variant& value);

}  // namespace hxk::process
