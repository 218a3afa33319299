#!/usr/bin/env bash
# Runs one fuzz target under libFuzzer (clang, with the address and undefined-behaviour
# sanitizers) for SECONDS:   scripts/fuzz.sh blob_fuzz 600
# Targets: blob_fuzz ini_fuzz usb_frame_fuzz walkway_fuzz serial_fuzz (tests/fuzz).
# The run starts from the target's corpus in tests/fuzz/corpus and leaves what it adds in the
# build folder; a crash is written to build-fuzz/findings/TARGET. Mend it, then copy the input
# into the corpus, where the test suite replays it from then on.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: scripts/fuzz.sh TARGET SECONDS}
seconds=${2:?usage: scripts/fuzz.sh TARGET SECONDS}
build=${SOLEVA_FUZZ_BUILD_DIR:-$root/build-fuzz}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSOLEVA_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "$target"

work=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$work" "$findings"
exec "$build/bin/$target" -max_total_time="$seconds" -artifact_prefix="$findings/" -print_final_stats=1 \
  "$work" "$root/tests/fuzz/corpus/$target"
