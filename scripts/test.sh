#!/usr/bin/env bash
# Sets up a fresh machine, builds both presets and the sanitizer build, and runs every test
# of all three.
# Fails when any build or test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# The 64-bit build once more under AddressSanitizer and UndefinedBehaviorSanitizer, where
# every test, the hostile-call driver among them, runs again.
cmake --preset x64-asan >/dev/null
cmake --build --preset x64-asan -j "$(nproc)"
status=0
for preset in x64 x86 x64-asan; do
  echo "== tests of the $preset build"
  ctest --preset "$preset" -j "$(nproc)" || status=1
done
exit $status
