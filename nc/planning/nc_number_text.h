// How the NC program shows a number: the number texts that every address word, parameter
// and coordinate of the program is built from, and the signed helix lead of the gear.
//
// A number text is the value rounded to thousandths with the pattern "0.000" (at least one
// digit before the point, "." as the point, "-" for a negative value) with at most two
// trailing zeros removed, so it keeps one to three decimals: 1 gives "1.0", 12.34 "12.34",
// 0.0004 "0.0". Zero counts as positive everywhere here.
#pragma once

#include <cstddef>
#include <string>

#include "platform/value/variant.h"

namespace hxk::planning {

// The digits the control reads in the number of one word: a coordinate of eight digits
// with the program's three decimals, a program, tool or offset number of eight.
inline constexpr std::size_t kLargestNcWordDigits = 8;
// The largest magnitude of a number word, as the messages give it.
inline constexpr const char* kLargestNcWordText = "99999.999";

// Whether the control reads `x` as the number of a word: finite, and its number text of
// the pattern "0.000" holds at most eight digits (|x| up to 99999.999 after rounding).
// Every number that the program takes from a cell is held to it.
bool fitsNcWord(double x);
// Whether the control reads the number text of a word as it stands: digits with an
// optional "-" and ".", at most eight digits (no exponent form).
bool fitsNcWord(const std::string& numberText);

// The number text with the value's own sign: "-2.5", "120.0".
std::string formatNcNumber(double x);
// The number text that always carries its sign: "+1.0", "+0.0", "-2.5".
std::string formatSignedNcNumber(double x);
// "" for zero and positive values, "-" for negative ones.
std::string signPrefix(double x);
// "+" for zero and positive values, "-" for negative ones.
std::string signWord(double x);

// The helix lead pi * a * b / sin(angle) (a the normal module in mm, b the number of teeth,
// angle the helix angle in degrees), negated for the hand "RH" exactly, as the NC program's
// lead parameter takes it (left hand plus, right hand minus); the text "∞" for angle 0.
Variant signedHelixLead(double a, double b, double angle, const Variant& hand);

}  // namespace hxk::planning
