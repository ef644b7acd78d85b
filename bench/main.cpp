// hxk_bench: the library's benchmarks. Runs every pair (Google Benchmark's own options
// apply, e.g. --benchmark_filter=sin) and ends with one line a pair: the library's time,
// its floor's and their ratio, the median over the repetitions when there are several.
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

namespace {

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
    hxk::bench::PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
