# The set-up every end-to-end test shares; each test sources it with its own arguments:
#   source "$(dirname "$0")/common.sh"   (the test's arguments: <tolvanrix-binary> <source-dir>)
# It gives: bin, src, drive (the window-step driver built beside the program), a fresh
# TOLVANRIX_ROOT in root (removed at exit unless KEEP is set) with an empty work folder root/w,
# no display, and check with the failure count in fail. Not a test of its own.
set -uo pipefail
bin=$1
src=${2:-}
drive=$(dirname "$bin")/tolvanrix-drive
root=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$root"' EXIT
export TOLVANRIX_ROOT=$root
# Running instances are found per user; a private registry keeps other runs on the machine (other
# tests, other builds) from making a window start here a second task.
export XDG_RUNTIME_DIR=$root/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
fail=0
check() {  # check <description> <condition...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
mkdir -p "$root/w"
# run_steps <name> [program arguments...]: the driver runs the steps in root/w/<name>.steps, its
# output going to root/w/<name>.out (then named by out) and its errors to root/w/<name>.err; rc
# is its exit code.
run_steps() {
  local name=$1
  shift
  out=$root/w/$name.out
  "$drive" "$root/w/$name.steps" "$@" > "$out" 2> "$root/w/$name.err"
  rc=$?
}
has() { grep -qxF "$1" "$out"; }  # has <line>: the last run's output holds the line whole
# finish: a failed test shows the last run's output and errors, so that a CI log says why.
finish() {
  if [ $fail != 0 ]; then cat "$out" "${out%.out}.err"; fi
  exit $fail
}
