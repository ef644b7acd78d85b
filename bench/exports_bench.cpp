// Exports of the library loaded by the stand-in host, called through their C entry points
// as the workbook's declarations call them, against the same formula written inline on
// the C library (the same Newton iteration, start and residual), and an export whose body
// does no arithmetic against the same body called as a plain C function. Both sides read
// their arguments from volatile variables on every call, so that neither can fold them.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/pairs.h"
#include "platform/abi/export_invoke.h"
#include "platform/abi/variant_abi.h"
#include "standin/application.h"
#include "standin/loader.h"

namespace hxk::bench {
namespace {

using abi::VariantAbi;
using Function1 = VariantAbi* (HXK_STDCALL*)(VariantAbi*, double*);
using Function3 = VariantAbi* (HXK_STDCALL*)(VariantAbi*, double*, double*, double*);
using Function6 = VariantAbi* (HXK_STDCALL*)(VariantAbi*, double*, double*, double*, double*, double*, double*);

// The library of this build, loaded and started once for every benchmark.
class Loaded {
public:
    static Loaded& instance() {
        static Loaded loaded;
        return loaded;
    }
    template <class F>
    F entry(const char* body) {
        const abi::ExportDescriptor* d = abi::findExport(body);
        if (!d) throw std::runtime_error(std::string("no export ") + body);
        return reinterpret_cast<F>(lib_->symbol(d->name()));
    }

private:
    Loaded() : app_(makeObject<standin::Application>("/tmp/hxk-bench")) {
        lib_ = std::make_unique<standin::Library>(*app_, HXK_LIBRARY);
        if (!lib_->started()) throw std::runtime_error("the library did not start");
    }
    Ref<standin::Application> app_;
    std::unique_ptr<standin::Library> lib_;
};

// The export's result as a Double; a NaN when it answered anything else (which the pair's
// check reports before any timing).
double doubleResult(VariantAbi& r) {
    if (r.vt == static_cast<std::uint16_t>(VarType::Double)) return r.real;
    abi::abiClear(r);
    return NAN;
}

// ---- the dimension over balls of the sample helical gear ----

// The gear's arguments, read anew by every call of either side.
volatile double gZ = 30, gMn = 3, gAn = 20, gB = 15, gDp = 5.5, gXn = 0.2;

constexpr double kPi = 3.14159265358979;  // the program's PI

double inlineOverBall(double z, double mn, double an, double b, double dp, double xn) {
    an = an * kPi / 180.0;
    b = b * kPi / 180.0;
    double at = std::atan(std::tan(an) / std::cos(b));
    double q = std::tan(at) - at + 1.0 / z * (dp / (mn * std::cos(an)) - kPi / 2.0 + 2.0 * std::tan(an) * xn);
    double a = kPi / 2.00001;
    double f = std::tan(a) - a - q;
    for (int steps = 0; !(std::fabs(f) <= 1e-11) && steps < 100; ++steps) {
        double c = std::cos(a);
        double d = 1.0 / (c * c) - 1.0;
        a = -((f - d * a) / d);
        f = std::tan(a) - a - q;
    }
    double ca = std::cos(an), sb = std::sin(b);
    double diametral = dp + z * mn * ca / (std::cos(a) * std::sqrt(1.0 - ca * ca * (sb * sb)));
    if (std::fmod(z, 2.0) == 0.0) return diametral;
    return dp + (diametral - dp) * std::cos(kPi / 2.0 / z);
}

class OverBallExport {
public:
    double call(std::size_t) const {
        double z = gZ, mn = gMn, an = gAn, b = gB, dp = gDp, xn = gXn;
        VariantAbi r;
        f_(&r, &z, &mn, &an, &b, &dp, &xn);
        return doubleResult(r);
    }

private:
    Function6 f_ = Loaded::instance().entry<Function6>("overBallFromShift");
};

class OverBallInline {
public:
    double call(std::size_t) const { return inlineOverBall(gZ, gMn, gAn, gB, gDp, gXn); }
};

HXK_BENCH_PAIR("overBallFromShift", (OverBallExport), (OverBallInline));

// ---- the involute ----

volatile double gAngle350 = 0.35, gAngle1200 = 1.2;

template <volatile double* Angle>
class InvoluteExport {
public:
    double call(std::size_t) const {
        double a = *Angle;
        VariantAbi r;
        f_(&r, &a);
        return doubleResult(r);
    }

private:
    Function1 f_ = Loaded::instance().entry<Function1>("involuteCell");
};

template <volatile double* Angle>
class InvoluteInline {
public:
    double call(std::size_t) const {
        double a = *Angle;
        return std::tan(a) - a;
    }
};

HXK_BENCH_PAIR("involute/0.35", (InvoluteExport<&gAngle350>), (InvoluteInline<&gAngle350>));
HXK_BENCH_PAIR("involute/1.2", (InvoluteExport<&gAngle1200>), (InvoluteInline<&gAngle1200>));

// ---- an export whose body does no arithmetic (an even number of teeth) ----
// The floor is the same body called as a plain C function, so that the ratio shows the
// cost of the export's frame alone.

__attribute__((noinline)) double passMeasured(double* z, double* m, double* dp) {
    return *z - 2.0 * std::floor(*z / 2.0) != 0.0 ? *dp : *m;
}

volatile double gTeeth = 30, gMeasured = 102.5, gBall = 5.5;

class EmptyExport {
public:
    double call(std::size_t) const {
        double z = gTeeth, m = gMeasured, dp = gBall;
        VariantAbi r;
        f_(&r, &z, &m, &dp);
        return doubleResult(r);
    }

private:
    Function3 f_ = Loaded::instance().entry<Function3>("diametralOverBall");
};

class EmptyCall {
public:
    double call(std::size_t) const {
        double z = gTeeth, m = gMeasured, dp = gBall;
        return f_(&z, &m, &dp);
    }

private:
    double (*volatile f_)(double*, double*, double*) = passMeasured;
};

HXK_BENCH_PAIR("empty export", (EmptyExport), (EmptyCall));

}  // namespace
}  // namespace hxk::bench
