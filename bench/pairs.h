// Benchmark pairs: the library's side and its floor, measured in the same run under one
// name, "<pair>/library" and "<pair>/floor"; main.cpp prints the ratio of the two.
//
// A side is a class whose `call(i)` does one timed call's work on the pair's i-th argument
// (i below kArguments) and answers its result. The timed loop and the check before it both
// run that same `call`: before anything is timed, main.cpp compares the two sides of every
// pair on every argument and stops unless they agree, so a floor that computes something
// else (a wrong formula, an argument it never reads) cannot report a ratio.
//
// No side hands an lvalue to benchmark::DoNotOptimize: with GCC 12 its read-write form
// ("+m,r") let the compiler keep the value in one stack slot and read it from another that
// was never written, so the overBallFromShift floor ran its Newton loop on garbage. A side
// hides its arguments behind volatile reads instead, and only its result goes through
// DoNotOptimize, whose read-only form is sound.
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

// A pair's check: each side's result on argument i, computed by a fresh side.
struct PairCheck {
    const char* name;
    double (*library)(std::size_t i);
    double (*floor)(std::size_t i);
};
// Every pair's check, in the order the pairs were registered.
std::vector<PairCheck>& pairChecks();
int addPairCheck(PairCheck check);

template <class Side>
void timedSide(benchmark::State& state) {
    Side side;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(side.call(i));
        i = (i + 1) & (kArguments - 1);
    }
}

template <class Side>
double checkedSide(std::size_t i) {
    Side side;
    return side.call(i);
}

}  // namespace hxk::bench

#define HXK_BENCH_JOIN2(A, B) A##B
#define HXK_BENCH_JOIN(A, B) HXK_BENCH_JOIN2(A, B)

// Registers the two sides of a pair (side classes; a template's instance in parentheses)
// and the check that compares them.
#define HXK_BENCH_PAIR(NAME, LIBRARY, FLOOR)                                                  \
    BENCHMARK(::hxk::bench::timedSide<HXK_BENCH_UNPAREN LIBRARY>)->Name(NAME "/library");     \
    BENCHMARK(::hxk::bench::timedSide<HXK_BENCH_UNPAREN FLOOR>)->Name(NAME "/floor");         \
    [[maybe_unused]] static const int HXK_BENCH_JOIN(pairCheck_, __LINE__) = ::hxk::bench::addPairCheck(       \
        {NAME, &::hxk::bench::checkedSide<HXK_BENCH_UNPAREN LIBRARY>,                          \
         &::hxk::bench::checkedSide<HXK_BENCH_UNPAREN FLOOR>})
// (A, B) -> A, B: lets a side be a template instance with commas, written in parentheses.
#define HXK_BENCH_UNPAREN(...) __VA_ARGS__
