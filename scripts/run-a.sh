#!/usr/bin/env bash
# Builds program A (tervik) with its data, and nothing else (the tests and
# benchmarks are built by scripts/test.sh), and starts it. Arguments are passed to the
# program: a template file opens it. The first run copies the sample library into
# the user's templates folder ("~/Documents/ТЕРВИК Документы/Шаблоны/Примерная
# библиотека"): open the samples there; the installation's own copy in the build
# tree opens read-only.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# A program needs a display: without one, say so before anything is installed
# or built (a cold build takes many minutes), and how to run it on a virtual
# one (this script under xvfb-run builds and starts it there).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-a.sh: no display (DISPLAY is not set); to build and try the program without one:" >&2
  printf "  xvfb-run -a -s '-screen 0 1280x900x24' %q" "$here/scripts/run-a.sh" >&2
  [ $# -eq 0 ] || printf ' %q' "$@" >&2
  echo >&2
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "  (xvfb-run comes with the packages xvfb and xauth: bash $here/scripts/setup.sh build installs them)" >&2
  fi
  exit 1
fi
# The program, the installation data folder it reads (databases, templates,
# dictionaries, the dictionary of word forms; tervik-tool, which builds the
# databases and templates from their text sources, is built for it) and the
# Word converter its template library starts. Only the packages the build and
# the programs need are installed (scripts/setup.sh build).
bash "$here/scripts/build.sh" tervik tervik_data quorvex
build="${TERVIK_BUILD_DIR:-$here/build}"
# The programs refuse to run without a Russian locale.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# The page engine refuses its sandbox to the root user.
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$build/bin/tervik" "$@"
