// The elementary functions of the macro language (Sin, Cos, Tan, Atn, Exp, Log and the ^
// operator) computed by this library itself, in plain IEEE double arithmetic, so that the
// 64-bit and the 32-bit build give the same bits for every argument. The C library's
// versions differ between the two builds for about one argument in a thousand (the
// 32-bit one takes other code paths), which would let the same gear give different tool
// paths on the two editions of the host.
//
// Angles are in radians. Accuracy, in units in the last place of the exact value, as a
// search for the worst arguments against exact values finds it (the accuracy test keeps
// the worst arguments found and holds every function to these bounds): Log within 0.51,
// Exp within 0.52 and powers within 0.6 (nearly always the correctly rounded result; the
// largest errors of powers are those of bases near 1 + 2^-7 with results near the ends of
// the range), Atn within 0.58, Sin and Cos within 0.85 (where the reduced argument nears
// pi/4), Tan within 1.1 (its results just below 1 in size, whose units are half those of
// the binade above). A result of Exp or of a power below 2^-1022 is rounded to 53 bits and
// again to the subnormal range, within 0.76. Errors are the macro language's: a NaN or an
// infinite argument raises invalid procedure call, Log of 0 or less too, Exp above about
// 709.78 raises overflow, and so does a power that does not fit a Double.
//
// Method: the arguments of Sin, Cos and Tan are reduced modulo pi/2 by taking away n pi/2 in
// three exact parts (Cody and Waite) below 1.5 * 2^20, and with 256 bits of 2/pi (Payne and
// Hanek) above; the kernels are Taylor series on the reduced range, summed with the leading
// term added last (as in Sun's fdlibm); Atn uses a table of atan(k/16) and the series of the
// remainder; Exp uses a table of 2^(j/64) and the series of e^r - 1 on |r| <= ln 2 / 128; Log
// a table of log c for 128 intervals of the mantissa and the series of log(1 + r), |r| <
// 2^-7; powers with a whole exponent are exact products in double-double arithmetic, rounded
// once; other powers are Exp(y Log x) with Log in double-double.
#pragma once

namespace hxk {

double vbSin(double x);
double vbCos(double x);
double vbTan(double x);
// Atn: the arc tangent, in -pi/2 .. pi/2.
double vbAtn(double x);
// Exp: e to the power x; raises overflow when the result does not fit a Double.
double vbExp(double x);
// Log: the natural logarithm; raises invalid procedure call for x <= 0.
double vbLog(double x);
// x ^ y: raises invalid procedure call for a negative x with a fractional y and for
// 0 ^ (negative y); overflow when the result does not fit a Double. 0 ^ 0 is 1.
double vbPow(double x, double y);

}  // namespace hxk
