#!/usr/bin/env bash
# Builds the fuzz targets (tests/fuzz) with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz/ (the engine libraries they
# need, nothing else) and runs each for a bounded time from its seeds, as many
# at a time as there are processors.
# Fails on any crash, sanitizer report or leak, an input slower than
# TERVIK_FUZZ_TIMEOUT seconds (default 3: the inputs take well under 0.2 s),
# or a run above 2 GB. An input that timed out is run again alone once the
# other targets are done: twelve instrumented targets side by side on a busy
# machine see stalls of over a second, and only an input that is slow by
# itself is a finding. What a failing target found is kept in
# build-fuzz/artifacts/ and printed as base64; rerun one input with
#   build-fuzz/fuzz/fuzz_<name> <file>
# CMAKE_BUILD_PARALLEL_LEVEL, when set, is the number of processors used (the
# build's jobs and the targets run side by side), as in scripts/build.sh.
# Usage: scripts/fuzz.sh [seconds per target] [target names...]
# Without seconds (or with TERVIK_FUZZ_SECONDS unset or "auto") every target
# gets an equal share of a wall-time budget of TERVIK_FUZZ_BUDGET seconds
# (default 180) over the processors' parallel runs, at most 60 and at least 15
# seconds a target: 8 processors run the 12 targets for 60 s each in two
# rounds, 2 processors for 30 s each in six rounds.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-${TERVIK_FUZZ_SECONDS:-auto}}"
shift || true
targets=("$@")
all_targets=(adf compose library shellfile styles userdic docx buildjson answers expand phrase wordforms)
if [ "${#targets[@]}" -eq 0 ]; then targets=("${all_targets[@]}"); fi
jobs_max="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if [ "$seconds" = auto ]; then
  budget="${TERVIK_FUZZ_BUDGET:-180}"
  rounds=$(( (${#targets[@]} + jobs_max - 1) / jobs_max ))
  seconds=$(( budget / rounds ))
  if [ "$seconds" -gt 60 ]; then seconds=60; fi
  if [ "$seconds" -lt 15 ]; then seconds=15; fi
fi

fuzzbuild="${TERVIK_FUZZ_BUILD_DIR:-$here/build-fuzz}"
# The main build's data folder (built by scripts/build.sh) serves the expander
# the service databases that the program has; without it company fields stay empty.
mainbuild="${TERVIK_BUILD_DIR:-$here/build}"
export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=true
if [ ! -f "$fuzzbuild/build.ninja" ]; then
  # Light optimisation and line tables only: the build stays cheap, reports
  # still name files and lines.
  CC=clang CXX=clang++ cmake -S "$here" -B "$fuzzbuild" -G Ninja -DTERVIK_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only"
fi
cmake --build "$fuzzbuild" --target tervik_fuzz --parallel "$jobs_max"

# Everything a run writes (its corpus, crash files, the targets' own home) is
# in a temporary folder; the seeds are only read.
work="$(mktemp -d -t tervik-fuzz-XXXXXX)"
trap 'rm -rf "$work"' EXIT
seeds="$work/seeds"
for t in "${all_targets[@]}"; do mkdir -p "$seeds/$t"; done
mkdir -p "$work/artifacts"
share="$mainbuild/share/tervik"
# Copies what matches into a seed folder; a pattern that matches nothing (the
# main build not made yet) adds nothing.
seed() {
  local dest="$seeds/$1" f
  shift
  for f in "$@"; do
    if [ -f "$f" ]; then cp "$f" "$dest/$(basename "$(dirname "$f")")-$(basename "$f")"; fi
  done
}
shopt -s nullglob globstar
# The shipped templates sit in the library's folders, each in its own.
seed adf "$here"/tests/data/archive/*.adf "$here"/tests/data/archive/*.lst "$share"/templates/**/*.adf
# The small templates only: a whole contract takes the instrumented composer
# about a second a page.
seed compose "$here"/tests/data/archive/*.adf "$share"/archives/*.adf "$share"/private/Пустой\ шаблон.adf
seed library "$here"/tests/fuzz/seeds/library/* "$share"/**/*.ltr
seed shellfile "$here"/tests/fuzz/seeds/shellfile/* "$here"/tests/data/archive/*.lst "$share"/data/*.lst "$share"/data/*.dsc
seed styles "$here"/tests/fuzz/seeds/styles/* "$share"/data/*.dat
seed userdic "$here"/tests/fuzz/seeds/userdic/*
seed docx "$here"/tests/fuzz/seeds/docx/*
# The small JSON files only: a whole template's JSON is slow to fuzz.
seed buildjson "$here"/tests/data/json/*.json "$here"/resources/install/data/*.json "$here"/resources/install/**/*.ltr.json
seed answers "$here"/tests/fuzz/seeds/answers/*
seed expand "$here"/tests/fuzz/seeds/expand/* "$here"/tests/data/json/*.json
seed phrase "$here"/tests/fuzz/seeds/phrase/*
seed wordforms "$here"/tests/fuzz/seeds/wordforms/*
shopt -u nullglob globstar
# Whole ".docx" files made of the part seeds, so that the zip reading is fed too.
python3 - "$here/tests/fuzz/seeds/docx" "$seeds/docx" <<'PY'
import os, sys, zipfile
src, dest = sys.argv[1], sys.argv[2]
for name in sorted(os.listdir(src)):
    parts = (open(os.path.join(src, name), encoding="utf-8").read().split("\n--8<--\n") + ["", ""])[:3]
    with zipfile.ZipFile(os.path.join(dest, name + ".docx"), "w", zipfile.ZIP_DEFLATED) as z:
        for part, text in zip(("document", "styles", "numbering"), parts):
            if text:
                z.writestr("word/%s.xml" % part, text)
PY
if [ -d "$mainbuild/share/tervik/data" ]; then
  export TERVIK_DATA_DIR="$mainbuild/share/tervik"
fi
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The targets whose inputs grow past their largest seed from the start: the
# engine otherwise raises its length limit from the largest seed by a few bytes
# at a time, and these readers never see a longer input than their seeds (a
# library, a .docx or an answers file of a few kilobytes at most in a run; a
# template of the library, 20 kB, and a field text in a run of two minutes).
grow_targets=" userdic shellfile styles compose docx library answers phrase adf expand "
# The longest input of a target (a phrase is the value of a field: a
# kilobyte at most).
max_len_of() {
  case "$1" in
    phrase|wordforms) echo 1024 ;;
    *) echo 65536 ;;
  esac
}

# One target's run; its verdict is the file "$work/<name>.failed" or ".passed".
run_one() {
  local t="$1" extra=()
  if [ -f "$here/tests/fuzz/$t.dict" ]; then extra+=("-dict=$here/tests/fuzz/$t.dict"); fi
  if [[ "$grow_targets" == *" $t "* ]]; then extra+=("-len_control=0"); fi
  mkdir -p "$work/corpus/$t" "$work/tmp"
  # The targets' homes go in the work folder, and with it also after a crash.
  if (cd "$work" && TMPDIR="$work/tmp" "$fuzzbuild/fuzz/fuzz_$t" "$work/corpus/$t" "$seeds/$t" \
        -max_total_time="$seconds" -timeout="${TERVIK_FUZZ_TIMEOUT:-3}" -rss_limit_mb=2048 -max_len="$(max_len_of "$t")" \
        -artifact_prefix="$work/artifacts/$t-" -print_final_stats=1 "${extra[@]}" \
        >"$work/$t.log" 2>&1); then
    touch "$work/$t.passed"
  else
    touch "$work/$t.failed"
  fi
}

# As many targets at a time as there are processors.
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  echo "fuzz: $t for ${seconds} s"
  run_one "$t" &
done
wait

# A target that failed on a timeout alone: its input is run again by
# itself, with the same limit. Within it, the failure was a stall of the
# loaded machine, said and not counted; past it again, it is a finding.
for t in "${targets[@]}"; do
  [ -e "$work/$t.failed" ] || continue
  grep -q "ERROR: libFuzzer: timeout" "$work/$t.log" || continue
  grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|ERROR: libFuzzer: (deadly|out-of-memory)" "$work/$t.log" && continue
  for input in "$work"/artifacts/"$t"-timeout-*; do
    [ -e "$input" ] || continue
    start=$(date +%s%N)
    if (cd "$work" && TMPDIR="$work/tmp" "$fuzzbuild/fuzz/fuzz_$t" -timeout="${TERVIK_FUZZ_TIMEOUT:-3}" \
          -rss_limit_mb=2048 "$input" >"$work/$t.again.log" 2>&1); then
      echo "fuzz: $t: an input stalled past the limit in the run and took $(( ($(date +%s%N) - start) / 1000000 )) ms alone: a stall of the machine, not a finding"
      rm -f "$work/$t.failed" "$input"
      touch "$work/$t.passed"
    else
      echo "fuzz: $t: the input that timed out is slow alone too"
      cat "$work/$t.again.log" >>"$work/$t.log"
    fi
  done
done

failed=()
for t in "${targets[@]}"; do
  if [ -e "$work/$t.passed" ]; then
    echo "fuzz: $t passed: $(grep -E '^stat::number_of_executed_units' "$work/$t.log" | awk '{print $2}') inputs"
    continue
  fi
  failed+=("$t")
  echo "fuzz: $t FAILED; the end of its log:"
  tail -n 80 "$work/$t.log"
  mkdir -p "$fuzzbuild/artifacts"
  for f in "$work"/artifacts/"$t"-*; do
    [ -e "$f" ] || continue
    cp "$f" "$fuzzbuild/artifacts/"
    echo "fuzz: input $(basename "$f") ($(stat -c %s "$f") bytes), base64:"
    head -c 4096 "$f" | base64
  done
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs kept in $fuzzbuild/artifacts/)" >&2
  exit 1
fi
echo "fuzz: no findings"
