#!/usr/bin/env bash
# Configures and builds SoVerse. Usage: scripts/build.sh [release|test]
#   release: optimised build in build/release
#   test:    debug build with AddressSanitizer and UBSan in build/test, warnings as errors
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-release}"
export CCACHE_BASEDIR="$here"
# Clones in other folders share cached objects (their debug info may name the first clone's folder).
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/tmp}/.cache/soverse-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-3G}"
jobs="$(nproc)"
case "$mode" in
  release)
    dir="$here/build/release"
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOVERSE_TESTS=OFF >/dev/null
    ;;
  test)
    dir="$here/build/test"
    cmake -S "$here" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSOVERSE_SANITIZE=ON -DSOVERSE_WERROR=ON \
      -DSOVERSE_BENCH=ON -DSOVERSE_SHARED_CORE=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -gz" >/dev/null
    ;;
  *)
    echo "usage: scripts/build.sh [release|test]" >&2
    exit 2
    ;;
esac
cmake --build "$dir" -j "$jobs"
