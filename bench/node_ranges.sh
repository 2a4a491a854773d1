#!/usr/bin/env bash
# Speed of node definition by ranges: a generated script defines 999,000 nodes through 999 node
# range lines inside a loop (default capacity, 1,000,000 rows) and is run by a command-line start
# of the built program. Prints the wall time of the whole start, the time of the same start with
# an empty script (each the best of three), and nodes per second.
#   bench/node_ranges.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

ranges=999
per_range=1000
nodes=$((ranges * per_range))
# The last line of a script text never runs, hence the blank line after "end".
printf 'loop1,i=0,i=%d\nnode,i*%d+1,0,i,0,i*%d+%d,%d,i,0\nloopend1\nend\n \n' \
  $((ranges - 1)) "$per_range" "$per_range" "$per_range" $((per_range - 1)) > "$work/ranges.kzt"
printf 'end\n \n' > "$work/empty.kzt"

. "$(dirname "$0")/cmdline_timing.sh"

empty=$(run_best empty.kzt)
total=$(run_best ranges.kzt)
last=$(iconv -f CP932 -t UTF-8 "$work/ranges.kzt.txt" | grep -E 'Number of Nodes=|節点数=' | tail -1 || true)
case "$last" in
  *"=$nodes "*) ;;
  *) echo "FAILED: the run did not define $nodes nodes: $last" >&2; exit 1 ;;
esac
script=$(echo "$total - $empty" | bc -l)
printf 'nodes defined:              %d (%d range lines of %d nodes)\n' "$nodes" "$ranges" "$per_range"
printf 'command-line start, total:  %.3f s  (%.0f nodes/s)\n' "$total" "$(echo "$nodes / $total" | bc -l)"
printf 'same start, empty script:   %.3f s\n' "$empty"
printf 'the node lines alone:       %.3f s  (%.0f nodes/s)\n' "$script" "$(echo "$nodes / $script" | bc -l)"
