#!/usr/bin/env bash
# Installs everything the build, the programs and the tests need on Debian 12.
# Safe to run again: it installs only what is missing and generates the locale once.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-webengine-dev qt6-webengine-dev-tools qt6-webchannel-dev qt6-pdf-dev
  libsqlite3-dev sqlite3
  libicu-dev
  libpq-dev postgresql postgresql-contrib
  libzip-dev
  libhunspell-dev hunspell-ru hunspell-en-us
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-crosextra-carlito fonts-dejavu-core
  xvfb xauth
  locales
  qt6-translations-l10n
  clang libclang-rt-14-dev
  libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils
  libqpdf-dev
  xdg-utils cups-client
  acl
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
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
