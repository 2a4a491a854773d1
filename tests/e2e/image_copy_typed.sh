#!/usr/bin/env bash
# The image copy window's corner edits take typing: the width and height follow the typed
# corners at once, Enter takes them (normalised: the first corner upper left, clamped to the
# picture), an arrow moves the typed corner, and a save takes what is typed: the saved picture
# has the size the window shows, also for corners typed reversed or beyond the picture.
#   bash tests/e2e/image_copy_typed.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt" "draw,scale,200"
cat > "$w/typed.steps" <<STEPS
resize Form1 1000 700
idle
menu Form1 gcopy
set Form8 Edit1 text 200
set Form8 Edit2 text 100
set Form8 Edit3 text 500
set Form8 Edit4 text 300
echo typed
dump Form8 Edit1 text
dump Form8 Edit5 text
dump Form8 Edit6 text
answer save $w/typed.bmp
menu Form8 BMP1
echo reversed
set Form8 Edit1 text 640
key Form8 Edit1 Enter
dump Form8 Edit1 text
dump Form8 Edit3 text
dump Form8 Edit5 text
answer save $w/reversed.bmp
menu Form8 BMP1
echo beyond
set Form8 Edit3 text 99999
set Form8 Edit4 text 250
dump Form8 Edit5 text
dump Form8 Edit6 text
answer save $w/beyond.bmp
menu Form8 BMP1
echo arrow
set Form8 Edit1 text 300
click Form8 x_plus
dump Form8 Edit1 text
dump Form8 Edit5 text
STEPS
run_steps typed "$w/model.dat" "$w/cube.kzt" "$w/list.txt"
check "the driver ran the typing (exit $rc)" test "$rc" = 0
# The text after a marker line: section <marker> <Form.Control.text=> gives the value.
after() { sed -n "/^$1\$/,\$p" "$out" | grep -m1 "^$2=" | cut -d= -f2; }
bmp_size() { python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(); w,h=struct.unpack_from("<ii",b,18); print(w,abs(h))' "$1" 2>/dev/null; }
check "a typed corner stays as typed" test "$(after typed Form8.Edit1.text)" = 200
check "the width and height follow the typed corners" test "$(after typed Form8.Edit5.text) $(after typed Form8.Edit6.text)" = "300 200"
check "the save takes the typed rectangle ($(bmp_size "$w/typed.bmp"))" test "$(bmp_size "$w/typed.bmp")" = "300 200"
check "Enter takes a corner typed right of the other: the first corner is the left one" \
  test "$(after reversed Form8.Edit1.text) $(after reversed Form8.Edit3.text) $(after reversed Form8.Edit5.text)" = "500 640 140"
check "and the save is that rectangle ($(bmp_size "$w/reversed.bmp"))" test "$(bmp_size "$w/reversed.bmp")" = "140 200"
bw=$(after beyond Form8.Edit5.text)
check "a corner typed beyond the picture is held at its edge ($bw)" test -n "$bw" -a "${bw:-99999}" -lt 1000
check "the save is what the window shows ($(bmp_size "$w/beyond.bmp"))" \
  test "$(bmp_size "$w/beyond.bmp")" = "$bw $(after beyond Form8.Edit6.text)"
check "an arrow moves the typed corner" test "$(after arrow Form8.Edit1.text)" = 301
# Over the input-information picture the window shown and closed gives that picture back, its
# button still pressed, rather than the picture drawn anew.
cat > "$w/info.steps" <<STEPS
click Form1 nyuryoku_but
idle
dump Form1 nyuryoku_but bevel
answer save $w/info.bmp
menu Form8 BMP1
menu Form1 gcopy
idle
menu Form8 Close1
idle
dump Form1 nyuryoku_but bevel
answer save $w/info_closed.bmp
menu Form8 BMP1
STEPS
run_steps info "$w/model.dat" "$w/cube.kzt" "$w/list.txt"
check "the driver ran the information picture (exit $rc)" test "$rc" = 0
check "the input-information button stays pressed through the window" \
  test "$(grep '^Form1.nyuryoku_but.bevel=' "$out" | cut -d= -f2 | tr '\n' ' ')" = "bvLowered bvLowered "
check "and its picture comes back as it was" cmp -s "$w/info.bmp" "$w/info_closed.bmp"
finish
