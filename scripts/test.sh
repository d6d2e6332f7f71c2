#!/usr/bin/env bash
# Builds everything, runs every test, then builds a second tree with clang
# (build-fuzz/: the fuzz targets with libFuzzer and the sanitizers) and runs
# the fuzz targets for about three minutes in all (scripts/fuzz.sh;
# TERVIK_FUZZ_SECONDS sets the seconds of each target, 0 leaves them out).
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs of every step (the
# builds, CTest and the fuzz runs; all processors by default).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# Everything the tests need besides the build's packages: the PostgreSQL server,
# LibreOffice and poppler, clang for the fuzzing.
bash "$here/scripts/setup.sh" test
bash "$here/scripts/build.sh"
build="${TERVIK_BUILD_DIR:-$here/build}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
(cd "$build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)
fuzz_seconds="${TERVIK_FUZZ_SECONDS:-auto}"
if [ "$fuzz_seconds" != 0 ]; then
  TERVIK_BUILD_DIR="$build" bash "$here/scripts/fuzz.sh" "$fuzz_seconds"
fi
