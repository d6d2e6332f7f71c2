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
# itself is a finding. A target that a stall stopped early is fuzzed again
# for the rest of its time (TERVIK_FUZZ_STALL_RETRIES times at most, default
# 3); one whose time the stalls kept from being fuzzed fails, saying so. What a failing target found is kept in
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

# clang and its sanitizers' run-time are among the test-only packages.
bash "$here/scripts/setup.sh" test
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
  # Only the targets that run.
  [[ " ${targets[*]} " == *" $1 "* ]] || return 0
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
[[ " ${targets[*]} " != *" docx "* ]] || python3 - "$here/tests/fuzz/seeds/docx" "$seeds/docx" <<'PY'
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
# template of the library, 20 kB, and a field text in a run of two minutes;
# the tool's JSON, whose seeds are the small JSON files, below the size of a
# template's JSON).
grow_targets=" userdic shellfile styles compose docx library answers phrase adf expand buildjson "
# The longest input of a target (a phrase is the value of a field: a
# kilobyte at most).
max_len_of() {
  case "$1" in
    phrase|wordforms) echo 1024 ;;
    *) echo 65536 ;;
  esac
}

# One target's run for SECONDS: its verdict is the file "$work/<name>.failed"
# or ".passed", its log "$work/<name>.log" (a later run's log is added to it),
# and the seconds it ran are added to "$work/<name>.ran".
run_one() {
  local t="$1" time="$2" extra=() start status=0
  if [ -f "$here/tests/fuzz/$t.dict" ]; then extra+=("-dict=$here/tests/fuzz/$t.dict"); fi
  if [[ "$grow_targets" == *" $t "* ]]; then extra+=("-len_control=0"); fi
  mkdir -p "$work/corpus/$t" "$work/tmp"
  rm -f "$work/$t.passed" "$work/$t.failed"
  start=$(date +%s)
  # The targets' homes go in the work folder, and with it also after a crash.
  # The corpus folder keeps what earlier runs of the target found.
  (cd "$work" && TMPDIR="$work/tmp" "$fuzzbuild/fuzz/fuzz_$t" "$work/corpus/$t" "$seeds/$t" \
      -max_total_time="$time" -timeout="${TERVIK_FUZZ_TIMEOUT:-3}" -rss_limit_mb=2048 -max_len="$(max_len_of "$t")" \
      -artifact_prefix="$work/artifacts/$t-" -print_final_stats=1 "${extra[@]}" \
      >"$work/$t.run.log" 2>&1) || status=$?
  echo $(( $(cat "$work/$t.ran" 2>/dev/null || echo 0) + $(date +%s) - start )) >"$work/$t.ran"
  cat "$work/$t.run.log" >>"$work/$t.log"
  if [ "$status" -eq 0 ]; then touch "$work/$t.passed"; else touch "$work/$t.failed"; fi
}

# Whether a failed run of the target stopped on a timeout alone whose input
# runs within the limit by itself: a stall of the loaded machine (twelve
# instrumented targets side by side see stalls of over a second), not a
# finding. Says what it found; an input that is slow alone too is a finding.
stalled() {
  local t="$1" input start any=1
  grep -q "ERROR: libFuzzer: timeout" "$work/$t.run.log" || return 1
  grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)|runtime error:|ERROR: libFuzzer: (deadly|out-of-memory)" "$work/$t.run.log" && return 1
  for input in "$work"/artifacts/"$t"-timeout-*; do
    [ -e "$input" ] || continue
    start=$(date +%s%N)
    if (cd "$work" && TMPDIR="$work/tmp" "$fuzzbuild/fuzz/fuzz_$t" -timeout="${TERVIK_FUZZ_TIMEOUT:-3}" \
          -rss_limit_mb=2048 "$input" >"$work/$t.again.log" 2>&1); then
      echo "fuzz: $t: an input stalled past the limit after $(cat "$work/$t.ran") s of fuzzing and took $(( ($(date +%s%N) - start) / 1000000 )) ms alone: a stall of the machine, not a finding"
      rm -f "$input"
      any=0
    else
      echo "fuzz: $t: the input that timed out is slow alone too"
      cat "$work/$t.again.log" >>"$work/$t.log"
      return 1
    fi
  done
  return "$any"
}

# As many targets at a time as there are processors.
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  echo "fuzz: $t for ${seconds} s"
  run_one "$t" "$seconds" &
done
wait

# A target stopped early by a stall is fuzzed again for the rest of its
# time, from the corpus it grew, up to TERVIK_FUZZ_STALL_RETRIES times
# (default 3); a finding in a later run fails it as in the first. A target
# that the machine stalls every time, with time left that was never fuzzed,
# fails too, saying how much of its time it was fuzzed: it did not pass.
retries="${TERVIK_FUZZ_STALL_RETRIES:-3}"
for t in "${targets[@]}"; do rm -f "$work/$t.short"; done
for round in $(seq 1 "$retries") last; do
  again=()
  for t in "${targets[@]}"; do
    [ -e "$work/$t.failed" ] && [ ! -e "$work/$t.short" ] || continue
    stalled "$t" || continue
    left=$(( seconds - $(cat "$work/$t.ran") ))
    if [ "$left" -le 0 ]; then
      rm -f "$work/$t.failed"
      touch "$work/$t.passed"
    elif [ "$round" = last ]; then
      echo "fuzz: $t: stalled $(( retries + 1 )) times; fuzzed $(cat "$work/$t.ran") s of $seconds, $left s never fuzzed" | tee -a "$work/$t.log"
      touch "$work/$t.short"
    else
      again+=("$t")
    fi
  done
  [ "${#again[@]}" -gt 0 ] || break
  for t in "${again[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
    left=$(( seconds - $(cat "$work/$t.ran") ))
    echo "fuzz: $t for the remaining ${left} s of its ${seconds} s"
    run_one "$t" "$left" &
  done
  wait
done

failed=()
for t in "${targets[@]}"; do
  if [ -e "$work/$t.passed" ]; then
    echo "fuzz: $t passed: $(grep -E '^stat::number_of_executed_units' "$work/$t.log" | awk '{s += $2} END {print s + 0}') inputs in $(cat "$work/$t.ran") s"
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
