#!/usr/bin/env bash
# Installs what the build, the programs and the tests need on Debian 12.
#   scripts/setup.sh build   what the build and the programs need (the run scripts
#                            and scripts/build.sh ask for this)
#   scripts/setup.sh test    that and what only the tests and the fuzzing need: a
#                            PostgreSQL server, LibreOffice and poppler, clang
#                            (scripts/test.sh asks for this; also the default)
# Safe to run again: it installs only what is missing and generates the locale once.
set -euo pipefail

# The one list of packages, in two parts.
# The build and the programs: the compiler, Qt, the libraries, the fonts, the
# dictionaries, the locale, the print command and the opener; GoogleTest and Google
# Benchmark too, since configuring the tree configures its tests and benchmarks;
# xvfb for running a program without a display (xvfb-run).
BUILD_PACKAGES=(
  cmake ninja-build g++ ccache lld pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-pdf-dev
  libsqlite3-dev
  libicu-dev
  libpq-dev
  libzip-dev
  libhunspell-dev hunspell-ru hunspell-en-us
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-crosextra-carlito fonts-dejavu-core
  xvfb xauth
  locales
  qt6-translations-l10n
  libqpdf-dev
  xdg-utils cups-client
)
# Only the tests and the fuzzing: the PostgreSQL server the database tests start,
# LibreOffice and poppler that read exports and PDFs back, the sqlite3 program,
# the ACL tools, clang with libFuzzer and the sanitizers' run-time.
TEST_PACKAGES=(
  postgresql postgresql-contrib
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  sqlite3
  acl
  clang libclang-rt-14-dev
)

case "${1:-test}" in
  build) PACKAGES=("${BUILD_PACKAGES[@]}") ;;
  test) PACKAGES=("${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "usage: scripts/setup.sh [build|test]" >&2
    exit 2
    ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# One query for all of them: the packages installed.
installed=" $(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null |
  awk '$NF == "installed" && $(NF-1) == "ok" {print $1}' | tr '\n' ' ' || true) "
missing=()
for p in "${PACKAGES[@]}"; do
  if [[ "$installed" != *" $p "* ]]; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The programs refuse to run without a Russian locale.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
  echo "setup: generating ru_RU.UTF-8"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *\(ru_RU.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen ru_RU.UTF-8 >/dev/null || $SUDO localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
fi
