#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on a demonstration home folder
# (default ~/soleva-demo, or SOLEVA_HOME): SQLite database, simulated plate.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOLEVA_BUILD_DIR:-$root/build}
home=${SOLEVA_HOME:-$HOME/soleva-demo}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target soleva standins

mkdir -p "$home"
for file in "$root"/resources/defaults/*.INI; do
  [ -e "$home/$(basename "$file")" ] || cp "$file" "$home/"
done
# The stand-in vendor plate libraries, for a KARVEL.INI switched to the mat or the interface box.
mkdir -p "$home/plugins"
cp "$build"/plugins/lib*.so "$home/plugins/"
# A new demonstration database gets the ADMIN password "demo" (see README).
if [ ! -e "$home/DATA/kvbase.sqlite" ]; then
  echo demo | QT_QPA_PLATFORM=offscreen "$build/bin/soleva" --home "$home" --admin-password
fi
exec "$build/bin/soleva" --home "$home" "$@"
