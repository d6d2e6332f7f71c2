#!/usr/bin/env bash
# `cmake --install` into an empty prefix gives a tree that runs by itself:
# the four programs in bin/ beside their data in share/tervik, the tool's
# commands (its own and those it hands to tervik-tool-ui) reading the
# installed data, and both programs starting in a new user's home and
# setting up the user's folders from it. Nothing of the build tree is named
# to the installed programs.
#   install_tree_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/tervik-install.XXXXXX")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -- "-$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install_tree_test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for program in tervik tervikdoc tervik-tool tervik-tool-ui; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
[ -x "$prefix/share/tervik/quorvex.exe" ] || fail "share/tervik/quorvex.exe is not installed"
[ -f "$prefix/share/tervik/word_forms.dat" ] || fail "share/tervik/word_forms.dat is not installed"
locks="$(find "$prefix" -name '*.lock*')"
[ -z "$locks" ] || fail "lock files installed with the data: $locks"

# A new user's home, and no hint of the build tree.
unset TERVIK_DATA_DIR TERVIK_BUILD_DIR TERVIK_TEST_DATA
run_as_new_user() { # HOME_NAME COMMAND...
  local home="$work/$1"; shift
  mkdir -p "$home/run"; chmod 700 "$home/run"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$home/run" "$@"
}

out="$(run_as_new_user tool "$prefix/bin/tervik-tool" decline --case 2 "генеральный директор")"
[ "$out" = "генерального директора" ] || fail "decline from the installed tree gave «$out»"
run_as_new_user tool "$prefix/bin/tervik-tool" compose \
  "$prefix/share/tervik/templates/Примерная библиотека/Доверенность.adf" >"$work/page.html" \
  || fail "compose of the installed sample failed"
grep -q "ДОВЕРЕННОСТЬ" "$work/page.html" || fail "the installed sample composed without its title"
# spell is carried out by tervik-tool-ui beside tervik-tool, with the installed word lists.
out="$(printf "договор\nпревет\n" | run_as_new_user tool "$prefix/bin/tervik-tool" spell)" || fail "spell failed"
case "$out" in превет*) ;; *) fail "spell from the installed tree gave «$out»" ;; esac

# Each program starts in a new home and copies the sample library there from
# the installed data; it is still running once that is done.
for program in tervik tervikdoc; do
  home="$work/home-$program"
  library="$home/Documents/ТЕРВИК Документы/Шаблоны/Примерная библиотека/Примерная библиотека.ltr"
  # In a process group of its own, so that its helper processes end with it.
  mkdir -p "$home/run"; chmod 700 "$home/run"
  env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_RUNTIME_DIR="$home/run" \
    setsid "$prefix/bin/$program" >"$work/$program.log" 2>&1 &
  pid=$!; pids+=("$pid")
  for _ in $(seq 1200); do
    [ -s "$library" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/$program.log" >&2; fail "$program ended at start"; }
    sleep 0.1
  done
  [ -s "$library" ] || { cat "$work/$program.log" >&2; fail "$program did not set up the user's templates"; }
  kill -0 "$pid" 2>/dev/null || { cat "$work/$program.log" >&2; fail "$program ended after start"; }
  kill -- "-$pid"; wait "$pid" 2>/dev/null || true
  while pgrep -g "$pid" >/dev/null; do sleep 0.1; done
done
echo "install_tree_test: the installed tree runs"
