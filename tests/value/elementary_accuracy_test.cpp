// The elementary functions against the exact values: every result is compared with the
// value computed by MPFR in 256-bit arithmetic, and its error measured in units in the last
// place of the exact value. Arguments: reproducible random ones over each function's ranges,
// and the hard ones (the Doubles nearest to the multiples of pi/2 up to the short reduction's
// limit and beyond, the ends of the tables' intervals, results near 1 and near the ends of
// the Double range), and the worst arguments that a long search found (hxk_elementary_search,
// elementary_search.cpp). Each function's largest error is printed and must stay below its
// bound, the one the header states; normal and subnormal results apart.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/value/errors.h"
#include "tests/value/exact_values.h"

namespace hxk::test {
namespace {

struct Worst {
    double error = 0.0;
    double x = 0.0, y = 0.0;
    bool any = false;  // some result of this kind was checked
};

// The largest errors, apart for normal and for subnormal results: a subnormal result is
// rounded to 53 bits and then again to the fewer bits of its range, which may add a
// quarter of a unit.
class Accuracy {
public:
    explicit Accuracy(Elementary f) : f_(f) {}

    void check(double x, double y = 0.0) {
        Exact e;
        exactValue(f_, x, y, e.get());
        double rounded = mpfr_get_d(e.get(), MPFR_RNDN);
        if (mpfr_inf_p(e.get()) || std::fabs(rounded) > 0x1.fffffffffffffp1023) return;
        double got;
        try {
            got = libraryValue(f_, x, y);
        } catch (const RuntimeError&) {
            got = INFINITY;  // a raise where the exact value is a Double
        }
        double err = ulpError(got, e.get());
        Worst& w = worst_[rounded != 0.0 && std::fabs(rounded) < 0x1p-1022 ? 1 : 0];
        if (!(err <= w.error)) w = {err, x, y, true};
        w.any = true;
    }
    const Worst& worst() const { return worst_[0]; }
    const Worst& worstSubnormal() const { return worst_[1]; }

private:
    Elementary f_;
    Worst worst_[2];
};

void report(const char* name, const Worst& w, double bound) {
    std::printf("%-14s largest error %.4f ulp (x = %a, y = %a)\n", name, w.error, w.x, w.y);
    EXPECT_LT(w.error, bound) << name << " at x = " << w.x << ", y = " << w.y;
}

// Normal results within `bound`, subnormal ones (where there were any) within `subnormalBound`.
void report(const char* name, const Accuracy& acc, double bound, double subnormalBound) {
    report(name, acc.worst(), bound);
    if (acc.worstSubnormal().any) report((std::string(name) + " subnormal").c_str(), acc.worstSubnormal(), subnormalBound);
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

// The bounds the header states, in units in the last place of the exact value.
constexpr double kSinBound = 0.85, kCosBound = 0.85, kTanBound = 1.1, kAtnBound = 0.58;
constexpr double kExpBound = 0.52, kLogBound = 0.51, kPowBound = 0.6;
constexpr double kSubnormalBound = 0.76;  // Exp and powers, where the result is subnormal

TEST(ElementaryAccuracy, SinCosTanWithinTheirBoundsOfTheExactValue) {
    struct Fn {
        const char* name;
        Elementary f;
        double bound;
    } fns[] = {
        {"sin", Elementary::Sin, kSinBound},
        {"cos", Elementary::Cos, kCosBound},
        {"tan", Elementary::Tan, kTanBound},
    };
    // The hardest cases of the short reduction (n pi/2 below 1.5 * 2^20), the famous hardest
    // Double of the long one, and the Doubles nearest to the first multiples of pi/2.
    std::vector<double> hard = nearestToMultiplesOfHalfPi(1001000, 60);
    for (double x : {0x1.6ac5b262ca1ffp+849, 0x1.8p+20, 0x1.7ffffffffffffp+20, 0x1.921fb54442d18p-1,
                     0x1.921fb54442d19p-1, 0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 0x1p-30, 1e-300})
        hard.push_back(x);
    // The worst arguments found: Sin's and Cos's where the reduced argument nears pi/4 (Cos
    // also unreduced), Tan's where its result nears 1 in size from below.
    for (double x : {-0x1.8da56a0e5774p+52, -0x1.e4f12373adfb6p+17, -0x1.32faf245166b5p+14, -0x1.b7d2e5b9baccdp+4,
                     -0x1.935a5f7990ad8p-1, -0x1.94b89cabedc78p-1, 0x1.9365869de0c02p-1, 0x1.93fe549e2c82fp-1,
                     0x1.2f8d6d18e7b1p+1, 0x1.36b017d57085dp+17, -0x1.e95a8a8fa23a8p+17, -0x1.8b982f3bf665dp+18})
        hard.push_back(x);
    for (const Fn& fn : fns) {
        Accuracy acc(fn.f);
        Arguments args(17);
        for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-7.0, 7.0));
        for (int i = 0; i < kRandom; ++i) acc.check(args.decades(1.0, 1e5, true));
        for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(1e5, 0x1.8p20, true));
        for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(0x1.8p20, 1e300, true));
        for (double x : hard) {
            acc.check(x);
            acc.check(-x);
        }
        report(fn.name, acc, fn.bound, fn.bound);
    }
}

TEST(ElementaryAccuracy, AtnWithinItsBoundOfTheExactValue) {
    Accuracy acc(Elementary::Atn);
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
    // The worst found: just above the series' end, where the table's first interval begins.
    for (double x : {-0x1.cbafabb563d9p-3, 0x1.c265c5d221794p-3, 0x1.c3047b27cd3d2p-3}) acc.check(x);
    report("atn", acc, kAtnBound, kAtnBound);
}

TEST(ElementaryAccuracy, ExpWithinItsBoundOfTheExactValue) {
    Accuracy acc(Elementary::Exp);
    Arguments args(29);
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-2.0, 2.0));
    for (int i = 0; i < kRandom; ++i) acc.check(args.uniform(-745.0, 709.78));
    for (int i = 0; i < kRandom / 4; ++i) acc.check(args.decades(1e-300, 1e-3, true));
    // Results near the top of the range and in the subnormal range; the ends of an interval.
    for (double x : {0x1.62e42fefa39efp+9, 709.0, -708.0, -708.4, -720.0, -744.0, -745.1, 0x1.62e42fefa39efp-7,
                     -0x1.62e42fefa39efp-7, 0x1p-1074, -0x1p-1074})
        acc.check(x);
    // The worst found, normal and subnormal results (the latter just below 2^-1022).
    for (double x : {-0x1.763df26c463c4p-1, -0x1.11234b3c52609p+8, -0x1.6232bdfdf9eaep+9, -0x1.6232d8c60d081p+9})
        acc.check(x);
    report("exp", acc, kExpBound, kSubnormalBound);
}

TEST(ElementaryAccuracy, LogWithinItsBoundOfTheExactValue) {
    Accuracy acc(Elementary::Log);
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
    for (double x : {0x1.01c65cd48aa5cp+0, 0x1.01f8eac80ae66p+0}) acc.check(x);  // the worst found
    report("log", acc, kLogBound, kLogBound);
}

TEST(ElementaryAccuracy, PowWithinItsBoundOfTheExactValue) {
    Accuracy acc(Elementary::Pow);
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
    // The worst found: bases near 1 + 2^-7 with results near the ends of the range, and
    // whole powers with subnormal results; and whole powers of bases in the top binade.
    struct Pair { double x, y; } worst[] = {
        {0x1.01fe4c5a469dbp+0, 0x1.38c37481cc74bp+16}, {0x1.01fa5f20fe449p+0, -0x1.4ccff754f2496p+16},
        {0x1.364956ab08de6p-341, 3.0}, {0x1.afb60691a4cdbp-86, 12.0},
        {1e308, 1.0}, {1e308, -1.0}, {0x1.fffffffffffffp1023, 1.0}, {0x1.8p1023, -1.0}, {0x1p1023, -1.0},
    };
    for (const Pair& p : worst) acc.check(p.x, p.y);
    report("pow", acc, kPowBound, kSubnormalBound);
}

}  // namespace
}  // namespace hxk::test
