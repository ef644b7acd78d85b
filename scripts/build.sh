#!/usr/bin/env bash
# Configures and builds the presets given (by default both: build/x64 with hxklib64.so and
# hxkrt64.so, build/x86 with hxklib32.so and hxkrt32.so). HXK_BUILD_JOBS sets how many jobs
# build in parallel (default: the number of processors). What it does goes to standard
# error, the build's progress with it; a preset that is up to date prints nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(bash scripts/build-jobs.sh)
(($#)) || set -- x64 x86
for preset in "$@"; do
  cmake --preset "$preset" >/dev/null
  if cmake --build --preset "$preset" -- -n 2>/dev/null | grep -q '^ninja: no work to do'; then
    continue
  fi
  echo "hxk: building the $preset preset with $jobs parallel jobs (HXK_BUILD_JOBS); the first build takes some minutes" >&2
  cmake --build --preset "$preset" -j "$jobs" >&2
done
