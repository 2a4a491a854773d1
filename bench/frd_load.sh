#!/usr/bin/env bash
# Speed of loading a CalculiX result: a generated .frd of the EDGE^3 hexahedron block (98:
# 970,299 nodes, 941,192 elements, a displacement and a stress block) and its deck beside it are
# loaded through the result menu (Dread, the open dialog answered) by the window-step driver: the
# time from the step before the menu's to the step after it, as the driver's output shows them
# (the whole load a user waits for, and nothing of the start or of the close, whose question
# "終了します。よいですか ?" is followed by a wait of 0.9 s once a model is shown). Prints the
# best of three of it, of `wc -l` on the two files, their ratio (goal: at most 3) and the peak
# memory, and the processor time of the load (all threads; the steadier figure on a busy
# machine); then the reader of the .frd alone (three reads). Before, the generator's layout is checked line by line
# against the .frd that ccx writes for a 2 x 2 x 2 block (when ccx is installed).
# With BENCH_SMOKE=1 (CI) the block is 8^3, each load runs once and no time is judged: a crash
# or a wrong count fails.
#   bench/frd_load.sh [path/to/build] [EDGE]
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
smoke=${BENCH_SMOKE:-0}
edge=${2:-$([ "$smoke" = 1 ] && echo 8 || echo 98)}
runs=$([ "$smoke" = 1 ] && echo 1 || echo 3)
gen=$build/bench_frd_load
drive=$build/tolvanrix-drive
. "$(dirname "$0")/frd_block.sh"
frd_block_setup "$edge"
if command -v ccx > /dev/null; then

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
fi

"$gen" gen "$edge" "$work/big.frd" "$work/big.inp"
echo "frd_mb=$(( $(stat -c %s "$work/big.frd") / 1048576 )) inp_mb=$(( $(stat -c %s "$work/big.inp") / 1048576 )) lines=$(cat "$work/big.frd" "$work/big.inp" | wc -l)"
now() { date +%s.%N; }
min() { echo "$1 $2" | awk '{ print ($1 < $2) ? $1 : $2 }'; }
best_wc=999
for _ in $(seq "$runs"); do
  t0=$(now); wc -l "$work/big.frd" "$work/big.inp" > /dev/null; t1=$(now)
  best_wc=$(min "$(echo "$t1 - $t0" | bc -l)" "$best_wc")
done
printf 'echo load-begins\nanswer open %s\nmenu Form1 Dread\ndump Form13 Model_info_NE text\necho load-ends\n' "$work/big.frd" > "$work/load.steps"
at() { awk -v w="$1" '$2 == w { print $1; exit }' "$work/load.out"; }
# Processor time of a run (user and system, all threads), from /usr/bin/time -v's output.
cpu_of() { awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.2f", s }' "$1"; }
# The same start and close without the load: what the processor time of the load is measured against.
printf 'echo load-begins\necho load-ends\n' > "$work/empty.steps"
best_empty_cpu=999
for _ in $(seq "$runs"); do
  /usr/bin/time -v -o "$work/time" "$drive" "$work/empty.steps" > /dev/null 2>&1 || true
  best_empty_cpu=$(min "$(cpu_of "$work/time")" "$best_empty_cpu")
done
best_load=999
best_cpu=999
for _ in $(seq "$runs"); do
  # Each run starts from the start-up settings alone, as the first one does (a close saves them).
  find "$TOLVANRIX_ROOT" -name 'Tolva_set_*' -delete
  if ! /usr/bin/time -v -o "$work/time" "$drive" "$work/load.steps" 2> "$work/load.err" | stamp > "$work/load.out"; then
    echo "FAILED: the result menu load" >&2; cat "$work/load.out" "$work/load.err" >&2; exit 1
  fi
  t0=$(at load-begins) t1=$(at load-ends)
  if [ -z "$t0" ] || [ -z "$t1" ]; then
    echo "FAILED: the driver did not run every step:" >&2; cat "$work/load.out" "$work/load.err" >&2; exit 1
  fi
  best_load=$(min "$(echo "$t1 - $t0" | bc -l)" "$best_load")
  best_cpu=$(min "$(cpu_of "$work/time")" "$best_cpu")
done
if grep -q "要素面数" "$work/load.err"; then
  echo "FAILED: the face list was cut at the face capacity:" >&2; cat "$work/load.err" >&2; exit 1
fi
if ! grep -q "Model_info_NE.text= 節点数=$nodes 要素数=$elems " "$work/load.out"; then
  echo "FAILED: the result menu did not load $nodes nodes and $elems elements:" >&2; cat "$work/load.out" "$work/load.err" >&2; exit 1
fi
menu=$best_load
echo "load_average=$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'menu_load_seconds=%.3f (from the step before the menu to the step after it) peak_memory_mb=%d\n' "$menu" \
  $(( $(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time") / 1024 ))
printf 'wc_l_seconds=%.3f (both files)\nratio=%.2f (goal: at most 3)\n' "$best_wc" "$(echo "$menu / $best_wc" | bc -l)"
# On a busy machine the clock of a load on several threads says more about the others than about
# it: the processor time it takes, all threads together, is the steadier figure.
printf 'menu_load_processor_seconds=%.2f (all threads; the run less a run that starts and closes without the load)\n' \
  "$(echo "$best_cpu - $best_empty_cpu" | bc -l)"
[ "$smoke" = 1 ] && exit 0
echo "== the .frd reader alone"
out=$("$gen" load "$work/big.frd" "$elems")
echo "$out"
