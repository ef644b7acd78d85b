#!/usr/bin/env bash
# Prints how many jobs a build (and a test run) runs in parallel: HXK_BUILD_JOBS when it is
# set, otherwise the number of processors. Fails on a count that is not a whole number
# above 0.
set -euo pipefail
jobs=${HXK_BUILD_JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "HXK_BUILD_JOBS must be a whole number above 0, not \"$jobs\"" >&2
  exit 2
fi
echo "$jobs"
