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

bash scripts/deps.sh build
# What only the tests run (solvers, X server, ...) installs while the build runs: on a fresh
# machine the installs took two minutes, most of it the solvers' packages.
run_deps_log=$(mktemp)
trap 'rm -f "$run_deps_log"' EXIT
bash scripts/deps.sh run >"$run_deps_log" 2>&1 &
run_deps=$!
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
if ! wait "$run_deps"; then
  cat "$run_deps_log" >&2
  echo "ERROR: the packages the tests run could not be installed (scripts/deps.sh run)" >&2
  exit 1
fi
cat "$run_deps_log"
# A test that hangs fails after ten minutes instead of holding the run to its end.
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
