#!/usr/bin/env bash
# The join panel of a second exchanger model through the window-step driver, in the
# heat-exchanger edition: a 12-series script with the import-panel command is rebuilt by a design
# data read; ticking the import box takes the model (ready); the right and left placement
# buttons append it beside the current model; a second click on the pressed side and the restore
# button bring the current model back; unticking drops it. A design file with another fin count
# makes the separate placement fail: both buttons released, the box usable, the model alone.
#   bash tests/e2e/join_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
export TOLVANRIX_EDITION=QZ
w=$root/w
# Design files with 10 and 12 fins (line 25, columns 13-21).
awk 'NR == 25 { $0 = substr($0, 1, 12) "       10" substr($0, 22) } { print }' "$src/tests/fixtures/heatx/small.qui" > "$w/fins10.qui"
awk 'NR == 25 { $0 = substr($0, 1, 12) "       12" substr($0, 22) } { print }' "$src/tests/fixtures/heatx/small.qui" > "$w/fins12.qui"
write_join_wall "$w/12wall.kzt"

cat > "$w/join.steps" <<STEPS
answer open $w/fins10.qui
menu Form1 QvOvant1
dump Form1 torikomi visible
dump Form1 torikomi enabled
set Form1 ComboBox10 text 分離
dump Form1 Edit43 visible
click Form1 CheckBox1
dump Form1 CheckBox1 checked
dump Form1 migi font_color
click Form1 migi
dump Form1 migi bevel
dump Form1 CheckBox1 enabled
dump Form1 StatusBar1
click Form1 hida
dump Form1 hida bevel
dump Form1 migi bevel
click Form1 hida
dump Form1 hida bevel
dump Form1 CheckBox1 enabled
dump Form1 StatusBar1
click Form1 migi
click Form1 naka
dump Form1 migi bevel
dump Form1 naka font_color
answer open $w/fins12.qui
menu Form1 QvOvant1
set Form1 ComboBox10 item_index 2
set Form1 ComboBox10 text
click Form1 migi
dump Form1 migi bevel
dump Form1 CheckBox1 enabled
dump Form1 StatusBar1
click Form1 CheckBox1
dump Form1 CheckBox1 checked
dump Form1 migi font_color
STEPS
run_steps join "$w/start.inp" "$w/12wall.kzt" "$w/list.txt"
check "the steps run (exit $rc)" test "$rc" = 0
check "the import-panel command shows the panel" has "Form1.torikomi.visible=true"
check "and enables it for a 12-series script" has "Form1.torikomi.enabled=true"
check "the separate join hides the pipe distance" has "Form1.Edit43.visible=false"
check "ticking takes the model" has "Form1.CheckBox1.checked=true"
check "ready: black placement fonts" has "Form1.migi.font_color=RGB(0,0,0)"
check "placed right: migi pressed" has "Form1.migi.bevel=bvLowered"
check "placed: the box is disabled" has "Form1.CheckBox1.enabled=false"
check "placed: both models' nodes" grep -q "節点=50 " "$out"
check "placed left: hida pressed" has "Form1.hida.bevel=bvLowered"
check "the same side again: ready, the box enabled" test "$(grep -c 'Form1.CheckBox1.enabled=true' "$out")" = 2
check "the current model alone again" grep -q "節点=25 " "$out"
check "restore: naka grey" has "Form1.naka.font_color=RGB(128,128,128)"
check "the refused placement says why" grep -q "フィン枚数を、取込データと同一設定にして下さい。【　Qv-Ovantでの設定です　】　バッファのフィン枚数=10 現在のフィン枚数=12" "$w/join.err"
check "the refused placement leaves the box usable" test "$(grep 'Form1.CheckBox1.enabled=' "$out" | tail -1)" = "Form1.CheckBox1.enabled=true"
check "and both buttons released" test "$(grep 'Form1.migi.bevel=' "$out" | tail -1)" = "Form1.migi.bevel=bvRaised"
check "and the current model alone" test "$(grep '節点=' "$out" | tail -1 | grep -c '節点=25 ')" = 1
check "unticking drops the model" has "Form1.CheckBox1.checked=false"
check "off: grey placement fonts" has "Form1.migi.font_color=RGB(128,128,128)"
finish
