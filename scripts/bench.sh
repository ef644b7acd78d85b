#!/usr/bin/env bash
# Sets up a fresh machine, builds both presets and runs the benchmarks of both builds
# (build/x64/hxk_bench, build/x86/hxk_bench). Each pair is the library against its floor
# in the same run; the table at the end gives their ratios. Arguments go to both runs
# (Google Benchmark's options, e.g. --benchmark_filter=sin). Speed is never a test: this
# prints figures and fails only when a build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
# Short runs repeated and interleaved at random, the median kept: the ratios then hold on
# a machine that other work is loading.
defaults=(--benchmark_min_time=0.05 --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true)
for preset in x64 x86; do
  echo "== benchmarks of the $preset build"
  "build/$preset/hxk_bench" "${defaults[@]}" "$@" | sed -n '/^pair /,$p'
done
# The whole job on the sample: typed in, every process run, the NC program created and
# exported with its charts, the job saved; each stage's time, the whole run and its peak
# resident memory. Goals (reported, never tested): the whole job within 20 ms and 20 MB.
for preset in x64 x86; do
  echo "== the whole job on the sample, $preset build"
  work=$(mktemp -d)
  "build/$preset/hxk" sample --inputs samples/sample-inputs.txt --end-mills samples/end-mills.txt \
    --cells samples/workbook-cells.txt --settings "$work/settings.accdb" --jobs "$work/jobs.accdb" \
    --out "$work" --yes --times 2>&1 >/dev/null | grep '^hxk: \(stage\|whole\)' || true
  rm -rf "$work"
done
