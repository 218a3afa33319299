#!/usr/bin/env bash
# Installs every Debian 12 package that building, testing and running the project needs.
# Idempotent and non-interactive; run as root (or through sudo).
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config git
  # Qt 6.4: widgets, printing, SQL drivers, D-Bus, charts, multimedia, linguist tools
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
  qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev qt6-serialport-dev libqt6serialport6
  libqt6sql6-sqlite libqt6sql6-psql libqt6dbus6
  # storage, formats, devices, maths
  libsimpleini-dev libicu-dev zlib1g-dev libzip-dev libxlsxwriter-dev libusb-1.0-0-dev
  libfftw3-dev libsqlite3-dev libpq-dev
  # tests and benchmarks; clang and its libFuzzer (only recommended by clang) for scripts/fuzz.sh
  libgtest-dev libgmock-dev googletest libbenchmark-dev poppler-utils clang libclang-rt-14-dev
  postgresql
  # fonts metric-compatible with the practice's documents; a display server for headless runs
  fonts-liberation2 fonts-crosextra-carlito xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
