#!/usr/bin/env bash
# The batch panel on the screen after a second registration, which makes the panel one row
# taller upwards: its first row's tick box and the column caption above the rows are drawn where
# the panel now stands (not left as the picture of the shorter panel), and the start button
# shows its caption at the right of the button row:
#   bash tests/display/batch_rows.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
cp "$src/tests/data/ccx/c3d8_beam.inp" "$w/one.inp"
cp "$src/tests/data/ccx/c3d8_beam.inp" "$w/two.inp"
start_driver batch_rows
for s in "resize Form1 1300 750" idle "menu Form1 bpanel_h" idle \
  "answer open $w/one.inp" "dblclick Form1 bfe1" idle "answer open $w/two.inp" "dblclick Form1 bfe2" idle; do
  step "$s"
done
ask "dump Form1 cdata_1 checked" "dump Form1 B_Start caption"
check "slot 1 is registered and ticked" grep -qx "Form1.cdata_1.checked=true" <<< "$answer"
check "the start button says what it does" grep -qx "Form1.B_Start.caption=計算開始" <<< "$answer"
read -r wx wy _ _ <<< "$(locate_of Form1)"
# dark_in FILE FORM-X FORM-Y W H: the picture holds dark pixels (a frame, a tick, text) there.
dark_in() {
  local n
  n=$(convert "$1" -crop "$4x$5+$(($2 - wx))+$(($3 - wy))" +repage -colorspace Gray -threshold 40% \
    -format '%[fx:int(w*h*(1-mean)+0.5)]' info: 2>/dev/null)
  [ "${n:-0}" -gt 3 ]
}
read -r tx ty tw th <<< "$(locate_of Form1 cdata_1)"
read -r lx ly lw lh <<< "$(locate_of Form1 batch_label_1)"
read -r bx by bw bh <<< "$(locate_of Form1 B_Start)"
drawn() { dark_in "$1" "$tx" "$ty" "$tw" "$th" && dark_in "$1" "$lx" "$ly" "$lw" "$lh" && dark_in "$1" "$bx" "$by" "$bw" "$bh"; }
shot_until "$w/rows.ppm" Form1 drawn
check "the first row's tick box is drawn where it stands" dark_in "$w/rows.ppm" "$tx" "$ty" "$tw" "$th"
check "the file column's caption is drawn above the rows" dark_in "$w/rows.ppm" "$lx" "$ly" "$lw" "$lh"
check "the start button's caption is drawn" dark_in "$w/rows.ppm" "$bx" "$by" "$bw" "$bh"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
