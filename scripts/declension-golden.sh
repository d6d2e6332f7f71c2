#!/usr/bin/env bash
# Writes tests/data/declension-golden.txt (the phrase table, the sample field
# values, the sweep phrases and the shapes next to each class: phrasesweeps.cpp)
# and the sweeps' known-wrong list
# (tests/data/declension-sweeps-known-wrong.txt) again from the phrase layer's
# current output (the tests DeclensionGolden and PhraseSweep compare with them),
# then prints every form that changed, case by case, for judging.
#
# A form the sweeps find wrong that is not on the known-wrong list yet is not added
# to it: the script puts both files back as they were, prints the forms and fails.
# Only with --accept-known-wrong are they written (a form judged out of reach, to
# be named in the round's report).
#
#   scripts/declension-golden.sh [--accept-known-wrong]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${TERVIK_BUILD_DIR:-$here/build}"
accept_known_wrong=0
for arg in "$@"; do
    case "$arg" in
        --accept-known-wrong) accept_known_wrong=1 ;;
        *) echo "usage: scripts/declension-golden.sh [--accept-known-wrong]" >&2; exit 2 ;;
    esac
done
golden="$here/tests/data/declension-golden.txt"
known="$here/tests/data/declension-sweeps-known-wrong.txt"
saved="$(mktemp -d)"
trap 'rm -rf "$saved"' EXIT
cp "$golden" "$saved/golden.txt"
cp "$known" "$saved/known.txt"

cmake --build "$build" --parallel 3 --target tests_declension
env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 TERVIK_TEST_DATA="$here/tests/data" TERVIK_BUILD_DIR="$build" \
    TERVIK_WRITE_DECLENSION_GOLDEN=1 TERVIK_WRITE_SWEEPS_KNOWN_WRONG=1 \
    "$build/tests/declension/tests_declension" --gtest_filter='DeclensionGolden.*:SweepKnownWrong.*' >/dev/null

# Every changed form: the phrase, the case and the form before and after.
awk -F'|' '
    BEGIN { split("nominative genitive dative accusative instrumental prepositional", name, " ") }
    /^#/ || $0 == "" { next }
    FNR == NR { was[$1] = $0; next }
    {
        now[$1] = 1
        if (!($1 in was)) { print "new phrase: " $0; next }
        if (was[$1] == $0) next
        n = split(was[$1], old, "|")
        for (i = 2; i <= NF; ++i)
            if (old[i] != $i) printf "changed: %s | %s: «%s» → «%s»\n", $1, name[i - 1], old[i], $i
    }
    END { for (p in was) if (!(p in now)) print "gone: " was[p] }
' "$saved/golden.txt" "$golden" | tee "$saved/changes.txt"
echo "$(grep -c '^changed: ' "$saved/changes.txt" || true) forms changed," \
     "$(grep -c '^new phrase: ' "$saved/changes.txt" || true) phrases new," \
     "$(grep -c '^gone: ' "$saved/changes.txt" || true) gone: judge each against the dictionary's forms"

# Forms the sweeps find wrong that were not listed before.
added="$(grep -v '^#' "$known" | grep -v '^$' | sort >"$saved/known-now.txt"
         grep -v '^#' "$saved/known.txt" | grep -v '^$' | sort >"$saved/known-was.txt"
         comm -13 "$saved/known-was.txt" "$saved/known-now.txt" | grep -v '^## ' || true)"
if [ -n "$added" ]; then
    echo "forms the sweeps find wrong, not on the known-wrong list:"
    printf '%s\n' "$added"
    if [ "$accept_known_wrong" != 1 ]; then
        cp "$saved/golden.txt" "$golden"
        cp "$saved/known.txt" "$known"
        echo "nothing written: mend them, or list them with --accept-known-wrong" >&2
        exit 1
    fi
fi
