#!/usr/bin/env bash
# Installs what both builds need on a fresh Debian 12 machine (run as root): the 64-bit
# and 32-bit toolchains, CMake, Ninja, GoogleTest's sources and SQLite for both
# architectures, cairo, zlib and a Japanese font (IPA Gothic, found through fontconfig) for
# the stand-in's chart pictures; MPFR (the exact values the
# elementary functions are tested against) and Google Benchmark (scripts/bench.sh) for both
# architectures. Does nothing that is already done.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(cmake ninja-build g++ g++-multilib googletest libsqlite3-dev libsqlite3-dev:i386 libcairo2-dev libcairo2-dev:i386)
packages+=(libmpfr-dev libmpfr-dev:i386 libbenchmark-dev libbenchmark-dev:i386)
packages+=(zlib1g-dev zlib1g-dev:i386 libfontconfig-dev libfontconfig-dev:i386 fonts-ipafont-gothic)

missing=()
native=$(dpkg --print-architecture)
for p in "${packages[@]}"; do
  # A package installed for both architectures has to be asked for by its native name.
  dpkg -s "$p" >/dev/null 2>&1 || dpkg -s "$p:$native" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "hxk: installing the packages the builds need: ${missing[*]}" >&2
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
