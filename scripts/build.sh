#!/usr/bin/env bash
# Installs what is missing, configures and builds the whole tree into build/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/setup.sh"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# Let ccache share results between clones in different folders.
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
# Precompiled headers are cacheable only with these.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
build="${TERVIK_BUILD_DIR:-$here/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$here" -B "$build" -G Ninja ${TERVIK_CMAKE_ARGS:-}
fi
cmake --build "$build" --parallel "$(nproc)"
