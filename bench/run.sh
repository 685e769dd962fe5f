#!/usr/bin/env bash
# The benchmark suite: morvrun against yabasic and Python 3 (python3-dbf and SQLite's
# shell for tables) in paired rounds; prints every program's best rate and the median
# of the per-pair ratios peer/morvrun (bench/suite.py, bench/README.md).
# usage: bench/run.sh [-k ROUNDS] [-s SCALE] [--clock cpu|wall] [NAME...]    bench/run.sh list
#        (MORVEN_BUILD: the build directory, default build, made RelWithDebInfo if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = list ]; then exec /usr/bin/python3 bench/suite.py list; fi
. scripts/deps.sh
morven_bench_setup
echo "# $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo -)," \
  "build $build ($(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/python3 bench/suite.py run --build "$build" "$@"
echo "# load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
