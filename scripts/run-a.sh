#!/usr/bin/env bash
# Builds everything and starts program A. Arguments are passed to the program.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/build.sh"
build="${TERVIK_BUILD_DIR:-$here/build}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
if [ -x "$build/programa/tervik" ]; then
  exec "$build/programa/tervik" "$@"
fi
echo "Program A is not built yet. What it would start on:"
"$build/tools/tervik-tool" --help 2>&1 || true
echo "Data paths:"
"$build/tools/tervik-tool" paths --program a 2>/dev/null || echo "  (the data folders are not built yet)"
