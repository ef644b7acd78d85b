// The macro language's conversions between kinds (CDbl, CInt, CLng, CBool, CStr, CDate).
//
// Whole-number conversions round to the nearest whole number, a value exactly halfway
// going to the even neighbour (2.5 -> 2, 3.5 -> 4), and raise overflow outside the
// target's range. Empty converts to 0 or "", Null raises invalid use of Null, a text
// that is not a number raises type mismatch, an error value or an object raises type
// mismatch. True converts to -1, and a text converts to a Boolean when it reads "True"
// or "False" (any case) or as a number. A Date converts to and from texts as date.h
// says; a number converts to a Date when it lies in the valid dates (overflow otherwise).
//
// Texts and numbers convert the same whatever the process's C locale: the decimal
// separator is always ".".
#pragma once

#include <cstdint>
#include <string>

#include "platform/value/variant.h"

namespace hxk {

double toDouble(const Variant& v);
std::int16_t toInteger(const Variant& v);
std::int32_t toLong(const Variant& v);
bool toBool(const Variant& v);
std::string toText(const Variant& v);
double toDate(const Variant& v);
// Converts to the given kind (Integer, Long, Double, Boolean, String, Date, Variant).
Variant convertTo(VarType kind, const Variant& v);

// Round half to even, as every whole-number conversion does; no range check.
double roundHalfEven(double x);

// The number a text reads as, or false when it is not one (leading and trailing blanks
// allowed, sign, decimals, exponent, &H hexadecimal).
bool parseNumber(const std::string& text, double& out);

// Text of a Double as CStr writes it: up to 15 significant digits, "1E+20" and "1E-05"
// outside 1E-5 .. 1E+15.
std::string doubleToText(double x);

// The decimal digits of |x| rounded to `significant` digits (1 to 17, the nearest,
// halves to even on the exact binary value): |x| = d1.d2d3... x 10^exponent. Zero gives
// the digits "0" and the exponent 0. An infinity or NaN, which only the host can hand in
// (no arithmetic of the language makes one), raises overflow.
struct DecimalDigits {
    bool negative;
    std::string digits;  // exactly `significant` digits, the first not 0 unless x is 0
    int exponent;
};
DecimalDigits decimalDigits(double x, int significant);

}  // namespace hxk
