#!/usr/bin/env bash
# Builds the benchmarks of bench/ (QEL_BUILD_BENCH, off in a plain build) in
# the build folder, and runs those named on the command line:
#   tools/bench.sh                      # builds them only
#   tools/bench.sh tin_timing undo_timing --benchmark_min_time=1
# Arguments after the names (from the first one starting with -) go to every
# program run. The peers some of them run beside ours are Debian packages of
# their own: bench/packages.txt. QEL_JOBS and QEL_BUILD_DIR as in ./test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="${QEL_BUILD_DIR:-$here/build}"
"$here/tools/build.sh"
cmake -S "$here" -B "$build" -DQEL_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${QEL_JOBS:-$(nproc)}"
names=()
while [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; do
  names+=("$1")
  shift
done
for name in "${names[@]}"; do
  echo "== $name"
  "$build/bin/$name" "$@"
done
