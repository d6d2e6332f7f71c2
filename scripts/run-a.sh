#!/usr/bin/env bash
# Builds everything and starts program A (tervik). Arguments are passed to the
# program: a template file opens it ("build/share/tervik/templates" holds a sample).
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
  echo "run-a.sh: no display (DISPLAY is not set); to try the program without one:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x900x24' $build/bin/tervik" >&2
  exit 1
fi
exec "$build/bin/tervik" "$@"
