#!/usr/bin/env bash
# Speed of the node copy: a generated script defines a row of 1,000 nodes and copies it so that
# the model holds 999,000 nodes (999 rows, the source row counted), through a command-line start
# of the built program at the default capacity (1,000,000 rows). Prints the wall time of the whole
# start, the time of the same start with an empty script (each the best of three) and nodes/s.
#   bench/node_copy.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

rows=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 9 || echo 999)  # 9 in the smoke run of CI
per_row=1000
nodes=$((rows * per_row))
# The last line of a script text never runs, hence the blank line after "end".
printf 'node,1,0,0,0,%d,%d,0,0\nnodecopy,%d,%d,1,%d,1,0,1,0\nend\n \n' \
  "$per_row" $((per_row - 1)) "$rows" "$per_row" "$per_row" > "$work/copy.kzt"
printf 'end\n \n' > "$work/empty.kzt"

. "$(dirname "$0")/cmdline_timing.sh"

empty=$(run_best empty.kzt)
total=$(run_best copy.kzt)
listing=$(iconv -f CP932 -t UTF-8 "$work/copy.kzt.txt")
if ! grep -qE "Node copy  =$rows |コピー数=$rows " <<< "$listing" || grep -qiE '^[0-9 ]*(error|エラー)' <<< "$listing"; then
  echo "FAILED: the copy did not run as expected:" >&2
  echo "$listing" | tail -5 >&2
  exit 1
fi
script=$(echo "$total - $empty" | bc -l)
printf 'nodes in the model:         %d (%d rows of %d nodes)\n' "$nodes" "$rows" "$per_row"
printf 'command-line start, total:  %.3f s  (%.0f nodes/s)\n' "$total" "$(echo "$nodes / $total" | bc -l)"
printf 'same start, empty script:   %.3f s\n' "$empty"
printf 'the copy alone:             %.3f s  (%.0f nodes/s; goal: under 1 s)\n' "$script" "$(echo "$nodes / $script" | bc -l)"
