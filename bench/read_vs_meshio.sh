#!/usr/bin/env bash
# Speed of the model deck readers against meshio: Gmsh writes a block of 98 x 98 x 98 hexahedra
# (970,299 nodes, 941,192 elements) as Abaqus .inp and as NASTRAN bulk data (.bdf) into a temp
# folder; our reader (bench_deck_read, the reader the file-input command calls) and meshio read
# the same file. Prints both times, the ratio (goal: ours at least 9 times faster) and the peak
# memory of each (goal: ours below meshio's). Needs gmsh and python3-meshio (bench only).
#   bench/read_vs_meshio.sh [build-folder]
set -uo pipefail
build=${1:-$(dirname "$0")/../build}
bench=$build/bench_deck_read
python=/usr/bin/python3
if ! command -v gmsh > /dev/null; then echo "gmsh is not installed: benchmark skipped"; exit 0; fi
if ! $python -c 'import meshio' 2> /dev/null; then echo "python3-meshio is not installed: benchmark skipped"; exit 0; fi
[ -x "$bench" ] || { echo "missing $bench (configure with -DTOLVA_BENCH=ON)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/block.geo" <<'GEO'
SetFactory("OpenCASCADE");
Box(1) = {0, 0, 0, 1, 1, 1};
Transfinite Curve{:} = 99;
Transfinite Surface{:};
Recombine Surface{:};
Transfinite Volume{1};
Physical Volume("SOLID_1") = {1};
GEO
gmsh -3 "$work/block.geo" -o "$work/block.inp" > /dev/null 2>&1 || { echo "gmsh failed" >&2; exit 1; }
gmsh -3 "$work/block.geo" -o "$work/block.bdf" > /dev/null 2>&1 || { echo "gmsh failed" >&2; exit 1; }
# meshio reads bulk data only after a BEGIN BULK line, which Gmsh does not write.
{ echo "BEGIN BULK"; cat "$work/block.bdf"; } > "$work/bulk.tmp" && mv "$work/bulk.tmp" "$work/block.bdf"

peak_kb() { grep 'Maximum resident set size' "$1" | awk '{print $NF}'; }
for f in block.inp block.bdf; do
  echo "== $f ($(du -h "$work/$f" | cut -f1))"
  if ! /usr/bin/time -v "$bench" "$work/$f" > "$work/ours.out" 2> "$work/ours.time"; then
    echo "ours:   $(cat "$work/ours.out") $(grep -v '^\s' "$work/ours.time" | head -2)"
    continue
  fi
  ours=$(awk '{print $6}' "$work/ours.out")
  /usr/bin/time -v $python -c "
import sys, time, meshio
t = time.perf_counter()
m = meshio.read(sys.argv[1])
print(len(m.points), sum(len(c.data) for c in m.cells), time.perf_counter() - t)
" "$work/$f" > "$work/meshio.out" 2> "$work/meshio.time"
  theirs=$(awk '{print $3}' "$work/meshio.out")
  echo "ours:   $(cat "$work/ours.out"), peak $(($(peak_kb "$work/ours.time") / 1024)) MB"
  echo "meshio: points $(awk '{print $1}' "$work/meshio.out") cells $(awk '{print $2}' "$work/meshio.out") seconds $theirs, peak $(($(peak_kb "$work/meshio.time") / 1024)) MB"
  printf 'ratio meshio / ours: %.1f (goal >= 9)\n' "$(echo "$theirs / $ours" | bc -l)"
done
