#!/usr/bin/env bash
# Sets up a fresh machine, builds both presets and runs the front end `hxk` of the
# stand-in host on the 64-bit build with the given arguments, in the folder it was called
# from, so that the paths given are the caller's. Without arguments it evaluates the
# dimension over balls of the sample helical gear (z 30, mn 3, alpha 20, beta 15, ball 5.5,
# xn 0.2) through the library's worksheet function.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
if (($# == 0)); then
  set -- eval "=overBallFromShift(30, 3, 20, 15, 5.5, 0.2)"
fi
exec "$root/build/x64/hxk" "$@"
