#!/usr/bin/env bash
# Boxes drawn on the picture move alike under a real drag (xdotool) and under the driver's mouse
# steps: on a solved cantilever's von Mises plot with the largest value labelled, the contour
# legend, the max/min label and the data-file caption, each grabbed on its left edge, and the
# crop rectangle's second corner while the image copy window is shown. Before them the font
# size 14 is picked from the menu bar (a real pick, or the driver's menu step): the caption and
# the label are then 25 pixels high. Each run saves the picture (BMP) before and after the
# drags; the boxes move by the drags, and the two runs' pictures, crop edits and windows agree:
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
# pix <bmp> X Y...: for each point "r,g,b n", its colour and how many pixels from it down the
# column have that colour (a box's left edge: the box's height).
cat > "$w/pix.py" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
off, = struct.unpack_from("<I", b, 10)
W, H = struct.unpack_from("<ii", b, 18)
bpp, = struct.unpack_from("<H", b, 28)
stride = (W * (bpp // 8) + 3) // 4 * 4
def at(x, y):
    if not (0 <= x < W and 0 <= y < abs(H)): return None
    p = off + (abs(H) - 1 - y if H > 0 else y) * stride + x * (bpp // 8)
    return (b[p + 2], b[p + 1], b[p])
v = [int(a) for a in sys.argv[2:]]
for x, y in zip(v[0::2], v[1::2]):
    c, n = at(x, y), 0
    while c is not None and at(x, y + n) == c: n += 1
    print("%s %d" % (",".join(map(str, c)) if c else "none", n))
PY
pix() { python3 "$w/pix.py" "$@"; }
free_square() { python3 "$w/free.py" "$1" > "$w/free.txt"; }
# The contour is drawn, the picture saved; then the legend (at its start place 40, 60) is brought
# by the driver's steps to the free square, where the case's drag starts.
setup=("answer open $w/c3d8_beam.frd" "menu Form1 Dread" "set Form11 Node_Elem text 節点"
  "set Form11 post_koumoku_combo text ミーゼス" "click Form11 BitBtn16" "set Form11 Edit1 text 3"
  "set Form11 Edit2 text 0" "set Form11 Edit3 text 30000" "set Form11 CheckBox1 checked true"
  "click Form11 b_button" "idle")
# The drags: the box's corner is brought by the driver from its start place to a place in the
# free square (the press point, one pixel right of the left edge, then lies in the free square),
# then the real or the driver's drag moves it by its vector. Places relative to the free square's
# corner: legend (10, 5), label (25, 20), caption (35, 35); vectors (100, 60), (205, -10), (0, 140):
# the boxes end apart, and none within 8 pixels of another's edge, where they snap to each other.
drag=(100 60)
boxes=("10 5 100 60" "25 20 205 -10" "35 35 0 140")
for way in real driver; do
  export TOLVANRIX_ROOT=$root/$way
  mkdir -p "$TOLVANRIX_ROOT"
  start_driver $way
  for line in "${setup[@]}"; do step "$line"; done
  step "dump Form1 StatusBar1 items[0]"
  check "$way: the contour is drawn" wait_output '^Form1\.StatusBar1\.items\[0\]= ミーゼス　分布図描画$'
  # Font size 14: the settings menu's first item opens the sizes, 14 is their last.
  if [ $way = real ]; then
    step "dump Form1 N31 visible"
    wait_output '^Form1\.N31\.visible=true$' || check "$way: the font size menu is shown" false
    menu_pick_real Form1 settei 1 Right Down Down Down Down Down Return
  else
    step "menu Form1 fsize_14"
  fi
  step idle
  if ! shot_until "$w/$way.ppm" Form1 free_square; then
    check "$way: a part of the picture is free of controls" false
    stop_driver
    continue
  fi
  read -r fx fy < "$w/free.txt"
  # The extreme value labelled (the rank one step up); the window's height places the caption's start.
  step "click Form11 BitBtn1"
  step "dump Form11 Edit4 text"
  step "dump Form1 bounds"
  wait_output '^Form1\.bounds=' || true
  read -r _ _ _ H <<< "$(sed -n 's/^Form1\.bounds=//p' "$out" | tail -1)"
  starts=("40 60" "300 70" "30 $((${H:-0} - 128))")
  for k in 0 1 2; do
    read -r sx sy <<< "${starts[k]}"
    read -r bx by _ _ <<< "${boxes[k]}"
    surface_drag_driver $((sx + 1)) $((sy + 5)) $((fx + bx + 1)) $((fy + by + 5))
  done
  step idle
  step "answer save $w/$way.before.bmp"
  step "menu Form8 BMP1"
  read -r wx wy ww wh <<< "$(locate_of Form1)"
  [ $way = real ] && raise_form Form1
  for k in 0 1 2; do
    read -r bx by dx dy <<< "${boxes[k]}"
    x0=$((fx + bx + 1)) y0=$((fy + by + 5))
    if [ $way = real ]; then
      surface_drag_real "$wx $wy $ww $wh" $x0 $y0 $((x0 + dx)) $((y0 + dy))
    else
      surface_drag_driver $x0 $y0 $((x0 + dx)) $((y0 + dy))
    fi
    step idle
  done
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
  for m in fsize_9 fsize_12 fsize_14; do step "dump Form1 $m checked"; done
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
  echo "$fx $fy" > "$w/$way.free"
done
# The legend's middle colour box (cyan): its top one lies under the label and caption before.
cyan=0,255,255
read -r bx0 by0 bx1 by1 <<< "$(python3 "$w/box.py" "$w/driver.before.bmp" $cyan)"
read -r ax0 ay0 ax1 ay1 <<< "$(python3 "$w/box.py" "$w/driver.after.bmp" $cyan)"
check "the legend's middle colour box is drawn before the drag" test "${bx0:-none}" != none
check "the driver's drag moved the legend by the drag" \
  test "$((${ax0:-0} - ${bx0:-0})) $((${ay0:-0} - ${by0:-0})) $((${ax1:-0} - ${ax0:-0}))" = "${drag[0]} ${drag[1]} $((${bx1:-0} - ${bx0:-0}))"
check "both runs found the same free part of the picture" cmp -s "$w/real.free" "$w/driver.free"
check "the pictures agree before the drag" cmp "$w/real.before.bmp" "$w/driver.before.bmp"
check "and after the real drag and the driver's drag" cmp "$w/real.after.bmp" "$w/driver.after.bmp"
# The label (red) and the caption (blue): the corner pixel of each box before and after, and
# the height of its left edge.
read -r fx fy < "$w/driver.free"
label=$(pix "$w/driver.before.bmp" $((fx + 25)) $((fy + 20)) $((fx + 35)) $((fy + 35)) | tr '\n' ' ')
moved=$(pix "$w/driver.after.bmp" $((fx + 230)) $((fy + 10)) $((fx + 35)) $((fy + 175)) | tr '\n' ' ')
left=$(pix "$w/driver.after.bmp" $((fx + 25)) $((fy + 20)) $((fx + 35)) $((fy + 35)) | cut -d' ' -f1 | tr '\n' ' ')
check "the extreme label and the caption are drawn 25 high at their places before the drags" \
  test "$label" = "255,0,0 25 0,0,255 25 "
check "the driver's drags moved them by their drags" test "$moved" = "255,0,0 25 0,0,255 25 "
check "and left their old places" test "$left" = "255,255,255 255,255,255 "
check "the font size 14 is ticked alone" \
  test "$(grep -E '^Form1\.fsize_(9|12|14)\.checked=' "$w/driver.dump" | tr '\n' ' ')" = \
  "Form1.fsize_9.checked=false Form1.fsize_12.checked=false Form1.fsize_14.checked=true "
crop() { grep -E '^Form8\.Edit[1-6]\.text=' "$w/$1.dump" | tail -6 | cut -d= -f2 | tr '\n' ' '; }
check "the crop corner followed the drag" \
  test "$(crop driver | cut -d' ' -f3,4)" = "$((fx + 20 + drag[0])) $((fy + 20 + drag[1]))"
check "the real drag and the driver's drag leave the same crop rectangle" test "$(crop real)" = "$(crop driver)"
check "and the same windows" diff <(grep -E '^Form(7|11)\.|^Form1\.fsize' "$w/real.dump") <(grep -E '^Form(7|11)\.|^Form1\.fsize' "$w/driver.dump")
finish
