#!/usr/bin/env bash
# Boxes drawn on the picture move alike under a real drag (xdotool) and under the driver's mouse
# steps: on a solved cantilever's von Mises plot with an extreme value labelled, the contour
# legend, the max/min label and the data-file caption, each grabbed on its left edge, and the
# crop rectangle's second corner while the image copy window is shown. Before them the font
# size 14 is picked from the menu bar (a real pick, or the driver's menu step): the caption and
# the label are then 25 pixels high; then the size 9, which the drags' redraws show 20 high.
# Each run saves the picture (BMP) before and after the drags; the boxes move by the drags, and
# the two runs' pictures, crop edits and windows agree:
#   bash tests/display/overlay_drags.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
solve_deck c3d8_beam
# Most of the main window's surface lies under its controls: the drags start in a part of the
# picture no control covers, found in a screenshot as a white square of 50 pixels; its client
# coordinates (below the 25-pixel menu bar) are printed as "x y".
cat > "$w/free.py" <<'PY'
import sys
from pictures import ppm_bytes
W, H, px = ppm_bytes(sys.argv[1])
white = lambda x, y: px[(y * W + x) * 3:(y * W + x) * 3 + 3] == b"\xff\xff\xff"
for y in range(25 + 150, H - 200, 10):
    for x in range(300, W - 260, 10):
        if all(white(x + i, y + j) for j in range(0, 50, 2) for i in range(0, 50, 2)):
            print(x, y - 25)
            sys.exit(0)
sys.exit(1)
PY
# probe "<bmp> box R,G,B" | "<bmp> boxin R,G,B X0 Y0 X1 Y1" | "<bmp> pix X Y" | "<bmp> frame X Y" |
# "<bmp> count R,G,B"...: one answer a line, from one start of Python: boxin, box within a
# rectangle (the legend's own, whose white ground covers the faces); count, the pixels of a colour;
# box, the bounding box "x0 y0 x1 y1" of a colour in a saved picture ("none"
# without it); pix, "r,g,b n", the colour of a pixel and how many pixels from it down the column
# have that colour; frame, "r,g,b n" for a white box framed in a colour whose top left corner is
# the pixel: its colour and the box's height, from its top edge through its white inside to its
# bottom edge in that colour (0 when the frame is not closed there). The frame holds wherever the
# box lies: a box dragged onto the model's faces, which the run's end draws, stands on colour.
cat > "$w/probe.py" <<'PY'
import struct, sys
pictures = {}
def load(name):
    if name not in pictures:
        b = open(name, "rb").read()
        off, = struct.unpack_from("<I", b, 10)
        W, H = struct.unpack_from("<ii", b, 18)
        bpp, = struct.unpack_from("<H", b, 28)
        pictures[name] = (b, off, W, H, bpp // 8, (W * (bpp // 8) + 3) // 4 * 4)
    return pictures[name]
def at(p, x, y):
    b, off, W, H, n, stride = p
    if not (0 <= x < W and 0 <= y < abs(H)): return None
    i = off + (abs(H) - 1 - y if H > 0 else y) * stride + x * n
    return (b[i + 2], b[i + 1], b[i])
for ask in sys.argv[1:]:
    name, op, *v = ask.split()
    p = load(name)
    if op == "box":
        want = tuple(int(c) for c in v[0].split(","))
        pts = [(x, y) for y in range(abs(p[3])) for x in range(p[2]) if at(p, x, y) == want]
        xs, ys = [q[0] for q in pts], [q[1] for q in pts]
        print(*((min(xs), min(ys), max(xs), max(ys)) if pts else ("none",)))
    elif op == "pix":
        x, y = int(v[0]), int(v[1])
        c, n = at(p, x, y), 0
        while c is not None and at(p, x, y + n) == c: n += 1
        print("%s %d" % (",".join(map(str, c)) if c else "none", n))
    elif op == "boxin":
        want = tuple(int(c) for c in v[0].split(","))
        x0, y0, x1, y1 = (int(c) for c in v[1:5])
        pts = [(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if at(p, x, y) == want]
        xs, ys = [q[0] for q in pts], [q[1] for q in pts]
        print(*((min(xs), min(ys), max(xs), max(ys)) if pts else ("none",)))
    elif op == "count":
        want = tuple(int(c) for c in v[0].split(","))
        print(sum(1 for y in range(abs(p[3])) for x in range(p[2]) if at(p, x, y) == want))
    else:
        x, y = int(v[0]), int(v[1])
        c, n = at(p, x, y), 1
        while c is not None and at(p, x + 1, y + n) == (255, 255, 255): n += 1
        closed = c is not None and c != (255, 255, 255) and at(p, x + 1, y) == c and at(p, x + 1, y + n) == c
        print("%s %d" % (",".join(map(str, c)) if c else "none", n + 1 if closed else 0))
PY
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
  start_way $way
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
  # Font size 9, the sizes' first item: from the drags' redraws on, the boxes are 20 high.
  if [ $way = real ]; then
    menu_pick_real Form1 settei 1 Right Return
  else
    step "menu Form1 fsize_9"
  fi
  step idle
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
  # The legend takes the main window's font size: drawn again at 14, as it stood before the
  # drags, it shows how far the drag moved it; then the size 9 again.
  step "menu Form1 fsize_14"
  step idle
  step "answer save $w/$way.after14.bmp"
  step "menu Form8 BMP1"
  step "menu Form1 fsize_9"
  step idle
  # A turn: a drag from the free square's left edge, away from every box, 40 pixels to the right
  # (2 degrees); its release draws the contour again at the new angle.
  if [ $way = real ]; then
    surface_drag_real "$wx $wy $ww $wh" $((fx + 3)) $((fy + 45)) $((fx + 43)) $((fy + 45))
  else
    surface_drag_driver $((fx + 3)) $((fy + 45)) $((fx + 43)) $((fy + 45))
  fi
  step idle
  step "answer save $w/$way.turned.bmp"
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
# The legend's middle colour box (cyan; its top one lies under the label and caption before), looked
# for within the legend's place before and after (the faces, whose values all lie in the lowest
# band, are cyan too), at the font size 14 before and after the drag, and at the size 9 after it;
# the label (red) and the caption (blue): the corner pixel of each box before and after.
read -r fx fy < "$w/driver.free"
before=$w/driver.before.bmp after=$w/driver.after.bmp
mapfile -t got < <(python3 "$w/probe.py" "$before boxin 0,255,255 $((fx + 11)) $((fy + 6)) $((fx + 165)) $((fy + 118))" \
  "$w/driver.after14.bmp boxin 0,255,255 $((fx + 111)) $((fy + 66)) $((fx + 265)) $((fy + 178))" \
  "$before frame $((fx + 25)) $((fy + 20))" "$before frame $((fx + 35)) $((fy + 35))" \
  "$after frame $((fx + 230)) $((fy + 10))" "$after frame $((fx + 35)) $((fy + 175))" \
  "$after pix $((fx + 25)) $((fy + 20))" "$after pix $((fx + 35)) $((fy + 35))" \
  "$after boxin 0,255,255 $((fx + 111)) $((fy + 66)) $((fx + 205)) $((fy + 160))")
read -r bx0 by0 bx1 by1 <<< "${got[0]}"
read -r ax0 ay0 ax1 ay1 <<< "${got[1]}"
check "the legend's middle colour box is drawn before the drag" test "${bx0:-none}" != none
check "the driver's drag moved the legend by the drag" \
  test "$((${ax0:-0} - ${bx0:-0})) $((${ay0:-0} - ${by0:-0})) $((${ax1:-0} - ${ax0:-0}))" = "${drag[0]} ${drag[1]} $((${bx1:-0} - ${bx0:-0}))"
# At the size 9 the legend is smaller: its middle box stands nearer the legend's corner.
read -r nx0 _ _ _ <<< "${got[8]}"
check "at the font size 9 the dragged legend is drawn smaller" \
  test "$((${nx0:-9999} - fx - 110))" -lt "$((${bx0:-0} - fx - 10))"
check "both runs found the same free part of the picture" cmp -s "$w/real.free" "$w/driver.free"
check "the pictures agree before the drag" cmp "$w/real.before.bmp" "$w/driver.before.bmp"
check "and after the real drag and the driver's drag" cmp "$w/real.after.bmp" "$w/driver.after.bmp"
check "and drawn again at the size 14" cmp "$w/real.after14.bmp" "$w/driver.after14.bmp"
check "a turn by a real drag draws what the driver's turn draws" cmp "$w/real.turned.bmp" "$w/driver.turned.bmp"
# Every value lies in the lowest of the three bands: the faces are cyan, the plain mesh is not.
mapfile -t cyan < <(python3 "$w/probe.py" "$after count 0,255,255" "$w/real.turned.bmp count 0,255,255")
check "and the contour holds through the turn: the faces keep their band's colour" \
  test "${cyan[1]:-0}" -ge 50000 -a "${cyan[1]:-0}" -ge "$((${cyan[0]:-0} * 9 / 10))"
check "the extreme label and the caption are drawn 25 high at their places before the drags" \
  test "${got[2]} ${got[3]}" = "255,0,0 25 0,0,255 25"
check "the driver's drags moved them by their drags; after the font size 9 they are 20 high" \
  test "${got[4]} ${got[5]}" = "255,0,0 20 0,0,255 20"
check "and left their old places" test "${got[6]% *} ${got[7]% *}" = "255,255,255 255,255,255"
check "the font size 9 is ticked alone at the end" \
  test "$(grep -E '^Form1\.fsize_(9|12|14)\.checked=' "$w/driver.dump" | tr '\n' ' ')" = \
  "Form1.fsize_9.checked=true Form1.fsize_12.checked=false Form1.fsize_14.checked=false "
crop() { grep -E '^Form8\.Edit[1-6]\.text=' "$w/$1.dump" | tail -6 | cut -d= -f2 | tr '\n' ' '; }
check "the crop corner followed the drag" \
  test "$(crop driver | cut -d' ' -f3,4)" = "$((fx + 20 + drag[0])) $((fy + 20 + drag[1]))"
check "the real drag and the driver's drag leave the same crop rectangle" test "$(crop real)" = "$(crop driver)"
check "and the same windows" diff <(grep -E '^Form(7|11)\.|^Form1\.fsize' "$w/real.dump") <(grep -E '^Form(7|11)\.|^Form1\.fsize' "$w/driver.dump")
finish
