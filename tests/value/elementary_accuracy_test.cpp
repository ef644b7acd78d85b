// The elementary functions against the exact values: every result is compared with the
// value computed by MPFR in 256-bit arithmetic, and its error measured in units in the last
// place of the exact value. Arguments: reproducible random ones over each function's ranges,
// and the hard ones (the Doubles nearest to the multiples of pi/2 up to the short reduction's
// limit and beyond, the ends of the tables' intervals, results near 1 and near the ends of
// the Double range). Each function's largest error is printed and must stay below its bound.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/value/elementary.h"
#include "platform/value/errors.h"

namespace hxk {
namespace {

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

using ExactOf = std::function<void(mpfr_ptr result, double x, double y)>;

// |got - exact| in units in the last place of the exact value (the spacing of the Doubles
// in its binade; 2^-1074 below the normal range).
double ulpError(double got, mpfr_ptr exact) {
    if (mpfr_zero_p(exact)) return got == 0.0 ? 0.0 : INFINITY;
    long e = mpfr_get_exp(exact);  // exact = 0.1... * 2^e
    long ulpExponent = std::max(e - 53, -1074L);
    Exact diff;
    mpfr_sub_d(diff.get(), exact, got, MPFR_RNDN);
    mpfr_mul_2si(diff.get(), diff.get(), -ulpExponent, MPFR_RNDN);
    return std::fabs(mpfr_get_d(diff.get(), MPFR_RNDN));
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

struct Worst {
    double error = 0.0;
    double x = 0.0, y = 0.0;
};

class Accuracy {
public:
    Accuracy(double (*f)(double, double), ExactOf exact) : f_(f), exact_(std::move(exact)) {}

    void check(double x, double y = 0.0) {
        Exact e;
        exact_(e.get(), x, y);
        if (mpfr_inf_p(e.get()) || std::fabs(mpfr_get_d(e.get(), MPFR_RNDN)) > 0x1.fffffffffffffp1023) return;
        double got;
        try {
            got = f_(x, y);
        } catch (const RuntimeError&) {
            got = INFINITY;  // a raise where the exact value is a Double
        }
        double err = ulpError(got, e.get());
        if (!(err <= worst_.error)) worst_ = {err, x, y};
    }
    const Worst& worst() const { return worst_; }

private:
    double (*f_)(double, double);
    ExactOf exact_;
    Worst worst_;
};

double sinOf(double x, double) { return vbSin(x); }
double cosOf(double x, double) { return vbCos(x); }
double tanOf(double x, double) { return vbTan(x); }
double atnOf(double x, double) { return vbAtn(x); }
double expOf(double x, double) { return vbExp(x); }
double logOf(double x, double) { return vbLog(x); }
double powOf(double x, double y) { return vbPow(x, y); }

ExactOf unary(int (*mpfrFn)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    return [mpfrFn](mpfr_ptr r, double x, double) {
        Exact a;
        mpfr_set_d(a.get(), x, MPFR_RNDN);
        mpfrFn(r, a.get(), MPFR_RNDN);
    };
}

void exactPow(mpfr_ptr r, double x, double y) {
    Exact a, b;
    mpfr_set_d(a.get(), x, MPFR_RNDN);
    mpfr_set_d(b.get(), y, MPFR_RNDN);
    mpfr_pow(r, a.get(), b.get(), MPFR_RNDN);
}

void report(const char* name, const Worst& w, double bound) {
    std::printf("%-4s largest error %.4f ulp (x = %a, y = %a)\n", name, w.error, w.x, w.y);
    EXPECT_LT(w.error, bound) << name << " at x = " << w.x << ", y = " << w.y;
}

// The Doubles nearest to n pi/2 for n = 1 .. nMax whose remainder is smallest against the
// Double's spacing: the arguments that cancel the most bits in a reduction modulo pi/2.
std::vector<double> nearestToMultiplesOfHalfPi(long nMax, std::size_t keep) {
    struct Candidate {
        double x;
        double closeness;  // |x - n pi/2| / ulp(x)
    };
    std::vector<Candidate> all;
    all.reserve(static_cast<std::size_t>(nMax));
    Exact halfPi, m, d;
    mpfr_const_pi(halfPi.get(), MPFR_RNDN);
    mpfr_div_2ui(halfPi.get(), halfPi.get(), 1, MPFR_RNDN);
    for (long n = 1; n <= nMax; ++n) {
        mpfr_mul_si(m.get(), halfPi.get(), n, MPFR_RNDN);
        double x = mpfr_get_d(m.get(), MPFR_RNDN);
        mpfr_sub_d(d.get(), m.get(), x, MPFR_RNDN);
        int e;
        std::frexp(x, &e);
        all.push_back({x, std::fabs(std::ldexp(mpfr_get_d(d.get(), MPFR_RNDN), 53 - e))});
    }
    std::size_t k = std::min(keep, all.size());
    std::partial_sort(all.begin(), all.begin() + static_cast<long>(k), all.end(),
                      [](const Candidate& a, const Candidate& b) { return a.closeness < b.closeness; });
    std::vector<double> out;
    for (std::size_t i = 0; i < k; ++i) {
        out.push_back(all[i].x);
        out.push_back(std::nextafter(all[i].x, 0.0));
        out.push_back(std::nextafter(all[i].x, INFINITY));
    }
    return out;
}

constexpr int kRandom = 40000;

TEST(ElementaryAccuracy, SinCosTanWithinTheirBoundsOfTheExactValue) {
    struct Fn {
        const char* name;
        double (*f)(double, double);
        int (*exact)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
        double bound;
    } fns[] = {
        {"sin", sinOf, mpfr_sin, 0.71},
        {"cos", cosOf, mpfr_cos, 0.73},
        {"tan", tanOf, mpfr_tan, 0.83},
    };
    // The hardest cases of the short reduction (n pi/2 below 1.5 * 2^20), the famous hardest
    // Double of the long one, and the Doubles nearest to the first multiples of pi/2.
    std::vector<double> hard = nearestToMultiplesOfHalfPi(1001000, 60);
    for (double x : {0x1.6ac5b262ca1ffp+849, 0x1.8p+20, 0x1.7ffffffffffffp+20, 0x1.921fb54442d18p-1,
                     0x1.921fb54442d19p-1, 0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 0x1p-30, 1e-300})
        hard.push_back(x);
    for (const Fn& fn : fns) {
        Accuracy acc(fn.f, unary(fn.exact));
        Arguments args(17);
        for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-7.0, 7.0));
        for (int i = 0; i < kRandom; ++i) acc.check(args.decades(1.0, 1e5, true));
        for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(1e5, 0x1.8p20, true));
        for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(0x1.8p20, 1e300, true));
        for (double x : hard) {
            acc.check(x);
            acc.check(-x);
        }
        report(fn.name, acc.worst(), fn.bound);
    }
}

TEST(ElementaryAccuracy, AtnWithinItsBoundOfTheExactValue) {
    Accuracy acc(atnOf, unary(mpfr_atan));
    Arguments args(23);
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-3.0, 3.0));
    for (int i = 0; i < kRandom; ++i) acc.check(args.decades(1e-20, 1e300, true));
    // The ends of the table's intervals and of the reciprocal's range.
    for (int k = 3; k <= 41; ++k)
        for (double x : {(k - 0.5) / 16.0, (k + 0.5) / 16.0, k / 16.0})
            for (double d : {-1.0, 0.0, 1.0}) acc.check(x + d * 0x1p-52 * x);
    for (double x : {0.21875, 2.53125, 0x1p60, 0x1.0000000000001p60}) {
        acc.check(x);
        acc.check(std::nextafter(x, 0.0));
    }
    report("atn", acc.worst(), 0.57);
}

TEST(ElementaryAccuracy, ExpWithinItsBoundOfTheExactValue) {
    Accuracy acc(expOf, unary(mpfr_exp));
    Arguments args(29);
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-2.0, 2.0));
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-745.0, 709.78));
    for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(1e-300, 1e-3, true));
    // Results near the top of the range and in the subnormal range; the ends of an interval.
    for (double x : {0x1.62e42fefa39efp+9, 709.0, -708.0, -708.4, -720.0, -744.0, -745.1, 0x1.62e42fefa39efp-7,
                     -0x1.62e42fefa39efp-7, 0x1p-1074, -0x1p-1074})
        acc.check(x);
    report("exp", acc.worst(), 0.51);
}

TEST(ElementaryAccuracy, LogWithinItsBoundOfTheExactValue) {
    Accuracy acc(logOf, unary(mpfr_log));
    Arguments args(31);
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(0.5, 2.0));
    for (int i = 0; i < kRandom; ++i) acc.check(args.decades(0x1p-1074, 0x1.fffffffffffffp1023, false));
    for (int i = 0; i < kRandom / 4; ++i) acc.check(1.0 + args.decades(0x1p-52, 0x1p-6, true));
    // The ends of every table interval, in two binades.
    for (int j = 0; j <= 128; ++j)
        for (double d : {-1.0, 0.0, 1.0}) {
            double m = 1.0 + j / 128.0 + d * 0x1p-52;
            acc.check(m);
            acc.check(m * 0.5);
        }
    report("log", acc.worst(), 0.51);
}

TEST(ElementaryAccuracy, PowWithinItsBoundOfTheExactValue) {
    Accuracy acc(powOf, exactPow);
    Arguments args(37);
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(0.0, 10.0), args.uniform(-5.0, 5.0));
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(0.0, 10.0), std::floor(args.uniform(-40.0, 40.0)));
    for (int i = 0; i < kRandom; ++i) {
        // Any base with an exponent that keeps the result in the Double range.
        double x = args.decades(1e-300, 1e300, false);
        double y = args.uniform(-700.0, 700.0) / std::log(x);
        if (std::isfinite(y)) acc.check(x, y);
    }
    for (int i = 0; i < kRandom / 4; ++i) {
        // Bases near 1 with large exponents.
        double x = 1.0 + args.decades(0x1p-40, 0x1p-6, true);
        acc.check(x, args.uniform(-700.0, 700.0) / std::log(x));
    }
    report("pow", acc.worst(), 0.51);
}

}  // namespace
}  // namespace hxk
