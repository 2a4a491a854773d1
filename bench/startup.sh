#!/usr/bin/env bash
# Start-up time of command-line starts at the default capacity (1,000,000 rows): the program
# start, settings, allocation of every table and the run of a script whose first line ends it,
# then saving and closing. Prints the median of several starts in milliseconds.
#   bash bench/startup.sh [path/to/tolvanrix]
set -euo pipefail
bin=${1:-build/tolvanrix}
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export TOLVANRIX_ROOT=$root
mkdir -p "$root/w"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$root/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
printf 'end\r\n \r\n' > "$root/w/empty.kzt"

# The first start makes the folders and the settings file (and waits for that once).
"$bin" "$root/w/out.dat" "$root/w/empty.kzt" "$root/w/list.txt" >/dev/null 2>&1 || true

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
times=()
for i in 1 2 3 4 5; do
  t0=$(date +%s%N)
  "$bin" "$root/w/out.dat" "$root/w/empty.kzt" "$root/w/list.txt" >/dev/null 2>&1 || { echo "start failed" >&2; exit 1; }
  t1=$(date +%s%N)
  times+=($(( (t1 - t0) / 1000000 )))
done
ms=$(printf '%s\n' "${times[@]}" | median)
echo "command-line start of an empty script, default capacity: ${ms} ms (runs: ${times[*]})"
echo "  limits: 1500 ms from start to the first script line; 300 ms for an empty script at capacity 100,000"
echo "  (a command-line start always uses the default capacity: the capacity panel is not offered)"
