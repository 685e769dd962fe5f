#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside data with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) in a tree of their own, runs each once
# over its regression inputs (regressions/KIND: every input that once made a reader
# fail) and then fuzzes it on a fresh copy of its seed corpus. Exits non-zero when a
# target finds a fault; the input that caused it is left in the build tree (crash-*,
# timeout-*, oom-*).
#   tests/fuzz/run.sh [build directory] [kind ...]
#   FUZZ_RUNS=N        N runs per target from the fixed seed FUZZ_SEED (default 1214):
#                      the same inputs on every machine, as the suite runs it
#   FUZZ_SECONDS=S     S seconds per target from a new seed each time, to explore
#                      (the default when FUZZ_RUNS is not set: 30); the corpus grown
#                      there carries over to the next exploring run
# kinds: bmp ico ini registry wave midi program dbf dbt ndx structure (all when none
# is named)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-fuzz}
shift || true
mkdir -p "$build"
build=$(cd "$build" && pwd)
kinds=("$@")
if [ ${#kinds[@]} -eq 0 ]; then kinds=(bmp ico ini registry wave midi program dbf dbt ndx structure); fi
seconds=${FUZZ_SECONDS:-30}
runs=${FUZZ_RUNS:-}
seed=${FUZZ_SEED:-1214}

if [ ! -f "$build/build.ninja" ]; then
  launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" >/dev/null
fi
cmake --build "$build" >/dev/null

for kind in "${kinds[@]}"; do
  log=$build/$kind.log
  if [ -n "$runs" ]; then
    # A fixed run starts from the seed corpus alone, so that nothing an earlier run
    # found changes what this one tries.
    corpus=$build/fixed-corpus-$kind
    rm -rf "$corpus"
  else
    corpus=$build/corpus-$kind
  fi
  mkdir -p "$corpus"
  cp -n "$here/corpus/$kind/"* "$corpus/"
  case $kind in
    ini | registry | wave | midi) max_len=65536 ;;
    *) max_len=4096 ;;
  esac
  options=(-max_len="$max_len" -timeout=5 -rss_limit_mb=2048)
  if [ -d "$here/regressions/$kind" ]; then
    echo "the $kind reader on its regression inputs" >&2
    if ! (cd "$build" && "./${kind}_fuzz" "${options[@]}" "$here/regressions/$kind/"* >"$log" 2>&1); then
      tail -n 60 "$log" >&2
      echo "the $kind reader failed on a regression input" >&2
      exit 1
    fi
  fi
  if [ -n "$runs" ]; then
    echo "fuzzing the $kind reader: $runs runs from seed $seed" >&2
    budget=(-runs="$runs" -seed="$seed")
  else
    echo "fuzzing the $kind reader for ${seconds}s" >&2
    budget=(-max_total_time="$seconds")
  fi
  if ! (cd "$build" && "./${kind}_fuzz" "${budget[@]}" "${options[@]}" -print_final_stats=1 "$corpus" \
          >"$log" 2>&1); then
    tail -n 60 "$log" >&2
    echo "the $kind reader failed; the input is the crash-*, timeout-* or oom-* file in $build" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$log" >&2
done
