#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in a tree of their own and runs each for a bounded time
# on a copy of the seed corpus. Exits non-zero when a target finds a fault; the input
# that caused it is left in the build tree (crash-*, timeout-*, oom-*).
#   tests/fuzz/run.sh [build directory]      FUZZ_SECONDS=30 per target by default
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-fuzz}
seconds=${FUZZ_SECONDS:-30}

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
fi
cmake --build "$build" >/dev/null

for kind in bmp ico ini registry wave midi; do
  corpus=$build/corpus-$kind
  log=$build/$kind.log
  mkdir -p "$corpus"
  cp -n "$here/corpus/$kind/"* "$corpus/"
  echo "fuzzing the $kind reader for ${seconds}s" >&2
  case $kind in
    bmp | ico) max_len=4096 ;;
    *) max_len=65536 ;;
  esac
  if ! (cd "$build" && "./${kind}_fuzz" -max_total_time="$seconds" -max_len="$max_len" -timeout=5 -rss_limit_mb=2048 \
          -print_final_stats=1 "$corpus" >"$log" 2>&1); then
    tail -n 60 "$log" >&2
    echo "the $kind reader failed; the input is the crash-*, timeout-* or oom-* file in $build" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$log" >&2
done
