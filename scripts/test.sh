#!/usr/bin/env bash
# Sets up a fresh machine, builds both presets and the sanitizer build, and runs every test
# of all three.
# Fails when any build or test fails. HXK_BUILD_JOBS sets how many jobs build and test in
# parallel (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(bash scripts/build-jobs.sh)
# The 64-bit build once more under AddressSanitizer and UndefinedBehaviorSanitizer, where
# every test, the hostile-call driver among them, runs again.
bash scripts/build.sh x64 x86 x64-asan
status=0
for preset in x64 x86 x64-asan; do
  echo "== tests of the $preset build"
  ctest --preset "$preset" -j "$jobs" || status=1
done
exit $status
