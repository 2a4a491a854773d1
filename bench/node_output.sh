#!/usr/bin/env bash
# Speed of writing node coordinates into solver decks: a script builds the 99 x 99 x 99 = 970,299
# nodes of a 98 x 98 x 98 block by node ranges and records them as a CalculiX deck (commas) and as
# a NASTRAN deck (fixed fields); a command-line start of the built program runs it and saves the
# deck. The rebuild alone is timed with the same script without its output commands; the writing
# is the difference. Each time is the best of three. Prints both times, the deck size and MB/s.
#   bench/node_output.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

n=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 9 || echo 99)  # 9 in the smoke run of CI
nodes=$((n * n * n))
block() {
  printf 'loop1,k=0,k=%d\nloop2,j=0,j=%d\n' $((n - 1)) $((n - 1))
  printf 'node,(k*%d+j)*%d+1,0,j,k,(k*%d+j)*%d+%d,%d,j,k\n' "$n" "$n" "$n" "$n" "$n" $((n - 1))
  printf 'loopend2\nloopend1\nnodesel,all\n'
}
# The last line of a script text never runs, hence the blank line after "end".
{ printf 'solver,calculix,.inp\n'; block; printf 'end\n \n'; } > "$work/rebuild_calc.kzt"
{ printf 'solver,calculix,.inp\n'; block; printf 'output,"*NODE, NSET=NALL"\noutput_node,calc\nend\n \n'; } > "$work/calc.kzt"
{ printf 'solver,nenas,.nas\nformat,8,1,,8\n'; block; printf 'end\n \n'; } > "$work/rebuild_nas.kzt"
{ printf 'solver,nenas,.nas\nformat,8,1,,8\n'; block
  printf 'output,"BEGIN BULK"\noutput_node,nastran,fix\noutput,"ENDDATA"\nend\n \n'; } > "$work/nas.kzt"

. "$(dirname "$0")/cmdline_timing.sh"

report() {  # name, script, rebuild script, expected lines
  local rebuild total lines bytes write
  rebuild=$(run_best "$3")
  total=$(run_best "$2")
  lines=$(wc -l < "$work/out.nas")
  if [ "$lines" -ne "$4" ]; then
    echo "FAILED: $1 deck has $lines lines, expected $4" >&2
    exit 1
  fi
  bytes=$(stat -c %s "$work/out.nas")
  write=$(echo "$total - $rebuild" | bc -l)
  printf '%-9s rebuild run: %.3f s   save: %.3f s   deck: %.1f MB   writing: %.0f MB/s (goal >= 200)\n' \
    "$1" "$rebuild" "$write" "$(echo "$bytes / 1000000" | bc -l)" "$(echo "$bytes / 1000000 / $write" | bc -l)"
}
printf 'nodes: %d\n' "$nodes"
report CalculiX calc.kzt rebuild_calc.kzt $((nodes + 1))
report NASTRAN nas.kzt rebuild_nas.kzt $((nodes + 2))
