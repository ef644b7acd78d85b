#!/usr/bin/env bash
# Sets up a fresh machine, builds both presets and runs the benchmarks of both builds
# (build/x64/hxk_bench, build/x86/hxk_bench). Each pair is the library against its floor
# in the same run; the table at the end gives their ratios. Arguments go to both runs
# (Google Benchmark's options, e.g. --benchmark_filter=sin). Speed is never a test: this
# prints figures and fails only when a build fails, when a pair's two sides do not compute
# the same result (its check, before any timing) or when the whole job fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh >/dev/null
# Short runs repeated and interleaved at random, the median kept: the ratios then hold on
# a machine that other work is loading.
defaults=(--benchmark_min_time=0.05 --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true)
for preset in x64 x86; do
  echo "== benchmarks of the $preset build"
  # Each pair's check (both sides on every argument, before any timing), then the ratios.
  "build/$preset/hxk_bench" "${defaults[@]}" "$@" | sed -n '/^check /p; /^pair /,$p'
done
# The whole job of the README's main command, `hxk job` on the committed sample: job 1
# loaded from the saved-jobs database, every process it selects run, the NC program created
# and exported with the charts of the loaded job, each on a fresh copy of the two databases.
# Best of five runs for each stage and the whole run; the largest peak resident memory of
# the five. Goals (reported, never tested): the whole job within 20 ms and 20 MB.
runs=5
for preset in x64 x86; do
  echo "== the whole job on the sample (hxk job), $preset build, best of $runs runs"
  work=$(mktemp -d)
  for run in $(seq "$runs"); do
    cp samples/jobs.accdb samples/settings.accdb "$work/"
    if ! "build/$preset/hxk" job --jobs "$work/jobs.accdb" --settings "$work/settings.accdb" --id 1 \
        --cells samples/workbook-cells.txt --out "$work" --yes --times >/dev/null 2>"$work/times"; then
      echo "the whole job failed on the $preset build:" >&2; cat "$work/times" >&2; exit 1
    fi
    grep '^hxk: \(stage\|whole\)' "$work/times" || true
  done | awk '
    $2 == "stage" { if (!($3 in best)) { order[++n] = $3; best[$3] = $4 } else if ($4 < best[$3]) best[$3] = $4 }
    $2 == "whole" { if (whole == "" || $4 < whole) whole = $4; if ($8 > peak) peak = $8 }
    END {
      for (i = 1; i <= n; ++i) printf "stage %-10s %9.1f ms\n", order[i], best[order[i]]
      if (whole != "") printf "whole run  %9.1f ms, peak memory %.1f MB\n", whole, peak / 1024
    }'
  rm -rf "$work"
done
