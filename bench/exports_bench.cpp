// Exports of the library loaded by the stand-in host, called through their C entry points
// as the workbook's declarations call them, against the same formula written inline on
// the C library (the same Newton iteration, start and residual), and an export whose body
// does no arithmetic against the same body called as a plain C function.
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

// A Double result; anything else ends the benchmark with an error.
bool doubleResult(benchmark::State& state, VariantAbi& r) {
    if (r.vt == static_cast<std::uint16_t>(VarType::Double)) return true;
    abi::abiClear(r);
    state.SkipWithError("the export did not answer a Double");
    return false;
}

// ---- the dimension over balls of the sample helical gear ----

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

void overBallExport(benchmark::State& state) {
    auto f = Loaded::instance().entry<Function6>("overBallFromShift");
    double z = 30, mn = 3, an = 20, b = 15, dp = 5.5, xn = 0.2;
    for (auto _ : state) {
        VariantAbi r;
        f(&r, &z, &mn, &an, &b, &dp, &xn);
        if (!doubleResult(state, r)) break;
        benchmark::DoNotOptimize(r.real);
    }
}

void overBallInline(benchmark::State& state) {
    double z = 30, mn = 3, an = 20, b = 15, dp = 5.5, xn = 0.2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(z);
        benchmark::DoNotOptimize(inlineOverBall(z, mn, an, b, dp, xn));
    }
}

HXK_BENCH_PAIR("overBallFromShift", overBallExport, overBallInline);

// ---- the involute ----

template <int Milliradians>
void involuteExport(benchmark::State& state) {
    auto f = Loaded::instance().entry<Function1>("involuteCell");
    double a = Milliradians / 1000.0;
    for (auto _ : state) {
        VariantAbi r;
        f(&r, &a);
        if (!doubleResult(state, r)) break;
        benchmark::DoNotOptimize(r.real);
    }
}

template <int Milliradians>
void involuteInline(benchmark::State& state) {
    double a = Milliradians / 1000.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(std::tan(a) - a);
    }
}

HXK_BENCH_PAIR("involute/0.35", (involuteExport<350>), (involuteInline<350>));
HXK_BENCH_PAIR("involute/1.2", (involuteExport<1200>), (involuteInline<1200>));

// ---- an export whose body does no arithmetic (an even number of teeth) ----
// The floor is the same body called as a plain C function, so that the ratio shows the
// cost of the export's frame alone.

__attribute__((noinline)) double passMeasured(double* z, double* m, double* dp) {
    return *z - 2.0 * std::floor(*z / 2.0) != 0.0 ? *dp : *m;
}

void emptyExport(benchmark::State& state) {
    auto f = Loaded::instance().entry<Function3>("diametralOverBall");
    double z = 30, m = 102.5, dp = 5.5;
    for (auto _ : state) {
        VariantAbi r;
        f(&r, &z, &m, &dp);
        if (!doubleResult(state, r)) break;
        benchmark::DoNotOptimize(r.real);
    }
}

void emptyCall(benchmark::State& state) {
    double (*volatile f)(double*, double*, double*) = passMeasured;
    double z = 30, m = 102.5, dp = 5.5;
    for (auto _ : state) benchmark::DoNotOptimize(f(&z, &m, &dp));
}

HXK_BENCH_PAIR("empty export", emptyExport, emptyCall);

}  // namespace
}  // namespace hxk::bench
