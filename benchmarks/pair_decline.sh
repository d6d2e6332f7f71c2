#!/usr/bin/env bash
# The declension's costs of this build paired with another build's: a process
# that declines one phrase (bench_process: CPU time and largest resident set of
# `tervik-tool decline`, both tools in one random interleaving) and the phrase
# benchmark (BM_DeclinePhrase of bench_decline, the two builds' programs run in
# turn RUNS times so that both see the same load). Medians.
#
# usage: benchmarks/pair_decline.sh OTHER_BUILD_DIR [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
other="${1:?usage: pair_decline.sh OTHER_BUILD_DIR [BUILD_DIR] [RUNS]}"
build="${2:-$here/build}"
runs="${3:-5}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
echo "== a process that declines one phrase"
"$build/benchmarks/bench_process" --tool="$other/tools/tervik-tool" --tool="$build/tools/tervik-tool" \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true 2>/dev/null | grep -E '_median'
echo "== BM_DeclinePhrase, CPU ms per 100,000 phrases"
times="$(mktemp -t tervik-pair-decline.XXXXXX)" # under TMPDIR, else /tmp
trap 'rm -f "$times"' EXIT
for ((i = 0; i < runs; i++)); do
  for b in "$other" "$build"; do
    cpu=$("$b/benchmarks/bench_decline" --benchmark_filter='^BM_DeclinePhrase$' --benchmark_min_time=2 2>/dev/null \
        | awk '$1 == "BM_DeclinePhrase" { print $4 }')
    echo "$b $cpu" >> "$times"
  done
done
python3 - "$times" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    build, cpu = line.rsplit(None, 1)
    times.setdefault(build, []).append(float(cpu))
for build, values in times.items():
    print(f"{build}: {statistics.median(values):.0f} ms (median of {len(values)}: {', '.join(f'{v:.0f}' for v in values)})")
PY
