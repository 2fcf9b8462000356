#!/usr/bin/env bash
# Configures (once) and builds the whole tree in build/.
# QEL_JOBS sets how many compile jobs run at once (default: all cores).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${QEL_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  # clang with precompiled headers builds in about a third of the time GCC
  # takes; CC and CXX choose another compiler (CXX=g++ for GCC).
  if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
    export CC=clang CXX=clang++
  fi
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "${QEL_JOBS:-$(nproc)}"
