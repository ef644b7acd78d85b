// The macro language's arithmetic: checked operations on Doubles and on 16- and 32-bit
// whole numbers, and the operators and numeric functions on Variants.
//
// A division by 0 raises division by zero (it never gives inf), the square root of a
// negative number raises invalid procedure call, a result that does not fit its type
// raises overflow. Use these in every computation instead of the bare operators, so that
// a fault ends the call the way the users know rather than producing inf or NaN.
//
// Variant operands follow the language's rules for Variants:
// - Empty counts as the Integer 0 (as "" in & and in comparisons with a text), Boolean
//   as the Integer -1 or 0, a text as the Double it reads as (type mismatch when it reads
//   as none), Null makes the result Null, an error value or an object raises type mismatch.
// - The result kind of +, -, * and unary minus is the wider of the operands' kinds in the
//   order Integer, Long, Double; a Date with a number gives a Date (Date - Date a Double).
//   An Integer result that does not fit 16 bits becomes a Long, a Long one a Double, as
//   Variants do; a Double result beyond the Double range raises overflow.
// - "+" of two texts joins them, as the language does.
// - / and ^ give Doubles; \ and Mod round both operands to whole numbers (halves to even),
//   give an Integer for Integer operands and a Long otherwise.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/value/elementary.h"
#include "platform/value/errors.h"
#include "platform/value/variant.h"

namespace hxk {

// a / b; raises division by zero when b is 0. (A quotient beyond the Double range is
// not checked here; the Variant operator below raises overflow for it.)
inline double divide(double a, double b) {
    if (b == 0.0) raise(kErrDivisionByZero);
    return a / b;
}

// Square root; raises invalid procedure call for a negative argument and, as the elementary
// functions do, for an infinity or a NaN.
inline double sqr(double x) {
    if (!(x >= 0.0 && x <= std::numeric_limits<double>::max())) raise(kErrInvalidCall);
    return std::sqrt(x);  // correctly rounded by IEEE: the same in both builds
}

// Int: the largest whole number not above x.
inline double vbInt(double x) { return std::floor(x); }

// Fix: drops the fraction toward zero.
inline double vbFix(double x) { return std::trunc(x); }

// Round(x, digits): x to the given number of decimals, a value exactly halfway (in
// binary, after scaling by 10^digits) going to the even neighbour: Round(2.5) = 2,
// Round(0.125, 2) = 0.12, Round(0.285, 2) = 0.28 (0.285 * 100 is a little below 28.5).
// Raises invalid procedure call for negative digits.
double vbRound(double x, int digits = 0);

// Whole-number arithmetic of typed Integer and Long values: raises overflow when the
// result leaves the type's range (32767 + 1 as Integers overflows).
template <class Int>
Int checkedAdd(Int a, Int b) {
    Int r;
    if (__builtin_add_overflow(a, b, &r)) raise(kErrOverflow);
    return r;
}
template <class Int>
Int checkedSubtract(Int a, Int b) {
    Int r;
    if (__builtin_sub_overflow(a, b, &r)) raise(kErrOverflow);
    return r;
}
template <class Int>
Int checkedMultiply(Int a, Int b) {
    Int r;
    if (__builtin_mul_overflow(a, b, &r)) raise(kErrOverflow);
    return r;
}

// The operators on Variants.
Variant add(const Variant& a, const Variant& b);          // a + b
Variant subtract(const Variant& a, const Variant& b);     // a - b
Variant multiply(const Variant& a, const Variant& b);     // a * b
Variant divide(const Variant& a, const Variant& b);       // a / b
Variant intDivide(const Variant& a, const Variant& b);    // a \ b
Variant modulo(const Variant& a, const Variant& b);       // a Mod b
Variant power(const Variant& a, const Variant& b);        // a ^ b
Variant negate(const Variant& a);                         // -a
// a & b: both as texts (Null as ""); Null & Null is Null.
Variant concat(const Variant& a, const Variant& b);

// How a number meets a text in a comparison.
enum class CompareAs {
    // One side is a typed number or text (a literal, a Double variable): a number meets a
    // text as a number, the text converted (type mismatch when it is not one): "12" = 12.
    Typed,
    // Both sides are Variants (two cell values): a number is less than any text.
    Variants,
};
// The comparison of the language: -1, 0 or 1 for a < b, a = b, a > b. Numbers compare as
// numbers, texts byte for byte (case and width count), Empty as 0 against a number and as
// "" against a text, Empty = Empty. Raises invalid use of Null when either side is Null
// (a comparison with Null is neither true nor false), type mismatch for error values,
// objects and arrays.
int compare(const Variant& a, const Variant& b, CompareAs mode = CompareAs::Typed);
inline bool isEqual(const Variant& a, const Variant& b, CompareAs mode = CompareAs::Typed) {
    return compare(a, b, mode) == 0;
}

// The numeric functions on Variants. Abs, Int, Fix and Round keep an Integer, Long or Date
// as its kind (Abs of the smallest Integer becomes a Long) and give a Double for a Double
// or a text; Empty gives the Integer 0; Null gives Null.
Variant vbAbs(const Variant& v);
Variant vbInt(const Variant& v);
Variant vbFix(const Variant& v);
Variant vbRound(const Variant& v, int digits = 0);

// RGB(r, g, b) = r + 256 g + 65536 b, each component taken as an Integer (halves to
// even); a component above 255 counts as 255, a negative one raises invalid procedure call.
std::int32_t rgb(const Variant& red, const Variant& green, const Variant& blue);

}  // namespace hxk
