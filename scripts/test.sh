#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, the PostgreSQL ones against
# a real server started here.
#   --sanitize       the engine, its tools and their tests in a build of their own with
#                    AddressSanitizer and UndefinedBehaviorSanitizer (build-sanitize); the first
#                    fault fails the run. CI runs this one: it is where outside bytes are parsed.
#   --sanitize-all   the same with the program and its tests too: a build twice as long, run by
#                    hand before a release.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOLEVA_BUILD_DIR:-$root/build}
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
--sanitize | --sanitize-all)
  build=${SOLEVA_SANITIZE_BUILD_DIR:-$root/build-sanitize}
  flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  # -O1 and line tables only: a shorter build than -O2 -g, the stacks still readable.
  optimise="-O1 -g1 -DNDEBUG"
  program=$([ "$1" = --sanitize-all ] && echo ON || echo OFF)
  configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$flags" "-DCMAKE_CXX_FLAGS=$flags"
             "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$optimise" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$optimise"
             -DSOLEVA_BUILD_BENCHMARKS=OFF -DSOLEVA_BUILD_PROGRAM=$program)
  # Qt keeps its process-wide objects until exit by design: leaks are not what this run is for.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ;;
esac

# Clones of the repository share the compiler cache: paths are taken relative to the checkout.
export CCACHE_BASEDIR=$root

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "${configure[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"

SOLEVA_TEST_PGHOST=$("$root/scripts/start-postgres.sh" | tail -n 1)
export SOLEVA_TEST_PGHOST
export SOLEVA_TEST_REQUIRE_PG=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
