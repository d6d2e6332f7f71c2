#!/usr/bin/env bash
# Times `tervik-tool register page` and `tervik-tool binder-table` as whole
# processes (wall time and peak memory) over generated registers and binders.
#
# usage: benchmarks/time_tool_pages.sh [BUILD_DIR] [FOLDER] [COUNT...]
# The registers and binders are written once into FOLDER (default a folder
# under TMPDIR, else /tmp) by the page benchmarks' generators; COUNT defaults to 10000 100000.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
folder="${2:-${TMPDIR:-/tmp}/tervik-page-timing}"
shift $(( $# < 2 ? $# : 2 ))
counts=("$@")
[ "${#counts[@]}" -gt 0 ] || counts=(10000 100000)
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 QT_QPA_PLATFORM=offscreen
tool="$build/tools/tervik-tool"
mkdir -p "$folder"
for n in "${counts[@]}"; do
  [ -f "$folder/registry$n.mdb" ] || "$build/benchmarks/bench_registerpage" --make-register "$folder/registry$n.mdb" "$n"
  [ -f "$folder/binder$n/archives.mdb" ] || { mkdir -p "$folder/binder$n" &&
    "$build/benchmarks/bench_binderpage" --make-binder "$folder/binder$n" "$n"; }
  for run in 1 2 3; do
    /usr/bin/time -f "register page, $n records: %e s, %M KB" \
      "$tool" register --db "$folder/registry$n.mdb" page --from 01.01.2024 --to 31.12.2025 --supplements yes \
      > "$folder/page$n.html"
    /usr/bin/time -f "binder-table, $n records: %e s, %M KB" \
      "$tool" binder-table "$folder/binder$n/Договоры.adf" --db "$folder/binder$n/archives.mdb" \
      > "$folder/binder$n.html"
  done
  echo "page: $(stat -c %s "$folder/page$n.html") bytes; binder table: $(stat -c %s "$folder/binder$n.html") bytes"
done
