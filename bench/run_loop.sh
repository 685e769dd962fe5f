#!/usr/bin/env bash
# The loop benchmark alone (see loop.mva): the suite's `loop` with ITERATIONS as its
# count (default 300000). usage: bench/run_loop.sh [ITERATIONS]
set -euo pipefail
n=${1:-300000}
[[ $n =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/run_loop.sh [ITERATIONS]" >&2; exit 2; }
exec "$(dirname "$0")/run.sh" --scale "$(/usr/bin/python3 -c "print($n / 300000)")" loop
