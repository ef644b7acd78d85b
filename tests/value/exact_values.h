// The exact values of the elementary functions (MPFR, 256 bits) and the error of a Double
// against them in units in the last place: shared by the accuracy test and by the search
// for each function's worst arguments (elementary_search.cpp).
#pragma once

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/value/elementary.h"

namespace hxk::test {

// One MPFR number of 256 bits, freed with its scope.
class Exact {
public:
    Exact() { mpfr_init2(v_, 256); }
    ~Exact() { mpfr_clear(v_); }
    Exact(const Exact&) = delete;
    Exact& operator=(const Exact&) = delete;
    mpfr_ptr get() { return v_; }

private:
    mpfr_t v_;
};

// |got - exact| in units in the last place of the exact value (the spacing of the Doubles
// in its binade; 2^-1074 below the normal range).
inline double ulpError(double got, mpfr_ptr exact) {
    if (mpfr_zero_p(exact)) return got == 0.0 ? 0.0 : INFINITY;
    long e = mpfr_get_exp(exact);  // exact = 0.1... * 2^e
    long ulpExponent = std::max(e - 53, -1074L);
    Exact diff;
    mpfr_sub_d(diff.get(), exact, got, MPFR_RNDN);
    mpfr_mul_2si(diff.get(), diff.get(), -ulpExponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(diff.get(), MPFR_RNDN));
}

// The functions measured, each with the library's version and MPFR's (y only for Pow).
enum class Elementary { Sin, Cos, Tan, Atn, Exp, Log, Pow };

inline double libraryValue(Elementary f, double x, double y) {
    switch (f) {
        case Elementary::Sin: return vbSin(x);
        case Elementary::Cos: return vbCos(x);
        case Elementary::Tan: return vbTan(x);
        case Elementary::Atn: return vbAtn(x);
        case Elementary::Exp: return vbExp(x);
        case Elementary::Log: return vbLog(x);
        default: return vbPow(x, y);
    }
}

inline void exactValue(Elementary f, double x, double y, mpfr_ptr result) {
    Exact a, b;
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    mpfr_set_d(b.get(), y, MPFR_RNDN);
    switch (f) {
        case Elementary::Sin: mpfr_sin(result, a.get(), MPFR_RNDN); break;
        case Elementary::Cos: mpfr_cos(result, a.get(), MPFR_RNDN); break;
        case Elementary::Tan: mpfr_tan(result, a.get(), MPFR_RNDN); break;
        case Elementary::Atn: mpfr_atan(result, a.get(), MPFR_RNDN); break;
        case Elementary::Exp: mpfr_exp(result, a.get(), MPFR_RNDN); break;
        case Elementary::Log: mpfr_log(result, a.get(), MPFR_RNDN); break;
        default: mpfr_pow(result, a.get(), b.get(), MPFR_RNDN); break;
    }
}

// A reproducible sequence (the same in both builds): uniform in [lo, hi], or spread evenly
// over the decades of [lo, hi] with random signs.
class Arguments {
public:
    explicit Arguments(std::uint64_t seed) : s_(seed) {}
    double unit() {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s_ >> 11) * 0x1p-53;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    double decades(double lo, double hi, bool signs) {
        double x = std::exp2(uniform(std::log2(lo), std::log2(hi)));
        return signs && unit() < 0.5 ? -x : x;
    }

private:
    std::uint64_t s_;
};

}  // namespace hxk::test
