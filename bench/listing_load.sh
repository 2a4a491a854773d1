#!/usr/bin/env bash
# Speed of the NISA static listing reader: a generated listing of 1,000,000 nodes (249,999
# hexahedra, one displacement step and one stress step of three blocks) is loaded through the
# result load; prints the best of three loads, the best of three `wc -l` of the same file and
# their ratio (goal: at most 3).
#   bench/listing_load.sh [path/to/build]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
src=$(dirname "$0")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nodes=1000000
python3 "$src/tests/fixtures/write_listings.py" --big nisa $nodes "$work/big_nisa.out"
echo "file_mb=$(( $(stat -c %s "$work/big_nisa.out") / 1048576 )) lines=$(wc -l < "$work/big_nisa.out")"
best_wc=999
for _ in 1 2 3; do
  t0=$(date +%s.%N); wc -l "$work/big_nisa.out" > /dev/null; t1=$(date +%s.%N)
  best_wc=$(echo "$t1 - $t0" | bc -l | awk -v b=$best_wc '{ print ($1 < b) ? $1 : b }')
done
# A stress step needs 6 N result rows (step rows at 3 N + idx, after a gap of 2 N rows).
out=$("$build/bench_listing_load" "$work/big_nisa.out" $((6 * nodes + 1)))
echo "$out"
load=$(echo "$out" | sed -n 's/^load_seconds=\([0-9.]*\).*/\1/p')
printf 'wc_l_seconds=%.3f\nratio=%.2f (goal: at most 3)\n' "$best_wc" "$(echo "$load / $best_wc" | bc -l)"
