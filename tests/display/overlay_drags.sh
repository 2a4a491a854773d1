#!/usr/bin/env bash
# Boxes drawn on the picture move alike under a real drag (xdotool) and under the driver's mouse
# steps: the contour legend of a solved cantilever's von Mises plot, grabbed on its left edge,
# and the crop rectangle's second corner while the image copy window is shown. Each run saves
# the picture (BMP) before and after; the legend's colour boxes move by the drag and the two
# runs' pictures and crop edits agree:
#   bash tests/display/overlay_drags.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
cp "$src/tests/data/ccx/c3d8_beam.inp" "$w/"
if ! (cd "$w" && ccx c3d8_beam > ccx.log 2>&1); then
  echo "FAIL ccx did not run"
  exit 1
fi
# Most of the main window's surface lies under its controls: the drags start in a part of the
# picture no control covers, found in a screenshot as a white square of 50 pixels; its client
# coordinates (below the 25-pixel menu bar) are printed as "x y".
cat > "$w/free.py" <<'PY'
import sys
b = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:
    while b[at:at + 1].isspace(): at += 1
    s = at
    while not b[at:at + 1].isspace(): at += 1
    fields.append(b[s:at])
W, H = int(fields[1]), int(fields[2])
px = b[at + 1:]
white = lambda x, y: px[(y * W + x) * 3:(y * W + x) * 3 + 3] == b"\xff\xff\xff"
for y in range(25 + 150, H - 200, 10):
    for x in range(300, W - 260, 10):
        if all(white(x + i, y + j) for j in range(0, 50, 2) for i in range(0, 50, 2)):
            print(x, y - 25)
            sys.exit(0)
sys.exit(1)
PY
# box <bmp> <r,g,b>: the bounding box "x0 y0 x1 y1" of a colour in a saved picture.
cat > "$w/box.py" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
off, = struct.unpack_from("<I", b, 10)
W, H = struct.unpack_from("<ii", b, 18)
bpp, = struct.unpack_from("<H", b, 28)
stride = (W * (bpp // 8) + 3) // 4 * 4
want = tuple(int(v) for v in sys.argv[2].split(","))
xs, ys = [], []
for y in range(abs(H)):
    row = off + (abs(H) - 1 - y if H > 0 else y) * stride
    for x in range(W):
        at = row + x * (bpp // 8)
        if (b[at + 2], b[at + 1], b[at]) == want: xs.append(x); ys.append(y)
print(*(min(xs), min(ys), max(xs), max(ys)) if xs else "none")
PY
free_square() { python3 "$w/free.py" "$1" > "$w/free.txt"; }
# The contour is drawn, the picture saved; then the legend (at its start place 40, 60) is brought
# by the driver's steps to the free square, where the case's drag starts.
setup=("answer open $w/c3d8_beam.frd" "menu Form1 Dread" "set Form11 Node_Elem text 節点"
  "set Form11 post_koumoku_combo text ミーゼス" "click Form11 BitBtn16" "set Form11 Edit1 text 3"
  "set Form11 Edit2 text 0" "set Form11 Edit3 text 30000" "set Form11 CheckBox1 checked true"
  "click Form11 b_button" "idle")
drag=(100 60)
for way in real driver; do
  export TOLVANRIX_ROOT=$root/$way
  mkdir -p "$TOLVANRIX_ROOT"
  start_driver $way
  for line in "${setup[@]}"; do step "$line"; done
  step "dump Form1 StatusBar1 items[0]"
  check "$way: the contour is drawn" wait_output '^Form1\.StatusBar1\.items\[0\]= ミーゼス　分布図描画$'
  if ! shot_until "$w/$way.ppm" Form1 free_square; then
    check "$way: a part of the picture is free of controls" false
    stop_driver
    continue
  fi
  read -r fx fy < "$w/free.txt"
  lx=$((fx + 10)) ly=$((fy + 5))
  surface_drag_driver 41 65 $((lx + 1)) $((ly + 5))
  step idle
  step "answer save $w/$way.before.bmp"
  step "menu Form8 BMP1"
  read -r wx wy ww wh <<< "$(locate_of Form1)"
  # The legend's left edge, one pixel inside, is pressed and dragged.
  if [ $way = real ]; then
    raise_form Form1
    surface_drag_real "$wx $wy $ww $wh" $((lx + 1)) $((ly + 5)) $((lx + 1 + drag[0])) $((ly + 5 + drag[1]))
    step idle
  else
    surface_drag_driver $((lx + 1)) $((ly + 5)) $((lx + 1 + drag[0])) $((ly + 5 + drag[1]))
    step idle
  fi
  step "answer save $w/$way.after.bmp"
  step "menu Form8 BMP1"
  # The crop rectangle: shown with the image copy window; its second corner is brought by the
  # driver to the free square's middle, then dragged (a press within 9 pixels takes it).
  step "show Form8"
  step idle
  step "dump Form8 Edit3 text"
  step "dump Form8 Edit4 text"
  wait_output '^Form8\.Edit4\.text=' || true
  cx=$(sed -n 's/^Form8\.Edit3\.text=//p' "$out" | tail -1)
  cy=$(sed -n 's/^Form8\.Edit4\.text=//p' "$out" | tail -1)
  surface_drag_driver "${cx:-0}" "${cy:-0}" $((fx + 20)) $((fy + 20))
  step idle
  for e in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6; do step "dump Form8 $e text"; done
  if [ $way = real ]; then
    raise_form Form1
    surface_drag_real "$wx $wy $ww $wh" $((fx + 23)) $((fy + 24)) $((fx + 23 + drag[0])) $((fy + 24 + drag[1]))
    step idle
  else
    surface_drag_driver $((fx + 23)) $((fy + 24)) $((fx + 23 + drag[0])) $((fy + 24 + drag[1]))
    step idle
  fi
  for e in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6; do step "dump Form8 $e text"; done
  step "dump Form11"
  step "dump Form7"
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
  echo "$fx $fy" > "$w/$way.free"
done
yellow=255,255,0
read -r bx0 by0 bx1 by1 <<< "$(python3 "$w/box.py" "$w/driver.before.bmp" $yellow)"
read -r ax0 ay0 ax1 ay1 <<< "$(python3 "$w/box.py" "$w/driver.after.bmp" $yellow)"
check "the legend's top colour box is drawn before the drag" test "${bx0:-none}" != none
check "the driver's drag moved the legend by the drag" \
  test "$((${ax0:-0} - ${bx0:-0})) $((${ay0:-0} - ${by0:-0})) $((${ax1:-0} - ${ax0:-0}))" = "${drag[0]} ${drag[1]} $((${bx1:-0} - ${bx0:-0}))"
check "both runs found the same free part of the picture" cmp -s "$w/real.free" "$w/driver.free"
check "the pictures agree before the drag" cmp "$w/real.before.bmp" "$w/driver.before.bmp"
check "and after the real drag and the driver's drag" cmp "$w/real.after.bmp" "$w/driver.after.bmp"
crop() { grep -E '^Form8\.Edit[1-6]\.text=' "$w/$1.dump" | tail -6 | cut -d= -f2 | tr '\n' ' '; }
read -r fx fy < "$w/driver.free"
check "the crop corner followed the drag" \
  test "$(crop driver | cut -d' ' -f3,4)" = "$((fx + 20 + drag[0])) $((fy + 20 + drag[1]))"
check "the real drag and the driver's drag leave the same crop rectangle" test "$(crop real)" = "$(crop driver)"
check "and the same windows" diff <(grep -E '^Form(7|11)\.' "$w/real.dump") <(grep -E '^Form(7|11)\.' "$w/driver.dump")
finish
