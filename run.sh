#!/usr/bin/env bash
# Runs one MORVEN program: ./run.sh PROGRAM.mva|PROGRAM.mvc [program arguments...]
# Installs missing Debian packages, builds build/ when needed, assembles a
# listing (.mva) into build/ and runs the compiled program with build/morvrun.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh

if [ $# -lt 1 ]; then
  echo "usage: ./run.sh PROGRAM.mva|PROGRAM.mvc [arguments...]" >&2
  exit 2
fi

morven_install_packages "${MORVEN_PACKAGES[@]}"
morven_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

program=$1
shift
case "$program" in
  *.mva|*.MVA)
    mkdir -p build/programs
    compiled="build/programs/$(basename "${program%.*}").mvc"
    build/morven asm "$program" "$compiled"
    program=$compiled
    ;;
esac
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || [ -n "${MORVEN_HEADLESS:-}" ]; then
  exec build/morvrun "$program" "$@"
fi

# Without a display nothing can be seen of the run: show what the window would have
# shown (its text screen at the end) and the event log instead. Nobody is there to
# press a key, so time passes at once (the virtual clock): a program that waits for a
# key or its timer, as the examples do, ends by itself; one that waits for a person
# only ends as if its window had been closed (exit code 255).
screen=$(mktemp)
script=$(mktemp)
trap 'rm -f "$screen" "$script"' EXIT
echo "wait 60000" > "$script"
status=0
MORVEN_LOG=${MORVEN_LOG:--} MORVEN_SCREEN_TEXT=$screen MORVEN_INPUT=${MORVEN_INPUT:-$script} \
  MORVEN_VIRTUAL_CLOCK=${MORVEN_VIRTUAL_CLOCK:-1} build/morvrun "$program" "$@" || status=$?
echo "run.sh: no display, so the program ran headless (exit code $status); its text screen at the end:" >&2
# The screen's lines without their trailing blanks, and without the empty lines below the text.
sed -e 's/[[:space:]]*$//' "$screen" | sed -e ':a' -e '/^\n*$/{$d;N;ba' -e '}'
exit $status
