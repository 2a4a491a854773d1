#!/usr/bin/env bash
# The main window is on the screen as large as asked, its menu bar included: the driver's resize
# to 1000 x 700 gives a window of 1000 x 700, and a picture 47 less high (1000 x 653), as a real
# resize to 1400 x 950 gives one of 1400 x 903.
# A user's enlarging of the main window (a real resize by xdotool) draws the picture anew at the
# new size: the saved picture is as large as the window and
# holds the model, and the screenshot shows the picture's white where the window grew, not the
# window's grey until a draw button is pressed:
#   bash tests/display/resize_redraw.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt" "draw,angle,0,180,0" "draw,scale,200"
start_driver resize_redraw
run_script "$w/cube.kzt" idle "resize Form1 1000 700" idle
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"
read -r _ _ ww wh <<< "$(locate_of Form1)"
check "the driver's resize to 1000 x 700 shows a window of that size, menu bar included ($ww x $wh)" test "$ww x $wh" = "1000 x 700"
eval "$(xdotool getwindowgeometry --shell "$main" 2>/dev/null | grep -E '^(WIDTH|HEIGHT)=')"
check "and so does the X server ($WIDTH x $HEIGHT)" test "$WIDTH x $HEIGHT" = "1000 x 700"
ask "answer save $w/small.bmp" "menu Form8 BMP1" idle
xdotool windowsize --sync "$main" 1400 950 2>/dev/null || xdotool windowsize "$main" 1400 950
for k in $(seq 50); do
  step idle
  read -r _ _ ww wh <<< "$(locate_of Form1)"
  [ "$ww" = 1400 ] && break
  sleep 0.1
done
check "the window took the new width ($ww x $wh)" test "$ww" = 1400
# The screenshot where the window grew: below and right of the old picture, left of the tool
# column, the picture's white.
grown_white() {
  test "$(convert "$1" -crop 200x150+1020+600 +repage -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -1 | grep -oE '\( *[0-9]+, *[0-9]+, *[0-9]+\)' | head -1 | tr -d ' ')" = "(255,255,255)"
}
shot_until "$w/shot.ppm" Form1 grown_white
check "the screenshot shows the picture's white where the window grew" grown_white "$w/shot.ppm"
# Shot before anything else draws: the save below.
ask "answer save $w/large.bmp" "menu Form8 BMP1" idle
# The size of a BMP and how many of its pixels are neither white nor black (the model's face).
size_and_face() {
  python3 - "$1" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
off, = struct.unpack_from("<I", b, 10)
w, h = struct.unpack_from("<ii", b, 18)
n = struct.unpack_from("<H", b, 28)[0] // 8
stride = (w * n + 3) // 4 * 4
face = 0
for y in range(abs(h)):
    row = b[off + y * stride:off + y * stride + w * n]
    for i in range(0, w * n, n):
        c = row[i + 2] << 16 | row[i + 1] << 8 | row[i]
        face += c not in (0, 0xFFFFFF)
print(w, abs(h), face)
PY
}
read -r sw sh sface <<< "$(size_and_face "$w/small.bmp" 2>/dev/null)"
read -r lw lh lface <<< "$(size_and_face "$w/large.bmp" 2>/dev/null)"
check "before the resize the picture is 1000 x 653 with the cube ($sw x $sh, $sface)" test "$sw x $sh" = "1000 x 653" -a "${sface:-0}" -gt 1000
# The window's height holds the menu bar above the form's client area; the picture is the form's
# height less 47, whichever way the size came.
check "after it the picture is 1400 x 903 ($lw x $lh)" test "$lw x $lh" = "1400 x 903"
check "and holds the cube, drawn anew ($lface)" test "${lface:-0}" -gt "$sface"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
