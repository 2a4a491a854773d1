#!/usr/bin/env bash
# The picture reaches the screen through a shared memory segment when the X server offers one,
# and through the toolkit's own image drawing otherwise: the same script shown both ways gives the
# same window, pixel for pixel (the segment's words in the server's order, its rows at the
# picture's place, the strips beside the picture in the window's colour):
#   bash tests/display/picture_ways.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt" "draw,angle,30,200,10" "draw,scale,150"
# shot WAY: the main window of a start on a root of its own, shot once the run's picture shows.
face_shown() { test "$(screen_colours "$1")" -gt 4; }
shot() {
  start_way "$1"
  run_script "$w/cube.kzt" idle
  shot_until "$w/$1.ppm" Form1 face_shown
  stop_driver
  check "the driver ran the steps ($1)" test "$rc" = 0
  check "the screenshot was taken ($1)" test -s "$w/$1.ppm"
}
shot shared
TOLVANRIX_PLAIN_PICTURE=1 shot plain
unset TOLVANRIX_PLAIN_PICTURE
cat > "$w/same.py" <<'PY'
import sys
from pictures import ppm_colours as ppm
aw, ah, a = ppm(sys.argv[1])
bw, bh, b = ppm(sys.argv[2])
print("size", aw, ah, bw, bh)
print("colours", len(set(a)))
print("differ", sum(1 for x, y in zip(a, b) if x != y) if (aw, ah) == (bw, bh) else -1)
PY
python3 "$w/same.py" "$w/shared.ppm" "$w/plain.ppm" > "$w/same.out" 2>&1
value() { sed -n "s/^$1 //p" "$w/same.out"; }
check "the picture has the model's colours" test "$(value colours)" -gt 4
check "both ways give the same window, pixel for pixel" test "$(value differ)" = 0
[ $fail = 0 ] || cat "$w/same.out"
finish
