#!/usr/bin/env bash
# scripts/fuzz.sh's verdicts, with a stand-in for a fuzz target (no fuzzing):
# a target that a stall of the machine stopped early (a timeout whose input
# runs fast alone) is fuzzed again for the rest of its time, and passes only
# when that run passes; a finding in the later run fails it; a target that
# stalls every time fails, saying how much of its time was never fuzzed; an
# input that is slow alone too is a finding.
#   fuzz_script_test.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d "${TMPDIR:-/tmp}/tervik-fuzztest.XXXXXX")"
trap "rm -rf \"$work\"" EXIT
fail() { echo "fuzz_script_test: $*" >&2; exit 1; }

# A build folder that holds the target's stand-in: the build step has nothing to do.
fake="$work/build-fuzz"
mkdir -p "$fake/fuzz"
cat >"$fake/CMakeCache.txt" <<EOF
CMAKE_PROJECT_NAME:STATIC=tervik
CMAKE_GENERATOR:INTERNAL=Ninja
CMAKE_MAKE_PROGRAM:FILEPATH=$(command -v ninja)
CMAKE_COMMAND:INTERNAL=$(command -v cmake)
CMAKE_HOME_DIRECTORY:INTERNAL=$here
EOF
printf 'build tervik_fuzz: phony\n' >"$fake/build.ninja"

# The stand-in takes libFuzzer's arguments. Given one input file, it runs it
# alone: at once, or slowly when $FAKE_SLOW_ALONE is set. Otherwise it notes
# the seconds it was given and does the next step of its plan ($FAKE_PLAN, one
# step a line): "stall" (a timeout after a second), "crash" (a sanitizer's
# report) or "ok" (a run to its end).
cat >"$fake/fuzz/fuzz_phrase" <<'EOF'
#!/usr/bin/env bash
time=0 prefix="" input=""
for a in "$@"; do
  case "$a" in
    -max_total_time=*) time="${a#*=}" ;;
    -artifact_prefix=*) prefix="${a#*=}" ;;
    -*) ;;
    *) if [ -f "$a" ]; then input="$a"; fi ;;
  esac
done
if [ -n "$input" ]; then
  if [ -n "${FAKE_SLOW_ALONE:-}" ]; then echo "ERROR: libFuzzer: timeout after 3 seconds"; exit 70; fi
  echo "Executed $input in 91 ms"
  exit 0
fi
echo "$time" >>"$FAKE_PLAN.times"
step="$(head -n 1 "$FAKE_PLAN")"
sed -i 1d "$FAKE_PLAN"
case "$step" in
  stall)
    sleep 1
    echo "ALARM: working on the last Unit for 3 seconds"
    echo "==1== ERROR: libFuzzer: timeout after 3 seconds"
    echo x >"${prefix}timeout-0123"
    exit 70 ;;
  crash)
    echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
    echo y >"${prefix}crash-4567"
    exit 1 ;;
  ok)
    echo "stat::number_of_executed_units: 1000"
    exit 0 ;;
esac
exit 99
EOF
chmod +x "$fake/fuzz/fuzz_phrase"

# Runs the script on the stand-in for 10 seconds with the plan; its output in
# $work/out, its status in $status.
run() { # PLAN...
  printf '%s\n' "$@" >"$work/plan"
  rm -f "$work/plan.times"
  status=0
  env TERVIK_FUZZ_BUILD_DIR="$fake" TERVIK_BUILD_DIR="$work/nobuild" FAKE_PLAN="$work/plan" \
    CMAKE_BUILD_PARALLEL_LEVEL=2 bash "$here/scripts/fuzz.sh" 10 phrase >"$work/out" 2>&1 || status=$?
}
says() { grep -qF -- "$1" "$work/out" || { cat "$work/out" >&2; fail "$2: the output does not say \"$1\""; }; }
times() { tr '\n' ' ' <"$work/plan.times"; }

# A stall, then a run to the end: passed, the second run given the rest.
run stall ok
[ "$status" -eq 0 ] || { cat "$work/out" >&2; fail "stall then ok: status $status"; }
says "a stall of the machine, not a finding" "stall then ok"
says "fuzz: phrase for the remaining" "stall then ok"
says "fuzz: phrase passed: 1000 inputs" "stall then ok"
read -r first second rest <<<"$(times)"
[ "$first" = 10 ] && [ "$second" -ge 7 ] && [ "$second" -le 9 ] && [ -z "$rest" ] ||
  fail "stall then ok: the runs were given $(times)seconds, not 10 and the rest"

# A stall, then a finding: failed.
run stall crash
[ "$status" -eq 1 ] || fail "stall then crash: status $status"
says "fuzz: phrase FAILED" "stall then crash"
says "AddressSanitizer" "stall then crash"

# Stalls every time: failed, with the time never fuzzed.
TERVIK_FUZZ_STALL_RETRIES=1 run stall stall
[ "$status" -eq 1 ] || fail "two stalls: status $status"
says "stalled 2 times; fuzzed" "two stalls"
says "never fuzzed" "two stalls"
says "fuzz: phrase FAILED" "two stalls"
[ "$(wc -l <"$work/plan.times")" -eq 2 ] || fail "two stalls: $(wc -l <"$work/plan.times") runs, not 2"

# An input slow alone too: a finding, not rerun.
FAKE_SLOW_ALONE=1 run stall ok
[ "$status" -eq 1 ] || fail "slow alone: status $status"
says "the input that timed out is slow alone too" "slow alone"
[ "$(wc -l <"$work/plan.times")" -eq 1 ] || fail "slow alone: the target was run again"

echo "fuzz_script_test: passed"
