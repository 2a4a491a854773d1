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
# The tests' Python helpers read pictures with tests/e2e/pictures.py ("from pictures import ppm").
export PYTHONPATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}"
# write_cube FILE [LINE...]: a script that builds one unit hexahedron, selects it and draws it,
# the lines given (view settings such as "draw,scale,200") before its drawing.
write_cube() {
  local file=$1
  shift
  printf '%s\r\n' "node,1,0,0,0" "node,2,1,0,0" "node,3,1,1,0" "node,4,0,1,0" \
    "node,5,0,0,1" "node,6,1,0,1" "node,7,1,1,1" "node,8,0,1,1" \
    "elem,1,2,3,4,5,6,7,8" "elemsel,all" "$@" "draw,3" "end" > "$file"
}
# write_join_wall FILE: the heat-exchanger edition's wall of 25 nodes and 16 body shells with its
# fin thickness, then the import-panel command (CP932).
write_join_wall() {
  {
    # The exchanger scripts carry their fin thickness, which the design value panel reads.
    printf 'rea,3\r\n変数,fint,0.12\r\n'
    local c r y a b
    for c in 0 1 2 3 4; do
      r=0
      for y in 0 5 10 15 25; do printf 'node,%d,%d,%d,0\r\n' $((300 * c + r + 1)) $((10 * c)) $y; r=$((r + 1)); done
    done
    for c in 0 1 2 3; do
      for r in 0 1 2 3; do
        a=$((300 * c + r + 1)); b=$((300 * (c + 1) + r + 1))
        printf 'elem,%d,%d,%d,%d\r\n' $a $b $((b + 1)) $((a + 1))
      done
    done
    printf '取込パネル,1,,0\r\nend\r\n'
  } | iconv -f UTF-8 -t CP932 > "$1"
}
# solve_deck NAME: ccx solves tests/data/ccx/NAME.inp in root/w (NAME.frd beside it); a test that
# needs the result fails at once when ccx cannot run.
solve_deck() {
  cp "$src/tests/data/ccx/$1.inp" "$root/w/"
  if ! (cd "$root/w" && ccx "$1" > ccx.log 2>&1); then
    echo "FAIL ccx did not run"
    cat "$root/w/ccx.log"
    exit 1
  fi
}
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
