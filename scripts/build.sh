#!/usr/bin/env bash
# Installs what the build and the programs need and is missing (scripts/setup.sh
# build; the test-only packages come with scripts/test.sh), configures and builds into build/ (TERVIK_BUILD_DIR
# names another folder). Without arguments the whole tree (the programs, every
# test program and benchmark); with arguments only the CMake targets named and
# what they need: `scripts/build.sh tervik tervik_data`. CMAKE_BUILD_PARALLEL_LEVEL
# sets the number of jobs (all processors by default).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh" build
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# Let ccache share results between clones in different folders.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
# Precompiled headers are cacheable only with these.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
build="${TERVIK_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja ${TERVIK_CMAKE_ARGS:-}
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
