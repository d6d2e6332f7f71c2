#!/usr/bin/env bash
# Builds program A (tervik) with its data, and nothing else (the tests and
# benchmarks are built by scripts/test.sh), and starts it. Arguments are passed to the
# program: a template file opens it. The first run copies the sample library into
# the user's templates folder ("~/Documents/ТЕРВИК Документы/Шаблоны/Примерная
# библиотека"): open the samples there; the installation's own copy in the build
# tree opens read-only.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# The program, the installation data folder it reads (databases, templates,
# dictionaries, the dictionary of word forms) and the Word converter its
# template library starts.
bash "$here/scripts/build.sh" tervik tervik_data quorvex
build="${TERVIK_BUILD_DIR:-$here/build}"
# The programs refuse to run without a Russian locale.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# The page engine refuses its sandbox to the root user.
sandbox=""
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
  sandbox=" QTWEBENGINE_DISABLE_SANDBOX=1"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-a.sh: no display (DISPLAY is not set); to try the program without one:" >&2
  printf '  LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8%s xvfb-run -a -s %q %q' "$sandbox" '-screen 0 1280x900x24' "$build/bin/tervik" >&2
  [ $# -eq 0 ] || printf ' %q' "$@" >&2
  echo >&2
  exit 1
fi
exec "$build/bin/tervik" "$@"
