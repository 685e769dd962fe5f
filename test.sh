#!/usr/bin/env bash
# Runs the whole test suite under CTest, twice: a normal build (build/) and an
# AddressSanitizer + UndefinedBehaviorSanitizer build (build-asan/).
# Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/deps.sh

morven_install_packages "${MORVEN_PACKAGES[@]}" "${MORVEN_TEST_PACKAGES[@]}"
morven_fetch_clang_format

jobs=$(nproc 2>/dev/null || echo 2)

# Warnings are errors here, where developers and CI build; not in run.sh's or a
# packager's build.
morven_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEN_WERROR=ON
morven_build build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVEN_SANITIZE=ON -DMORVEN_WERROR=ON

# Each run under tests/leftovers.py: a process a test started that outlives the run
# (a server, a terminal multiplexer, an X server) fails it.
status=0
echo "== normal build ==" >&2
python3 tests/leftovers.py ctest --test-dir build --output-on-failure -j "$jobs" || status=1
echo "== sanitizer build ==" >&2
python3 tests/leftovers.py ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=1
exit $status
