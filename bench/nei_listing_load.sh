#!/usr/bin/env bash
# Speed of the NEi Nastran static listing reader: a generated listing of 1,000,000 grids (a strip
# of 499,999 quadrilaterals, one displacement block and one quadrilateral stress block, mesh from
# the listing) is loaded through the result load; prints the best of three loads, the best of
# three `wc -l` of the same file and their ratio (goal: at most 3).
#   bench/nei_listing_load.sh [path/to/build]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
src=$(dirname "$0")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
nodes=1000000
python3 "$src/tests/fixtures/write_listings.py" --big nei $nodes "$work/big.out"
echo "file_mb=$(( $(stat -c %s "$work/big.out") / 1048576 )) lines=$(wc -l < "$work/big.out")"
best_wc=999
for _ in 1 2 3; do
  t0=$(date +%s.%N); wc -l "$work/big.out" > /dev/null; t1=$(date +%s.%N)
  best_wc=$(echo "$t1 - $t0" | bc -l | awk -v b=$best_wc '{ print ($1 < b) ? $1 : b }')
done
out=$("$build/bench_listing_load" "$work/big.out" $((nodes + 10)))
echo "$out"
load=$(echo "$out" | sed -n 's/^load_seconds=\([0-9.]*\).*/\1/p')
printf 'wc_l_seconds=%.3f\nratio=%.2f (goal: at most 3)\n' "$best_wc" "$(echo "$load / $best_wc" | bc -l)"
