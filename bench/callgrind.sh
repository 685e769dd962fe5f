#!/usr/bin/env bash
# morvrun's instructions per iteration (or record) under callgrind, for the named
# benchmarks of the suite (default: all): each run with N and 2N iterations, the
# difference divided by N, so that start-up and the end of the run cancel out.
# N is a twentieth of the suite's count. For the start-up benchmark, one start's total.
# usage: bench/callgrind.sh [-s SCALE] [NAME...]
#        (MORVEN_BUILD: the build directory, default build, made RelWithDebInfo if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morven_bench_setup
echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo -)," \
  "build $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")), $(valgrind --version)"
exec /usr/bin/python3 bench/suite.py callgrind --build "$build" "$@"
