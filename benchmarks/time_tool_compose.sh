#!/usr/bin/env bash
# Times `tervik-tool compose` as a whole process: the fixed cost (a template of
# one clause) and the cost of a field (the 1,000-clause template of 10,000
# fields less the one-clause run, over 9,990 fields). Medians of RUNS runs of
# each, taken in turn so that both see the same load.
#
# usage: benchmarks/time_tool_compose.sh [BUILD_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
runs="${2:-30}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
folder="$(mktemp -d -t tervik-compose-timing.XXXXXX)" # under TMPDIR, else /tmp
trap 'rm -rf "$folder"' EXIT
"$build/benchmarks/bench_compose" --make-template "$folder/t1.adf" 1
"$build/benchmarks/bench_compose" --make-template "$folder/t1000.adf" 1000
# One run of each first: the data folders are prepared once.
for t in t1 t1000; do "$build/tools/tervik-tool" compose "$folder/$t.adf" > /dev/null; done
for ((i = 0; i < runs; i++)); do
  for t in t1 t1000; do
    start=$(date +%s%N)
    "$build/tools/tervik-tool" compose "$folder/$t.adf" > /dev/null
    echo "$t $(( ($(date +%s%N) - start) / 1000 ))" >> "$folder/times"
  done
done
python3 - "$folder/times" <<'PY'
import statistics, sys
times = {}
for line in open(sys.argv[1]):
    name, micros = line.split()
    times.setdefault(name, []).append(int(micros))
t1, t1000 = statistics.median(times["t1"]), statistics.median(times["t1000"])
print(f"compose, 1 clause: {t1 / 1000:.1f} ms (the fixed cost); 1,000 clauses: {t1000 / 1000:.1f} ms")
print(f"a field: {(t1000 - t1) / 9990:.2f} µs (medians of {len(times['t1'])} runs, wall time)")
PY
