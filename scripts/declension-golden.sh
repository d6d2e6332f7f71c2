#!/usr/bin/env bash
# Writes tests/data/declension-golden.txt and the sweeps' known-wrong list
# (tests/data/declension-sweeps-known-wrong.txt) again from the phrase layer's
# current output (the tests DeclensionGolden and PhraseSweep compare with them).
# Run it after judging every line the golden test reported as changed.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVIK_BUILD_DIR:-$here/build}"
cmake --build "$build" --parallel 4 --target tests_declension
env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 TERVIK_TEST_DATA="$here/tests/data" TERVIK_BUILD_DIR="$build" \
    TERVIK_WRITE_DECLENSION_GOLDEN=1 TERVIK_WRITE_SWEEPS_KNOWN_WRONG=1 \
    "$build/tests/declension/tests_declension" --gtest_filter='DeclensionGolden.*:SweepKnownWrong.*'
