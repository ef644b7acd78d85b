// Benchmark pairs: the library's side and its floor, measured in the same run under one
// name, "<pair>/library" and "<pair>/floor"; main.cpp prints the ratio of the two.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace hxk::bench {

// Arguments that a benchmark cycles through, so that no branch predictor learns one value.
inline constexpr std::size_t kArguments = 4096;

// Reproducible arguments: uniform in [lo, hi]; or magnitudes spread evenly over the decades
// of [lo, hi] (lo > 0), with random signs when `signed_` is set.
std::vector<double> uniformArguments(double lo, double hi, std::uint32_t seed);
std::vector<double> decadeArguments(double lo, double hi, bool signed_, std::uint32_t seed);

}  // namespace hxk::bench


// Registers the two sides of a pair: benchmark functions, a template's instance in parentheses.
#define HXK_BENCH_PAIR(NAME, LIBRARY, FLOOR)          \
    BENCHMARK(LIBRARY)->Name(NAME "/library");       \
    BENCHMARK(FLOOR)->Name(NAME "/floor")
