#!/usr/bin/env bash
# Every benchmark once, at a small size where it has one, so that none rots unbuilt or unrun (CI):
# the Google Benchmark programs one iteration of each case, the other programs once as they are,
# the scripts with BENCH_SMOKE=1 (their small size, one run each, their count checks). Fails on
# a crash, a failed run or a wrong count, never on a time. Prints each one's seconds.
#   bench/smoke.sh [build-folder]
set -uo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
here=$(cd "$(dirname "$0")" && pwd)
export BENCH_SMOKE=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs write their settings and work files under their own root, not the user's.
export TOLVANRIX_ROOT=$work/root
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
failed=()
one() {  # name, command...
  local name=$1 t0=$SECONDS
  shift
  if (cd "$work" && timeout 900 "$@") > "$work/out" 2>&1; then
    echo "ok   $name ($((SECONDS - t0)) s)"
  else
    echo "FAIL $name ($((SECONDS - t0)) s):"
    tail -20 "$work/out"
    failed+=("$name")
  fi
}
# The programs that the scripts run (they take arguments) are run by their scripts.
by_script=" deck_read frd_load listing_load read_unv_vtk help_open param_sweep priority_latency "
for src in "$here"/*.cpp; do
  name=$(basename "$src" .cpp)
  bin=$build/bench_$name
  if [ ! -x "$bin" ]; then
    echo "FAIL $name: $bin was not built"
    failed+=("$name")
    continue
  fi
  case "$by_script" in *" $name "*) continue ;; esac
  if grep -q BENCHMARK_MAIN "$src"; then
    one "$name" "$bin" --benchmark_min_time=0.000001
  else
    one "$name" "$bin"
  fi
done
for script in "$here"/*.sh; do
  name=$(basename "$script" .sh)
  case "$name" in smoke|cmdline_timing|gmsh_block|frd_block) continue ;; esac
  if grep -q 'tolvanrix}$\|build/tolvanrix}' "$script"; then
    one "$name.sh" bash "$script" "$build/tolvanrix"
  else
    one "$name.sh" bash "$script" "$build"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "benchmarks that failed: ${failed[*]}"
  exit 1
fi
echo "every benchmark ran"
