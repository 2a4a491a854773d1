#!/usr/bin/env bash
# The test command: installs what is missing, builds everything and runs every test.
#   scripts/test.sh              release build (RelWithDebInfo) in build/
#   scripts/test.sh --sanitize   the CI build in build-san/: address and undefined-behaviour
#                                sanitizers, the fuzz harnesses built from the same objects
set -euo pipefail
cd "$(dirname "$0")/.."

mode=release
case "${1:-}" in
  "") ;;
  --sanitize) mode=sanitize ;;
  *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
esac

bash scripts/deps.sh
source scripts/ccache_env.sh

jobs=${TOLVA_JOBS:-$(nproc)}
# The window display tests run one lane for every four cores (at least one).
lanes=$(( jobs / 4 > 1 ? jobs / 4 : 1 ))
if [ "$mode" = sanitize ]; then
  build=build-san
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize -DTOLVA_SANITIZE=ON -DTOLVA_BENCH=OFF -DTOLVA_DISPLAY_LANES="$lanes" >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVA_DISPLAY_LANES="$lanes" >/dev/null
fi
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"
