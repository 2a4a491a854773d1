#!/usr/bin/env bash
# The main window shows its controls where the layout resolver puts them, and its picture between
# them: at 1000 x 700, controls of the tool rows, the right column and the bottom stand on the
# screen at the resolver's rectangles, filled with their own colours; after a script builds a
# 40 x 20 plate of shells and fits it, at least 95 % of the model's pixels of the saved picture
# show in the window at their places, at 1000 x 700 and at 1600 x 1200. Then a resize from
# outside to 40000 x 40000 (beyond what X draws) leaves the program answering, its window clamped:
#   bash tests/display/main_layout.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A plate of 40 x 20 quadrilateral shells in the x-y plane, turned to the viewer and fitted.
{
  printf '%s\r\n' "loop1,j=0,j=20" "node,j*100+1,0,j,0,j*100+41,40,j,0" "loopend1"
  printf '%s\r\n' "loop1,j=0,j=19" "loop2,i=0,i=39" "temp,a,j*100+i+1" "elem,a,a+1,a+101,a+100" "loopend2" "loopend1"
  printf '%s\r\n' "elemsel,all" "draw,angle,0,180,0" "draw,focus,auto" "draw,scale,auto" "draw,3" "end"
} > "$w/plate.kzt"
start_driver main_layout
step "resize Form1 1000 700"
step idle
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"

# The resolver's rectangles on the screen: the window's client area starts below its menu bar.
read -r wx wy _ _ <<< "$(locate_of Form1)"
shot_until "$w/controls.ppm" Form1 test -s || check "the main window was shot" false
cat > "$w/colour_at.py" <<'PY'
import sys
from pictures import ppm
w, h, px = ppm(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
print("RGB(%d,%d,%d)" % px(x, y) if 0 <= x < w and 0 <= y < h else "outside")
PY
for c in i_Panel_3 nyuryoku_but BitBtn_hida BitBtn_sita e_mac_1 Panel70; do
  ask "dump Form1 $c placed" "dump Form1 $c color"
  read -r px py pw ph <<< "$(sed -n "s/^Form1\.$c\.placed=//p" <<< "$answer")"
  colour=$(sed -n "s/^Form1\.$c\.color=//p" <<< "$answer")
  read -r sx sy sw sh <<< "$(locate_of Form1 "$c")"
  check "$c: shown at the resolver's place ($px $py $pw $ph)" test "$((sx - wx)) $((sy - wy - 25)) $sw $sh" = "$px $py $pw $ph"
  # Inside its border, clear of a centred caption.
  seen=$(python3 "$w/colour_at.py" "$w/controls.ppm" $((px + 4)) $((py + 25 + ph / 2)))
  check "$c: filled with its colour $colour (seen $seen)" test "$seen" = "$colour"
done

# The figure: the model's pixels of the saved picture against the screenshot of the window.
cat > "$w/model.py" <<'PY'
import struct, sys
def bmp(path):
    b = open(path, "rb").read()
    off, = struct.unpack_from("<I", b, 10)
    w, h = struct.unpack_from("<ii", b, 18)
    bpp, = struct.unpack_from("<H", b, 28)
    stride = (w * (bpp // 8) + 3) // 4 * 4
    def px(x, y):
        at = off + ((h - 1 - y) if h > 0 else y) * stride + x * (bpp // 8)
        return (b[at + 2], b[at + 1], b[at])
    return abs(w), abs(h), px
from pictures import ppm
bw, bh, picture = bmp(sys.argv[1])
sw, sh, shot = ppm(sys.argv[2])
# The model: every pixel of the picture that is not its white background (the shells' edges and
# the axes); shown where the window has the same colour at the same place below its menu bar.
model = shown = 0
for y in range(bh):
    for x in range(bw):
        p = picture(x, y)
        if p == (255, 255, 255): continue
        model += 1
        shown += x < sw and y + 25 < sh and shot(x, y + 25) == p
print("model", model)
print("shown", shown)
PY
for size in "1000 700" "1600 1200"; do
  tag=${size/ /x}
  for line in "resize Form1 $size" "idle" "show Form2" "answer open $w/plate.kzt" "menu Form2 macro1" "menu Form2 macrok1" \
    "menu Form2 Trace_draw" "idle" "answer save $w/picture_$tag.bmp" "menu Form8 BMP1" "hide Form2" "hide Form8" "idle"; do
    step "$line"
  done
  shot_until "$w/model_$tag.ppm" Form1 test -s || check "$tag: the main window was shot" false
  python3 "$w/model.py" "$w/picture_$tag.bmp" "$w/model_$tag.ppm" > "$w/model_$tag.out" 2>&1
  model=$(sed -n 's/^model //p' "$w/model_$tag.out")
  shown=$(sed -n 's/^shown //p' "$w/model_$tag.out")
  check "$tag: the picture has the model (${model:-none} pixels)" test "${model:-0}" -ge 20000
  check "$tag: at least 95 % of the model shows ($shown of $model)" test "$((${shown:-0} * 100))" -ge "$((${model:-1} * 95))"
done

# A resize from outside beyond what X draws: the program survives it and keeps answering.
xdotool windowsize "$main" 40000 40000 2>/dev/null
step idle
ask "dump Form1 bounds" || check "the program answers after a resize to 40000 x 40000" false
read -r _ _ fw fh <<< "$(sed -n 's/^Form1\.bounds=//p' <<< "$answer")"
check "the program answers after a resize to 40000 x 40000" test -n "$fw"
check "the window is clamped ($fw x $fh)" test "${fw:-0}" -le 3840 -a "${fh:-0}" -le 2400
step "resize Form1 1000 700"
ask idle "dump Form1 bounds"
check "and takes a size again" grep -q '^Form1\.bounds=[0-9-]* [0-9-]* 1000 700$' <<< "$answer"
stop_driver
check "the driver ran the steps" test "$rc" = 0
finish
