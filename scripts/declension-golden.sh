#!/usr/bin/env bash
# Writes tests/data/declension-golden.txt again from the phrase layer's current
# output (the test DeclensionGolden compares with it). Run it after judging every
# line the test reported as changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVIK_BUILD_DIR:-$here/build}"
cmake --build "$build" --parallel 4 --target tests_declension
env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 TERVIK_TEST_DATA="$here/tests/data" TERVIK_BUILD_DIR="$build" \
    TERVIK_WRITE_DECLENSION_GOLDEN=1 \
    "$build/tests/declension/tests_declension" --gtest_filter='DeclensionGolden.*'
