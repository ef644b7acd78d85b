// The library's elementary functions against the C library's, one pair for each function
// and argument range. "ordinary" is what gear geometry passes (angles of a few radians,
// moderate numbers); "large" the rest of |x| <= 1e5 for the circular functions; "huge"
// the arguments that need the full reduction modulo pi/2.
#include <cmath>
#include <vector>

#include "bench/pairs.h"
#include "platform/value/elementary.h"

namespace hxk::bench {
namespace {

// F on the i-th of Args' arguments.
template <double (*F)(double), const std::vector<double>& (*Args)()>
class OneArgument {
public:
    double call(std::size_t i) const { return F(xs_[i]); }

private:
    const std::vector<double>& xs_ = Args();
};

template <double (*F)(double, double), const std::vector<double>& (*X)(), const std::vector<double>& (*Y)()>
class TwoArguments {
public:
    double call(std::size_t i) const { return F(xs_[i], ys_[i]); }

private:
    const std::vector<double>& xs_ = X();
    const std::vector<double>& ys_ = Y();
};

#define HXK_ARGS(NAME, EXPR) \
    const std::vector<double>& NAME() { static const std::vector<double> v = EXPR; return v; }

HXK_ARGS(angles, uniformArguments(-10.0, 10.0, 1))
HXK_ARGS(largeAngles, decadeArguments(10.0, 1e5, true, 2))
HXK_ARGS(hugeAngles, decadeArguments(1e6, 1e300, true, 3))
HXK_ARGS(ratios, uniformArguments(-10.0, 10.0, 4))
HXK_ARGS(largeRatios, decadeArguments(10.0, 1e5, true, 5))
HXK_ARGS(exponents, uniformArguments(-50.0, 50.0, 6))
HXK_ARGS(largeExponents, uniformArguments(-700.0, 700.0, 7))
HXK_ARGS(positives, uniformArguments(1e-3, 100.0, 8))
HXK_ARGS(largePositives, decadeArguments(1e-300, 1e300, false, 9))
HXK_ARGS(bases, uniformArguments(1e-3, 10.0, 10))
HXK_ARGS(powers, uniformArguments(-5.0, 5.0, 11))
HXK_ARGS(largePowers, uniformArguments(-60.0, 60.0, 12))

std::vector<double> wholeNumbers(double lo, double hi, std::uint32_t seed) {
    std::vector<double> v = uniformArguments(lo, hi, seed);
    for (double& x : v) x = std::floor(x);
    return v;
}
HXK_ARGS(wholePowers, wholeNumbers(-8.0, 9.0, 13))

double cSin(double x) { return std::sin(x); }
double cCos(double x) { return std::cos(x); }
double cTan(double x) { return std::tan(x); }
double cAtan(double x) { return std::atan(x); }
double cExp(double x) { return std::exp(x); }
double cLog(double x) { return std::log(x); }
double cPow(double x, double y) { return std::pow(x, y); }

#define HXK_ONE(NAME, LIB, C, ARGS) HXK_BENCH_PAIR(NAME, (OneArgument<LIB, ARGS>), (OneArgument<C, ARGS>))
#define HXK_TWO(NAME, LIB, C, X, Y) HXK_BENCH_PAIR(NAME, (TwoArguments<LIB, X, Y>), (TwoArguments<C, X, Y>))

HXK_ONE("sin/ordinary", vbSin, cSin, angles);
HXK_ONE("sin/large", vbSin, cSin, largeAngles);
HXK_ONE("sin/huge", vbSin, cSin, hugeAngles);
HXK_ONE("cos/ordinary", vbCos, cCos, angles);
HXK_ONE("cos/large", vbCos, cCos, largeAngles);
HXK_ONE("cos/huge", vbCos, cCos, hugeAngles);
HXK_ONE("tan/ordinary", vbTan, cTan, angles);
HXK_ONE("tan/large", vbTan, cTan, largeAngles);
HXK_ONE("tan/huge", vbTan, cTan, hugeAngles);
HXK_ONE("atn/ordinary", vbAtn, cAtan, ratios);
HXK_ONE("atn/large", vbAtn, cAtan, largeRatios);
HXK_ONE("exp/ordinary", vbExp, cExp, exponents);
HXK_ONE("exp/large", vbExp, cExp, largeExponents);
HXK_ONE("log/ordinary", vbLog, cLog, positives);
HXK_ONE("log/large", vbLog, cLog, largePositives);
HXK_TWO("pow/ordinary", vbPow, cPow, bases, powers);
HXK_TWO("pow/large", vbPow, cPow, bases, largePowers);
HXK_TWO("pow/whole", vbPow, cPow, bases, wholePowers);

}  // namespace
}  // namespace hxk::bench
