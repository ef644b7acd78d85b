// hxk_bench: the library's benchmarks. First checks every pair: both sides on every
// argument, one line a pair, and stops with exit status 1, before anything is timed, when a
// pair's sides differ by more than 1e-12 of their size anywhere (or give a NaN). Then runs
// the pairs (Google Benchmark's own options apply, e.g. --benchmark_filter=sin) and ends
// with one line a pair: the library's time, its floor's and their ratio, the median over
// the repetitions when there are several.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/pairs.h"

namespace hxk::bench {

std::vector<double> uniformArguments(double lo, double hi, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(kArguments);
    for (double& x : v) x = d(gen);
    return v;
}

std::vector<double> decadeArguments(double lo, double hi, bool signed_, std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(std::log10(lo), std::log10(hi));
    std::vector<double> v(kArguments);
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = std::pow(10.0, d(gen));
        if (signed_ && (gen() & 1u)) v[i] = -v[i];
    }
    return v;
}

std::vector<PairCheck>& pairChecks() {
    static std::vector<PairCheck> checks;
    return checks;
}

int addPairCheck(PairCheck check) {
    pairChecks().push_back(check);
    return 0;
}

namespace {

constexpr double kSameResult = 1e-12;  // the relative difference the two sides may show

// |a - b| relative to the larger of the two; 0 when they are equal (infinities too), NaN
// when either is a NaN.
double relativeDifference(double a, double b) {
    if (a == b) return 0.0;
    if (std::isnan(a) || std::isnan(b)) return NAN;
    return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}

// Prints each pair's check; false when some pair's two sides do not give the same result.
bool checkPairs() {
    bool same = true;
    for (const PairCheck& c : pairChecks()) {
        double largest = 0.0;
        std::size_t at = 0;
        double lib = 0.0, floor = 0.0;
        bool pairSame = true;
        for (std::size_t i = 0; i < kArguments && pairSame; ++i) {
            double l = c.library(i), f = c.floor(i);
            double d = relativeDifference(l, f);
            if (!(d <= largest)) {
                largest = d;
                at = i;
                lib = l;
                floor = f;
            }
            pairSame = d <= kSameResult;
        }
        if (pairSame) {
            std::printf("check %-28s same result in %zu calls (largest relative difference %.1e)\n", c.name,
                        kArguments, largest);
        } else {
            std::printf("check %-28s DIFFERENT at argument %zu: library %.17g, floor %.17g\n", c.name, at, lib, floor);
            same = false;
        }
    }
    return same;
}

// Keeps every iteration run's time per call, by benchmark name, while the console shows them.
class PairReporter : public benchmark::ConsoleReporter {
public:
    PairReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }

    void printRatios() const {
        std::printf("\n%-34s %12s %12s %8s\n", "pair", "library ns", "floor ns", "ratio");
        for (const auto& [name, times] : times_) {
            const std::string suffix = "/library";
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            std::string pair = name.substr(0, name.size() - suffix.size());
            auto floor = times_.find(pair + "/floor");
            if (floor == times_.end()) continue;
            double lib = median(times), c = median(floor->second);
            std::printf("%-34s %12.1f %12.1f %8.2f\n", pair.c_str(), lib, c, lib / c);
        }
    }

private:
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        std::size_t n = v.size();
        return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
    }
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace
}  // namespace hxk::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    if (!hxk::bench::checkPairs()) {
        std::fflush(stdout);
        std::fprintf(stderr, "hxk_bench: a pair's library call and its floor do not compute the same result; "
                             "mend the floor before timing it\n");
        return 1;
    }
    hxk::bench::PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
