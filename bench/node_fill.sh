#!/usr/bin/env bash
# Speed of the node fill: a script fills 999,000 nodes between two nodes with one node fill line
# (default capacity, 1,000,000 rows) and is run by a command-line start of the built program.
# Prints the wall time of the whole start, the time of the same start with an empty script
# (each the best of three), and nodes per second.
#   bench/node_fill.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

fill=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 9000 || echo 999000)  # 9000 in the smoke run of CI
last=$((fill + 2))
# The last line of a script text never runs, hence the blank line after "end".
printf 'node,1,0,0,0\nnode,%d,1,2,3\nnodefill,1,%d\nend\n \n' "$last" "$last" > "$work/fill.kzt"
printf 'end\n \n' > "$work/empty.kzt"

run() {  # script -> seconds of the command-line start, the best of three
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    if ! "$prog" "$work/out.nas" "$work/$1" "$work/$1.txt" > "$work/console.txt" 2>&1; then
      echo "FAILED: $prog $1" >&2
      cat "$work/console.txt" >&2
      exit 1
    fi
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

empty=$(run empty.kzt)
total=$(run fill.kzt)
summary=$(iconv -f CP932 -t UTF-8 "$work/fill.kzt.txt" | grep -E 'Generate nodes by filling|補間元節点=' | tail -1 || true)
case "$summary" in
  *"=$fill "* | *" $fill "*) ;;
  *) echo "FAILED: the run did not fill $fill nodes: $summary" >&2; exit 1 ;;
esac
if iconv -f CP932 -t UTF-8 "$work/fill.kzt.txt" | grep -qiE '^(error|エラ)'; then
  echo "FAILED: the run reported an error" >&2; exit 1
fi
script=$(echo "$total - $empty" | bc -l)
printf 'nodes filled:               %d (one fill line between two nodes)\n' "$fill"
printf 'command-line start, total:  %.3f s  (%.0f nodes/s)\n' "$total" "$(echo "$fill / $total" | bc -l)"
printf 'same start, empty script:   %.3f s\n' "$empty"
printf 'the fill line alone:        %.3f s  (%.0f nodes/s)\n' "$script" "$(echo "$fill / $script" | bc -l)"
