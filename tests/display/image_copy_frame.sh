#!/usr/bin/env bash
# The image copy window's frame on the picture shows what will be saved: corners typed in its
# edits (not yet taken by Enter) put a red frame on the main window's picture, its corner
# handles 14 pixels across, and the frame goes when the window closes; the saved picture is the
# frame's size:
#   bash tests/display/image_copy_frame.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt" "draw,angle,0,180,0" "draw,scale,200"
start_driver image_copy_frame
run_script "$w/cube.kzt" idle "resize Form1 1000 700" idle
# Where a screenshot of the main window is pure red: "handles outline" counts the two 14 x 14
# handles about the client points (200, 150) and (600, 400) that are all red and the outline's
# points (400, 150) and (600, 300) that are red. The window is 700 high with its menu bar, 25
# high, over the client area.
red_marks() {
  python3 - "$1" <<'PY'
import sys
from pictures import ppm_bytes
w, h, d = ppm_bytes(sys.argv[1])
bar = 25
red = lambda x, y: d[3 * ((y + bar) * w + x):3 * ((y + bar) * w + x) + 3] == b"\xff\x00\x00"
handle = lambda cx, cy: all(red(x, y) for y in range(cy - 7, cy + 7) for x in range(cx - 7, cx + 7))
print(handle(200, 150) + handle(600, 400), red(400, 150) + red(600, 300))
PY
}
unframed() { test "$(red_marks "$1")" = "0 0"; }
shot_until "$w/before.ppm" Form1 unframed
for line in "menu Form1 gcopy" "set Form8 Edit1 text 200" "set Form8 Edit2 text 150" "set Form8 Edit3 text 600" \
  "set Form8 Edit4 text 400"; do
  step "$line"
done
framed() { test "$(red_marks "$1")" = "2 2"; }
shot_until "$w/framed.ppm" Form1 framed
check "typed corners 200 150 600 400 frame the picture in red ($(red_marks "$w/framed.ppm"))" \
  framed "$w/framed.ppm"
ask "answer save $w/framed.bmp" "menu Form8 BMP1" idle
check "the save is the frame's rectangle" test "$(python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(); w,h=struct.unpack_from("<ii",b,18); print(w,abs(h))' "$w/framed.bmp" 2>/dev/null)" = "400 250"
step "menu Form8 Close1"
shot_until "$w/closed.ppm" Form1 unframed
check "closing the window takes the frame off the picture" unframed "$w/closed.ppm"
cp "$w/framed.ppm" "${TOLVA_KEEP_SHOT:-/dev/null}" 2>/dev/null
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
