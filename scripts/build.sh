#!/usr/bin/env bash
# Configures and builds Tarvelin into build/ (or $TARVELIN_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TARVELIN_BUILD_DIR:-$root/build}
launcher=()
# ccache, where it is installed, makes a rebuild of a fresh clone cheap; paths are taken
# relative to the clone so that clones in other folders share what was compiled.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
