#!/usr/bin/env bash
# Speed of the listing result readers: a generated listing of 1,000,000 nodes is loaded through
# the result load; prints the best of three loads, the best of three `wc -l` of the same file,
# their ratio (goal: at most 3) and the load average of the machine.
#   bench/listing_load.sh [path/to/build] [nisa|nei] [LISTING]
#   nisa (default): 249,999 hexahedra, one displacement step and one stress step of three blocks
#   nei: NEi Nastran static, a strip of 499,999 quadrilaterals, one displacement block and one
#        quadrilateral stress block, mesh from the listing
#   LISTING: a listing written before by tests/fixtures/write_listings.py --big (not generated again)
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
kind=${2:-nisa}
src=$(dirname "$0")/..
nodes=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 10000 || echo 1000000)  # 10000 in the smoke run of CI
case $kind in
  # A NISA stress step needs 6 N result rows (step rows at 3 N + idx, after a gap of 2 N rows).
  nisa) capacity=$((6 * nodes + 1)) ;;
  nei) capacity=$((nodes + 10)) ;;
  *) echo "unknown kind $kind (nisa or nei)" >&2; exit 2 ;;
esac
if [ $# -ge 3 ]; then
  file=$3
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  file=$work/big_$kind.out
  python3 "$src/tests/fixtures/write_listings.py" --big "$kind" $nodes "$file"
fi
echo "kind=$kind file_mb=$(( $(stat -c %s "$file") / 1048576 )) lines=$(wc -l < "$file")"
best_wc=999
for _ in 1 2 3; do
  t0=$(date +%s.%N); wc -l "$file" > /dev/null; t1=$(date +%s.%N)
  best_wc=$(echo "$t1 - $t0" | bc -l | awk -v b=$best_wc '{ print ($1 < b) ? $1 : b }')
done
out=$("$build/bench_listing_load" "$file" $capacity)
echo "$out"
load=$(echo "$out" | sed -n 's/^load_seconds=\([0-9.]*\).*/\1/p')
printf 'wc_l_seconds=%.3f\nratio=%.2f (goal: at most 3)\nloadavg=%s\n' "$best_wc" "$(echo "$load / $best_wc" | bc -l)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
