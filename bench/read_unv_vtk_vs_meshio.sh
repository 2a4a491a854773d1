#!/usr/bin/env bash
# Speed of the universal and legacy VTK readers against meshio: Gmsh writes the 98 x 98 x 98
# hexahedron block (970,299 nodes, 941,192 bricks) as .unv and .vtk into a temporary folder;
# each file is read by this program (best of three) and the .vtk by meshio (best of three).
# Prints the times and the .vtk ratio meshio / ours (goal: at least 9). meshio has no
# universal-file reader, so the .unv time stands alone with no ratio. Skipped when Gmsh is missing.
#   bench/read_unv_vtk_vs_meshio.sh [path/to/build]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
if ! command -v gmsh > /dev/null; then
  echo "SKIPPED: gmsh is not installed"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 8 x 8 x 8 in the smoke run of CI (BENCH_SMOKE=1), which reads each file once and skips meshio.
edge=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 8 || echo 98)
cat > "$work/block.geo" <<GEO
Point(1) = {0,0,0}; Point(2) = {1,0,0}; Point(3) = {1,1,0}; Point(4) = {0,1,0};
Line(1) = {1,2}; Line(2) = {2,3}; Line(3) = {3,4}; Line(4) = {4,1};
Curve Loop(1) = {1,2,3,4}; Plane Surface(1) = {1};
Transfinite Curve{1,2,3,4} = $((edge + 1)); Transfinite Surface{1}; Recombine Surface{1};
Extrude {0,0,1} { Surface{1}; Layers{$edge}; Recombine; }
Physical Volume("block") = {1};
GEO
gmsh -3 "$work/block.geo" -format unv -o "$work/block.unv" > "$work/gmsh.log" 2>&1
gmsh -3 "$work/block.geo" -format vtk -o "$work/block.vtk" >> "$work/gmsh.log" 2>&1
echo "unv_mb=$(( $(stat -c %s "$work/block.unv") / 1048576 )) vtk_mb=$(( $(stat -c %s "$work/block.vtk") / 1048576 ))"

ours() { "$build/bench_read_unv_vtk" "$1" "$2" | tee /dev/stderr | sed -n 's/^seconds=//p'; }
unv=$(ours unv "$work/block.unv")
vtk=$(ours vtk "$work/block.vtk")
[ "${BENCH_SMOKE:-0}" = 1 ] && exit 0
meshio=$(/usr/bin/python3 - "$work/block.vtk" <<'PY'
import sys, time, meshio
best = 1e30
for _ in range(3):
    t0 = time.perf_counter(); m = meshio.read(sys.argv[1]); best = min(best, time.perf_counter() - t0)
print(f"{best:.3f}")
PY
)
printf 'ours_unv_seconds=%s\nours_vtk_seconds=%s\nmeshio_vtk_seconds=%s\n' "$unv" "$vtk" "$meshio"
printf 'ratio_vtk=%.1f (goal: at least 9)\n' "$(echo "$meshio / $vtk" | bc -l)"
echo "ratio_unv: none (meshio has no .unv reader; ours_unv_seconds stands alone)"
