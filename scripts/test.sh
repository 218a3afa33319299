#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the PostgreSQL ones against
# a real server started here.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOLEVA_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

SOLEVA_TEST_PGHOST=$("$root/scripts/start-postgres.sh" | tail -n 1)
export SOLEVA_TEST_PGHOST
export SOLEVA_TEST_REQUIRE_PG=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
