#!/usr/bin/env bash
# Shared by run.sh and test.sh: the Debian packages the build and the tests need,
# installed when missing, and the configure + build step.
# A name "NEW|OLD" is one package that Debian releases name differently (Debian 13
# renamed libraries for 64-bit time: libcups2 is libcups2t64 there): either installed
# will do, and the first the archive offers is installed.
set -euo pipefail

MORVEN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libcups2t64\|libcups2
  libgtest-dev
  python3
  fonts-dejavu-core fonts-liberation2
  libodbc2 unixodbc libsqliteodbc
  libfluidsynth3 fluidsynth timgm6mb-soundfont libsndfile1 libasound2t64\|libasound2
  xdg-utils qt6-translations-l10n
  libx11-dev libxtst-dev
  scdoc zlib1g-dev file
  nlohmann-json3-dev libedit2
)

# What only the tests need: locale sources for the regional-settings tests, a real
# X server for the window tests with another X program (Tk's wish) to find and type
# into, a small window manager (Openbox) and an OCR reader with its German words
# (tesseract) for the real-desktop tests, independent dBase readers and writers to check the files the runtime writes,
# real ODBC drivers with a PostgreSQL server the ODBC tests start themselves, clang with libFuzzer for the fuzz tests of the file
# readers (the default clang's sanitizer runtime, whatever its version: libclang-rt-dev
# exists on Debian 12 and 13 alike), Node.js to run the pinned clang-format of the check
# of the source format (below), numpy and sox to measure and make sounds, socat for pseudo-terminal
# pairs as serial lines, poppler's PDF tools to read printed pages, a CUPS scheduler
# with a cups-pdf queue that the printing test starts itself, and the Debian tools
# that check the package: lintian, the MIME and desktop-entry lookups of a desktop,
# and man to render the manual pages; valgrind for callgrind_annotate, which reads the
# line profiles the runtime writes, and tmux, the terminal the debugger's session runs in.
MORVEN_TEST_PACKAGES=(
  locales
  xvfb xauth python3-xlib tk openbox tesseract-ocr tesseract-ocr-deu
  python3-dbf python3-dbfread libdbd-xbase-perl
  python3-pil
  clang libclang-rt-dev nodejs ca-certificates
  odbc-postgresql postgresql
  python3-numpy sox
  socat
  poppler-utils
  cups-daemon cups-client cups-filters printer-driver-cups-pdf ghostscript
  lintian libfile-mimeinfo-perl shared-mime-info desktop-file-utils man-db groff-base
  valgrind tmux
)

# What only the benchmarks (bench/) need: the peer interpreter yabasic, SQLite's
# shell as the tables' reference point, and valgrind for callgrind's instruction counts.
MORVEN_BENCH_PACKAGES=(
  yabasic sqlite3 valgrind
)

# Installs the packages that are not installed yet. As root this runs apt-get;
# otherwise it prints the exact command and stops.
morven_install_packages() {
  local missing=()
  local entry
  for entry in "$@"; do
    morven_package_installed "$entry" || missing+=("$entry")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    local chosen=()
    for entry in "${missing[@]}"; do
      chosen+=("$(morven_package_offered "$entry")")
    done
    echo "Installing: ${chosen[*]}" >&2
    apt-get install -y -qq --no-install-recommends "${chosen[@]}" >&2
  else
    echo "Missing Debian packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]//|/ or }" >&2
    exit 1
  fi
}

# True when the package, or one of the alternatives "NEW|OLD", is installed.
morven_package_installed() {
  local name
  local IFS='|'
  for name in $1; do
    dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' && return 0
  done
  return 1
}

# The first of the alternatives "NEW|OLD" that the archive offers as a real package
# (not only as a name others provide); the last when none is.
morven_package_offered() {
  local name
  local IFS='|'
  for name in $1; do
    if apt-cache show --no-all-versions "$name" >/dev/null 2>&1; then
      echo "$name"
      return 0
    fi
  done
  echo "$name"
}

# The source format is what one clang-format leaves, whatever the distribution ships:
# clang-format built for WebAssembly (npm package @wasm-fmt/clang-format), the same
# bytes on every machine, run by the system's Node.js. Fetched once into .tools/ of the
# source tree and checked against the registry's integrity hash (docs/dependencies.md).
MORVEN_CLANG_FORMAT_VERSION=22.1.8
MORVEN_CLANG_FORMAT_INTEGRITY=sha512-MuDkCzEUmBCuC3MQcZGrJ8lI4MnDpwCuN63EMRpr/c0urCEq1S4E8qVddMjRf+Lrcl2gEZH+kKTWpXC2c7x+Zg==
morven_fetch_clang_format() {
  local dir=.tools/clang-format-$MORVEN_CLANG_FORMAT_VERSION
  [ -f "$dir/package/clang-format-cli.cjs" ] && return 0
  echo "Fetching clang-format $MORVEN_CLANG_FORMAT_VERSION (WebAssembly) into $dir" >&2
  python3 - "$dir" "$MORVEN_CLANG_FORMAT_VERSION" "$MORVEN_CLANG_FORMAT_INTEGRITY" <<'PYTHON'
import base64, hashlib, io, os, sys, tarfile, urllib.request
target, version, integrity = sys.argv[1:]
url = "https://registry.npmjs.org/@wasm-fmt/clang-format/-/clang-format-%s.tgz" % version
data = urllib.request.urlopen(url, timeout=120).read()
algorithm, expected = integrity.split("-", 1)
if base64.b64encode(hashlib.new(algorithm, data).digest()).decode() != expected:
    sys.exit("clang-format %s: the download from %s does not match its integrity hash" % (version, url))
partial = target + ".partial"
os.makedirs(partial, exist_ok=True)
with tarfile.open(fileobj=io.BytesIO(data)) as archive:
    for member in archive.getmembers():
        if not member.name.startswith("package/") or ".." in member.name.split("/") or not (member.isfile() or member.isdir()):
            sys.exit("clang-format %s: unexpected entry %r in the package" % (version, member.name))
    # the data filter where this Python has it (3.11.4 and later): plain files only
    archive.extractall(partial, **({"filter": "data"} if hasattr(tarfile, "data_filter") else {}))
os.rename(partial, target)
PYTHON
}

# The benchmarks' start: every package with the peers' (and any in $@), and the
# release build in $MORVEN_BUILD (default build), whose directory is left in `build`.
morven_bench_setup() {
  morven_install_packages "${MORVEN_PACKAGES[@]}" "${MORVEN_TEST_PACKAGES[@]}" \
    "${MORVEN_BENCH_PACKAGES[@]}" "$@"
  build=${MORVEN_BUILD:-build}
  morven_build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
}

# Configures and builds a build tree. $1 = directory, further arguments go to cmake. A
# tree is configured when it is new or when one of the -DNAME=VALUE settings asked for
# is not what its cache holds (test.sh turns warnings-as-errors on in a tree run.sh
# made); settings not asked for stay as they are.
morven_build() {
  local dir=$1
  shift
  local configure=0 arg name value
  [ -f "$dir/build.ninja" ] || configure=1
  for arg in "$@"; do
    case $arg in
      -D*=*)
        name=${arg#-D}
        value=${name#*=}
        name=${name%%=*}
        name=${name%%:*}
        grep -qxF "$value" <(sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt" 2>/dev/null) || configure=1
        ;;
    esac
  done
  if [ $configure -eq 1 ]; then
    cmake -S . -B "$dir" -G Ninja "$@" >&2
  fi
  cmake --build "$dir" >&2
}
