#!/usr/bin/env bash
# The join panel on the window display, in the heat-exchanger edition: a 12-series script with the
# import-panel command is rebuilt by a design data read, the import box is ticked and the right
# placement pressed; the screenshot shows the pressed button in the scheme's accent colour and the
# released one in the import colour. The screenshot is kept in TOLVA_SCREENSHOTS (default:
# screenshots/ in the folder the test runs in).
#   bash tests/display/join_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
export TOLVANRIX_EDITION=QZ
w=$root/w
awk 'NR == 25 { $0 = substr($0, 1, 12) "       10" substr($0, 22) } { print }' "$src/tests/fixtures/heatx/small.qui" > "$w/fins10.qui"
write_join_wall "$w/12wall.kzt"

start_driver join "$w/start.inp" "$w/12wall.kzt" "$w/list.txt"
step "answer open $w/fins10.qui"
step "menu Form1 QvOvant1"
step "set Form1 ComboBox10 text 分離"
step "click Form1 CheckBox1"
step "click Form1 migi"
step "show Form1"
step "idle"
step "locate Form1"
wait_output '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' || true
step "locate Form1 migi"
step "locate Form1 hida"
step "dump Form1 migi color"
step "dump Form1 hida color"
wait_output '^Form1.hida.color=' || true
step "screenshot $w/join_panel.ppm Form1"
step "dump Form1 migi bevel"
wait_output '^Form1.migi.bevel=' || true
stop_driver
check "the driver ran every step (exit $rc)" test "$rc" = 0
check "the placement is pressed" grep -qx "Form1.migi.bevel=bvLowered" "$out"
mapfile -t places < <(grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out")
# The colour 3 pixels below the top edge in the middle of a control, inside the window's picture.
pixel() {
  local wx wy ww wh x y cw ch px py
  read -r wx wy ww wh <<< "${places[0]}"
  read -r x y cw ch <<< "$1"
  px=$((x - wx + cw / 2))
  py=$((y - wy + 3))
  convert "$w/join_panel.ppm" -format "RGB(%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)])" info:
}
migi=$(sed -n 's/^Form1.migi.color=//p' "$out")
hida=$(sed -n 's/^Form1.hida.color=//p' "$out")
check "the pressed placement shows its accent colour ($migi)" test "$(pixel "${places[1]}")" = "$migi"
check "the released one shows the import colour ($hida)" test "$(pixel "${places[2]}")" = "$hida"
check "the two differ" test "$migi" != "$hida"
n=$(screen_colours "$w/join_panel.ppm")
check "the main window shows its controls ($n colours)" test "$n" -ge 3
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep" && cp "$w/join_panel.ppm" "$keep/join_panel.ppm"
finish
