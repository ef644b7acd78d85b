// hxk_elementary_search [SECONDS] [FUNCTION...]: searches for the arguments at which the
// elementary functions come farthest from their exact values, to state bounds that hold
// and to keep those arguments in the accuracy test. Not a test; run by hand, for a while
// (SECONDS for each function and range, 20 by default), in the 64-bit build.
//
// Millions of random arguments a second go through a filter: the function's long double
// version in the C library (64 bits, a few thousand times closer than a Double's rounding)
// estimates the error; where the estimate comes near the largest error found so far, MPFR
// gives the exact value. The ranges are each function's own (the reduced range of the
// circular functions, the short and the long reduction, whole binades, the tables'
// intervals, bases near 1). Prints each function's largest errors with their arguments.
#include <algorithm>
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/value/errors.h"
#include "tests/value/exact_values.h"

namespace hxk::test {
namespace {

struct Found {
    double error;
    double x, y;
};

// Random (x, y) of one range; y only for Pow.
using Draw = std::function<void(Arguments& a, double& x, double& y)>;

struct Range {
    const char* name;
    Draw draw;
};

struct Function {
    const char* name;
    Elementary f;
    long double (*estimate)(long double, long double);
    std::vector<Range> ranges;
    // Which results count: normal ones (the default), or only those below 2^-1022, where a
    // result that is first rounded to 53 bits is rounded again to fewer.
    bool subnormal = false;
};

// A random Double of the binades 2^lo .. 2^hi, either sign when `signs`.
double binade(Arguments& a, int lo, int hi, bool signs) {
    int e = lo + static_cast<int>(a.unit() * (hi - lo + 1));
    double x = std::ldexp(1.0 + a.unit(), std::min(e, hi));
    return signs && a.unit() < 0.5 ? -x : x;
}

std::vector<Function> functions() {
    const Range circular[] = {
        {"reduced", [](Arguments& a, double& x, double&) { x = a.uniform(-0x1.921fb54442d18p-1, 0x1.921fb54442d18p-1); }},
        {"angles", [](Arguments& a, double& x, double&) { x = a.uniform(-7.0, 7.0); }},
        {"short", [](Arguments& a, double& x, double&) { x = binade(a, -1, 20, true); }},
        {"long", [](Arguments& a, double& x, double&) { x = binade(a, 20, 1023, true); }},
        {"small", [](Arguments& a, double& x, double&) { x = binade(a, -40, -1, true); }},
        // Where the reduced argument nears pi/4 from either side, the kernels' widest point.
        {"odd pi/4", [](Arguments& a, double& x, double&) {
             int k = 2 * static_cast<int>(a.uniform(-20.0, 20.0)) + 1;
             x = k * 0x1.921fb54442d18p-1 + a.uniform(-0.03, 0.03);
         }},
        // Where Tan nears 1 in size from below (results of a binade below their error's), near
        // and far from 0.
        {"tan near 1", [](Arguments& a, double& x, double&) {
             int k = 2 * static_cast<int>(a.uniform(-20.0, 20.0)) + 1;
             x = k * 0x1.921fb54442d18p-1 + a.uniform(-0.002, 0.002);
         }},
        {"tan near 1, far", [](Arguments& a, double& x, double&) {
             double k = 2.0 * std::floor(a.uniform(-0x1p18, 0x1p18)) + 1.0;
             x = k * 0x1.921fb54442d18p-1 + a.uniform(-0.002, 0.002);
         }},
    };
    std::vector<Range> circ(std::begin(circular), std::end(circular));
    return {
        {"sin", Elementary::Sin, [](long double x, long double) { return sinl(x); }, circ},
        {"cos", Elementary::Cos, [](long double x, long double) { return cosl(x); }, circ},
        {"tan", Elementary::Tan, [](long double x, long double) { return tanl(x); }, circ},
        {"atn", Elementary::Atn, [](long double x, long double) { return atanl(x); },
         {{"ratios", [](Arguments& a, double& x, double&) { x = a.uniform(-3.0, 3.0); }},
          {"binades", [](Arguments& a, double& x, double&) { x = binade(a, -30, 64, true); }},
          {"table", [](Arguments& a, double& x, double&) { x = a.uniform(0.2, 0.3); }}}},
        {"exp", Elementary::Exp, [](long double x, long double) { return expl(x); },
         {{"range", [](Arguments& a, double& x, double&) { x = a.uniform(-745.0, 709.78); }},
          {"unit", [](Arguments& a, double& x, double&) { x = a.uniform(-1.0, 1.0); }},
          {"small", [](Arguments& a, double& x, double&) { x = binade(a, -60, -1, true); }}}},
        {"exp subnormal", Elementary::Exp, [](long double x, long double) { return expl(x); },
         {{"subnormal", [](Arguments& a, double& x, double&) { x = a.uniform(-745.13, -708.39); }}}, true},
        {"log", Elementary::Log, [](long double x, long double) { return logl(x); },
         {{"binades", [](Arguments& a, double& x, double&) { x = binade(a, -1074, 1023, false); }},
          {"unit", [](Arguments& a, double& x, double&) { x = a.uniform(0.5, 2.0); }},
          {"near 1", [](Arguments& a, double& x, double&) { x = 1.0 + binade(a, -52, -6, true); }}}},
        {"pow", Elementary::Pow, [](long double x, long double y) { return powl(x, y); },
         {{"ordinary", [](Arguments& a, double& x, double& y) { x = a.uniform(0.0, 10.0); y = a.uniform(-5.0, 5.0); }},
          {"whole", [](Arguments& a, double& x, double& y) { x = binade(a, -1074, 1023, true); y = std::floor(a.uniform(-40.0, 41.0)); }},
          {"any base", [](Arguments& a, double& x, double& y) {
               x = binade(a, -1074, 1023, false);
               y = a.uniform(-700.0, 700.0) / std::log(x);
           }},
          {"near 1", [](Arguments& a, double& x, double& y) {
               x = 1.0 + binade(a, -40, -6, true);
               y = a.uniform(-700.0, 700.0) / std::log(x);
           }},
          // Bases near the ends of the logarithm's first interval, results near the ends of
          // the range: where the error of log x is multiplied the most.
          {"near 1, far results", [](Arguments& a, double& x, double& y) {
               x = 1.0 + binade(a, -8, -6, true);
               y = (a.unit() < 0.5 ? -1.0 : 1.0) * a.uniform(600.0, 708.0) / std::log(x);
           }}}},
        {"pow subnormal", Elementary::Pow, [](long double x, long double y) { return powl(x, y); },
         {{"whole", [](Arguments& a, double& x, double& y) { x = binade(a, -1074, -20, false); y = std::floor(a.uniform(1.0, 60.0)); }},
          {"any", [](Arguments& a, double& x, double& y) {
               x = binade(a, -1074, 1023, false);
               y = a.uniform(-745.0, -708.4) / std::log(x);
           }}}, true},
    };
}

// The spacing of the Doubles at v (2^-1074 below the normal range).
long double ulpAt(long double v) {
    int e;
    std::frexp(static_cast<double>(v), &e);
    return std::ldexp(1.0L, std::max(e - 53, -1074));
}

class Search {
public:
    explicit Search(const Function& fn) : fn_(fn) {}

    // Random arguments of one range for `seconds`, from `seed`.
    void run(const Range& range, double seconds, std::uint64_t seed) {
        Arguments args(seed);
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (long n = 0;; ++n) {
            if ((n & 0xFFFF) == 0 && std::chrono::steady_clock::now() > end) break;
            double x = 0.0, y = 0.0;
            range.draw(args, x, y);
            if (!std::isfinite(x) || !std::isfinite(y)) continue;
            long double ref = fn_.estimate(x, y);
            if (!std::isfinite(ref) || std::fabs(ref) > DBL_MAX) continue;
            if ((std::fabs(ref) < DBL_MIN) != fn_.subnormal) continue;
            double got;
            try {
                got = libraryValue(fn_.f, x, y);
            } catch (const RuntimeError&) {
                got = INFINITY;  // a raise where the value is a Double: reported as the largest error
            }
            long double estimate = std::fabs(got - ref) / ulpAt(ref);
            if (estimate < floor_.load(std::memory_order_relaxed) - 0.01) continue;
            Exact e;
            exactValue(fn_.f, x, y, e.get());
            keep({ulpError(got, e.get()), x, y});
        }
    }

    std::vector<Found> worst() {
        std::lock_guard<std::mutex> lock(m_);
        return worst_;
    }

private:
    static constexpr std::size_t kKeep = 6;

    void keep(Found f) {
        std::lock_guard<std::mutex> lock(m_);
        for (const Found& w : worst_)
            if (w.x == f.x && w.y == f.y) return;
        worst_.push_back(f);
        std::sort(worst_.begin(), worst_.end(), [](const Found& a, const Found& b) { return a.error > b.error; });
        if (worst_.size() > kKeep) worst_.pop_back();
        if (worst_.size() == kKeep) floor_.store(worst_.back().error);
    }

    const Function& fn_;
    std::mutex m_;
    std::vector<Found> worst_;
    std::atomic<double> floor_{0.5};
};

}  // namespace
}  // namespace hxk::test

int main(int argc, char** argv) {
    using namespace hxk::test;
    double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    std::vector<std::string> only(argv + std::min(argc, 2), argv + argc);
    const unsigned threads = 4;  // the machine is shared
    for (const Function& fn : functions()) {
        if (!only.empty() && std::find(only.begin(), only.end(), fn.name) == only.end()) continue;
        Search search(fn);
        std::vector<std::thread> pool;
        std::atomic<std::size_t> next{0};
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                for (std::size_t r; (r = next++) < fn.ranges.size();)
                    search.run(fn.ranges[r], seconds, 0x9E3779B97F4A7C15ull * (r + 1) + std::random_device{}());
            });
        for (std::thread& t : pool) t.join();
        for (const Found& w : search.worst())
            std::printf("%-13s %.4f ulp at x = %a, y = %a\n", fn.name, w.error, w.x, w.y);
        std::fflush(stdout);
    }
    return 0;
}
