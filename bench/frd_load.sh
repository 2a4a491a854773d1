#!/usr/bin/env bash
# Speed of the CalculiX result reader: a generated .frd of the 98 x 98 x 98 hexahedron block
# (970,299 nodes, 941,192 elements, a displacement and a stress block) is read by the reader;
# prints three reads and three `wc -l` of the same file, each, the best of each, their ratio
# (goal: at most 3) and the peak memory. Before, the generator's layout is checked line by line
# against the .frd that ccx writes for a 2 x 2 x 2 block.
#   bench/frd_load.sh [path/to/build]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
gen=$build/bench_frd_load
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Layout check: the record kind (first three characters of data records, ten of the others) and
# the length of every line from the node block on, against ccx's own output for the same block.
python3 - "$work/block.inp" <<'PY'
import sys
n=2; p=n+1
def nid(i,j,k): return 1+i+p*(j+p*k)
L=["*NODE, NSET=NALL"]+[f"{nid(i,j,k)}, {i}., {j}., {k}." for k in range(p) for j in range(p) for i in range(p)]
L.append("*ELEMENT, TYPE=C3D8, ELSET=EALL")
e=0
for k in range(n):
  for j in range(n):
    for i in range(n):
      e+=1; L.append(f"{e}, {nid(i,j,k)}, {nid(i+1,j,k)}, {nid(i+1,j+1,k)}, {nid(i,j+1,k)}, {nid(i,j,k+1)}, {nid(i+1,j,k+1)}, {nid(i+1,j+1,k+1)}, {nid(i,j+1,k+1)}")
L+=["*NSET, NSET=FIX"]+[", ".join(str(nid(0,j,k)) for j in range(p) for k in range(p))]
L+=["*MATERIAL, NAME=STEEL","*ELASTIC","210000., 0.3","*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL","*STEP","*STATIC",
    "*BOUNDARY","FIX, 1, 3","*CLOAD",f"{nid(n,n,n)}, 3, -1.","*NODE FILE","U","*EL FILE","S","*END STEP"]
open(sys.argv[1],"w").write("\n".join(L)+"\n")
PY
(cd "$work" && ccx block > ccx.log 2>&1)
"$gen" gen 2 "$work/gen_small.frd"
# ccx adds an error-estimate block after the stress; the generator writes displacement and stress.
# From the node block header on (the header records before it hold dates and names).
awk '/^    2C/ {b=1} b' "$work/block.frd" | awk '/PSTEP/ {n++} n<3 || /^ 9999/' > "$work/ccx_body"
awk '/^    2C/ {b=1} b' "$work/gen_small.frd" > "$work/gen_body"
if ! diff <(awk '{ k = substr($0, 1, 3); if (k !~ /^ -[0-9]/) k = substr($0, 1, 10); print k, length($0) }' "$work/ccx_body") \
          <(awk '{ k = substr($0, 1, 3); if (k !~ /^ -[0-9]/) k = substr($0, 1, 10); print k, length($0) }' "$work/gen_body") > "$work/diff"; then
  echo "FAILED: the generated layout differs from ccx's:" >&2
  head -20 "$work/diff" >&2
  exit 1
fi
echo "layout: same records and line lengths as ccx's .frd of a 2x2x2 block"

"$gen" gen 98 "$work/big.frd"
echo "file_mb=$(( $(stat -c %s "$work/big.frd") / 1048576 )) lines=$(wc -l < "$work/big.frd")"
best_wc=999
for run in 1 2 3; do
  t0=$(date +%s.%N); wc -l "$work/big.frd" > /dev/null; t1=$(date +%s.%N)
  printf 'wc_l_run%d_seconds=%.3f\n' "$run" "$(echo "$t1 - $t0" | bc -l)"
  best_wc=$(echo "$t1 - $t0" | bc -l | awk -v b=$best_wc '{ print ($1 < b) ? $1 : b }')
done
echo "load_average=$(cut -d' ' -f1-3 /proc/loadavg)"
out=$("$gen" load "$work/big.frd" 941192)
echo "$out"
load=$(echo "$out" | sed -n 's/^load_seconds=\([0-9.]*\).*/\1/p')
printf 'wc_l_seconds=%.3f\nratio=%.2f (goal: at most 3)\n' "$best_wc" "$(echo "$load / $best_wc" | bc -l)"
