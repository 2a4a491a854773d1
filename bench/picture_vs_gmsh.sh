#!/usr/bin/env bash
# From a model file to a picture, against Gmsh: Gmsh writes the EDGE^3 hexahedron block (98:
# 970,299 nodes, 941,192 elements) as an Abaqus .inp; ours reads it (`inputfile`), selects
# everything, turns the view, fits it to the model and writes the element display as a JPEG
# (`draw`); Gmsh reads the same block from its own .msh (it reads no Abaqus .inp: merged, one gives
# it an empty model and a white picture), turns and writes a JPEG of the same size on a virtual X
# server started once beforehand (Xvfb). Each time is the whole process, the best of three.
# Prints both, their ratio (goal: ours at least 15 times faster) and checks that both pictures
# show the model (not a white picture) and that ours shows all of it.
# The block's 5,647,152 raw faces exceed the face capacity of a command-line start (4 x the
# default 1,000,000 rows, which no setting changes there: the capacity presets of the start-up
# settings file are offered only on a window start's capacity panel). So ours is a window start,
# as a user opens a model that large: the start-up settings file offers a preset of 1.5 million
# rows and selects it (6 million faces), the window-step driver (tolvanrix-drive, beside the
# program; without a display the capacity panel is answered as offered) opens the script in the
# script window and runs it, then the program closes. A face list cut at the capacity says so on
# stderr ("要素面数 ... 超"); that fails the benchmark.
# With BENCH_SMOKE=1 (CI) the block is 8^3, each runs once, Gmsh draws nothing and no time is
# judged: a failed run, a cut face list or a picture without the model fails.
#   bench/picture_vs_gmsh.sh [path/to/tolvanrix] [EDGE]
set -euo pipefail
prog=$(realpath "${1:-$(dirname "$0")/../build/tolvanrix}")
drive=$(dirname "$prog")/tolvanrix-drive
[ -x "$drive" ] || { echo "no window-step driver at $drive (ninja tolvanrix-drive)" >&2; exit 1; }
smoke=${BENCH_SMOKE:-0}
edge=${2:-$([ "$smoke" = 1 ] && echo 8 || echo 98)}
runs=$([ "$smoke" = 1 ] && echo 1 || echo 3)
command -v gmsh > /dev/null || { echo "gmsh is not installed (scripts/deps.sh bench)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT=$work/root
mkdir -p "$TOLVANRIX_ROOT/C/TOLVATEMP/Tolvanrix" "$work/run"
chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run
# The start-up settings: a second capacity preset with room for the block's faces (four a row
# of the node and element tables), selected at the start.
rows=$(( (6 * edge ** 3 + 1000) / 4 + 100000 ))
[ "$rows" -lt 1000000 ] && rows=1000000
printf 'Parametric_Size\r\nnode_ele_max=%d\r\nnode_num_max=%d\r\nnode_ele_dat=%d\r\nnode_ele_set=200\r\nnode_ele_out=200\r\nShoki=2\r\nend\r\n' \
  "$rows" "$((2 * rows))" "$rows" > "$TOLVANRIX_ROOT/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini"
. "$(dirname "$0")/gmsh_block.sh"
gmsh_block "$edge" "$work/block.inp"
cat > "$work/picture.kzt" <<'KZT'
inputfile,block,.inp
nodesel,all
elemsel,all
draw,angle,30,20,10
draw,focus,auto
draw,3,,"picture.jpg"
end
 
KZT
cat > "$work/steps.txt" <<STEPS
show Form2
answer open $work/picture.kzt
click Form2 open_btn
click Form2 Sakusei_Start
list
STEPS
# The script names the picture without a folder: it goes to the work folder, C:\TOLVATEMP.
picture=$TOLVANRIX_ROOT/C/TOLVATEMP/picture.jpg
now() { date +%s.%N; }
best() {
  local b="" t0 t1 t
  for _ in $(seq "$runs"); do
    rm -f "$picture" "$work/gmsh.jpg"
    t0=$(now)
    if ! "$@" > "$work/out" 2>&1; then
      echo "FAILED: $*" >&2
      tail -5 "$work/out" >&2
      exit 1
    fi
    t1=$(now)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then b=$t; fi
  done
  echo "$b"
}
# A window start without a display: the driver's own (no X server is asked for).
ours=$(best env -u DISPLAY "$drive" "$work/steps.txt")
[ -s "$picture" ] || { echo "FAILED: no picture written" >&2; tail -5 "$work/out" >&2; exit 1; }
grep -q 'スクリプト処理　終了です' "$work/out" || { echo "FAILED: the script did not run to its end" >&2; tail -5 "$work/out" >&2; exit 1; }
if grep -q '要素面数\|Num of surface' "$work/out"; then
  echo "FAILED: the face list was cut at the face capacity:" >&2
  grep '要素面数\|Num of surface' "$work/out" | head -1 >&2
  exit 1
fi
# The model covers part of the picture: its mean is below white (ImageMagick reads it).
read -r w h mean < <(identify -format '%w %h %[fx:mean]\n' "$picture")
echo "our picture: ${w}x$h, mean $mean (1 is white)"
if [ "$(echo "$mean > 0.995" | bc -l)" = 1 ]; then echo "FAILED: the picture shows no model" >&2; exit 1; fi
size=${w}x$h
[ "$smoke" = 1 ] && { printf 'ours: %.3f s\n' "$ours"; exit 0; }
command -v Xvfb > /dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
gmsh_block "$edge" "$work/block.msh"
# One X server for all of Gmsh's runs, on a display number it chooses itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb=$!
trap 'kill "$xvfb" 2> /dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAILED: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -1 "$work/display")
cat > "$work/gmsh_picture.geo" <<GEO
Merge "$work/block.msh";
General.GraphicsWidth = $w;
General.GraphicsHeight = $h;
Print.Width = $w;
Print.Height = $h;
General.Trackball = 0;
General.RotationX = 30; General.RotationY = 20; General.RotationZ = 10;
Mesh.VolumeFaces = 1;
Draw;
Print "$work/gmsh.jpg";
Exit;
GEO
# Gmsh ends with code 1 after the Exit of a script it was started with, picture written or
# not: the picture file decides.
gmsh_picture() {
  gmsh "$work/gmsh_picture.geo" || true
  [ -s "$work/gmsh.jpg" ]
}
theirs=$(best gmsh_picture)
read -r gw gh gmean < <(identify -format '%w %h %[fx:mean]\n' "$work/gmsh.jpg")
echo "Gmsh's picture: ${gw}x$gh, mean $gmean"
if [ "$(echo "$gmean > 0.995" | bc -l)" = 1 ]; then echo "FAILED: Gmsh's picture shows no model" >&2; exit 1; fi
printf 'block: %d nodes, %d hexahedra; picture %s\n' $(( (edge + 1) ** 3 )) $(( edge ** 3 )) "$size"
printf 'ours (window start, file to JPEG):       %.3f s\n' "$ours"
printf 'Gmsh (on Xvfb, file to JPEG):            %.3f s\n' "$theirs"
printf 'ratio Gmsh / ours: %.1f (goal >= 15)\n' "$(echo "$theirs / $ours" | bc -l)"
