#!/usr/bin/env bash
# Builds everything and starts program B (tervikdoc). Arguments are passed to the
# program: a template file opens it (handed to program B when it runs already).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/build.sh"
build="${TERVIK_BUILD_DIR:-$here/build}"
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
# The page engine refuses its sandbox to the root user.
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-b.sh: no display (DISPLAY is not set); to try the program without one:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x900x24' $build/bin/tervikdoc" >&2
  exit 1
fi
exec "$build/bin/tervikdoc" "$@"
