#!/usr/bin/env bash
# The window-step driver against a started program, in a fresh TOLVANRIX_ROOT:
#   bash tests/e2e/drive.sh <tolvanrix-binary> <source-dir>
# (tolvanrix-drive is built beside tolvanrix.)
source "$(dirname "$0")/common.sh"
cp "$src/examples/first.kzt" "$root/w/first.kzt"
run() {  # run <name> <steps text> [ARGS...]: steps file w/<name>.steps, output w/<name>.out/.err/.rc
  local name=$1 steps=$2
  shift 2
  printf '%s\n' "$steps" > "$root/w/$name.steps"
  "$drive" "$root/w/$name.steps" "$@" > "$root/w/$name.out" 2> "$root/w/$name.err"
  echo $? > "$root/w/$name.rc"
}
rc() { cat "$root/w/$1.rc"; }
out() { cat "$root/w/$1.out"; }

# 1. A command-line start of the example, then the main window and the message list.
run script "# after the run
dump Form1 Edit11 visible
dump TForm2 ListBox_Process items.count

list" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list.txt"
check "script run through the driver ends as the program does" test "$(rc script)" = 0
check "main-window error box dumped" grep -qx "Form1.Edit11.visible=false" "$root/w/script.out"
check "list prints the message list as the list file holds it" \
  diff <(out script | grep -v '^Form') <(iconv -f CP932 -t UTF-8 "$root/w/list.txt" | tr -d '\r')
check "the message count matches the list" \
  grep -qx "Form2.ListBox_Process.items.count=$(out script | grep -vc '^Form')" "$root/w/script.out"
check "the run's nodes are listed" grep -q "節点 4 を (7.5, 0, 0)に設定しました。" "$root/w/script.out"

# 2. Set and dump round trips, Japanese text included; a form found by its caption.
run roundtrip "set Form1 Editk text 12.5
dump Form1 Editk text
set TForm2 Edit_Tikan text 置換 する
dump Form2 Edit_Tikan text
set Form1 CheckBox1 checked true
dump Form1 CheckBox1 checked
set Form1 K100 checked true
dump Form1 K100
set Form1 ProgressBar1 position 42
dump Form1 ProgressBar1 position
set Form1 e_zokusei_mat item_index 2
dump Form1 e_zokusei_mat item_index
dump Form1 e_zokusei_mat items" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list2.txt"
check "set and dump run" test "$(rc roundtrip)" = 0
check "edit text round trip" grep -qx "Form1.Editk.text=12.5" "$root/w/roundtrip.out"
check "Japanese text with a space round trip" grep -qx "Form2.Edit_Tikan.text=置換 する" "$root/w/roundtrip.out"
check "check box round trip" grep -qx "Form1.CheckBox1.checked=true" "$root/w/roundtrip.out"
check "menu item dump: caption and tick" \
  bash -c "grep -qx 'Form1.K100.caption=&_100' '$root/w/roundtrip.out' && grep -qx 'Form1.K100.checked=true' '$root/w/roundtrip.out'"
check "progress position round trip" grep -qx "Form1.ProgressBar1.position=42" "$root/w/roundtrip.out"
check "item index round trip" grep -qx "Form1.e_zokusei_mat.item_index=2" "$root/w/roundtrip.out"
check "combo items dumped" \
  bash -c "grep -qx 'Form1.e_zokusei_mat.items.count=8' '$root/w/roundtrip.out' && grep -qx 'Form1.e_zokusei_mat.items\[1\]=材料番号' '$root/w/roundtrip.out'"

# 3. Mistakes end the run with exit code 2 and a message; later steps do not run.
run badcontrol "dump Form1 Editk text
click Form1 K5000
dump Form1 Editk text" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list3.txt"
check "unknown control: exit 2" test "$(rc badcontrol)" = 2
check "unknown control named with file and line" grep -q "badcontrol.steps:2: unknown control K5000 on Form1" "$root/w/badcontrol.err"
check "no step after the error ran" test "$(out badcontrol | wc -l)" = 1

run badstep "dump Form1 Editk text
press Form1 Editk" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list4.txt"
check "unknown step: exit 2" test "$(rc badstep)" = 2
check "unknown step named" grep -q "badstep.steps:2: unknown step press" "$root/w/badstep.err"

run badform "dump Form99" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list5.txt"
check "unknown form: exit 2" test "$(rc badform)" = 2
check "unknown form named" grep -q "unknown form Form99" "$root/w/badform.err"

run badproperty "set Form1 Panel26 text x" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list6.txt"
check "a property the control lacks: exit 2" test "$(rc badproperty)" = 2
check "the missing property named" grep -q "Form1.Panel26 has no property text to set" "$root/w/badproperty.err"

# 4. Answers queue for the next dialog: a script registered in start-up slot 2 through the open
#    dialog, then unregistered after a Yes; a malformed answer is refused. No ARGS: a window start.
run answers "answer open $root/w/first.kzt
menu Form1 Set_kidou2
dump Form1 e_mac_2 caption
dump Form1 mp2 enabled
answer box Yes
menu TForm1 mp2
dump Form1 e_mac_2 caption
dump Form1 mp2 enabled"
check "window start with answers runs" test "$(rc answers)" = 0
check "the open answer registers the slot, the Yes unregisters it" diff <(out answers) <(printf '%s\n' \
  "Form1.e_mac_2.caption=first" "Form1.mp2.enabled=true" "Form1.e_mac_2.caption=" "Form1.mp2.enabled=false")

run caption "dump 表示関連 Edit1 visible"
check "a form found by its caption" test "$(out caption)" = "Form7.Edit1.visible=true"

# 5. A click on a registered slot's button runs its script; the list shows the run.
run click "answer open $root/w/first.kzt
menu Form1 Set_kidou2
click Form1 e_mac_2
idle
dump Form1 e_mac_2 bevel
list"
check "slot button click runs" test "$(rc click)" = 0
check "the pressed slot button is lowered" grep -qx "Form1.e_mac_2.bevel=bvLowered" "$root/w/click.out"
check "the slot's script ran to its end" test "$(tail -n 1 "$root/w/click.out")" = "スクリプト処理　終了です "
check "its nodes are listed" grep -q "節点 4 を (7.5, 0, 0)に設定しました。" "$root/w/click.out"
run badanswer "answer box Maybe" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list7.txt"
check "malformed answer: exit 2" test "$(rc badanswer)" = 2

# 6. A result chosen in the result menu's open dialog: an Abaqus listing loads, the window ends
#    free in the result view; a listing cut short is refused and the window is free again.
cp "$src/tests/data/listings/abaqus_shell.dat" "$root/w/shell.dat"
head -n 40 "$src/tests/data/listings/abaqus_solids.dat" > "$root/w/cut.dat"
run result "answer open $root/w/shell.dat
menu Form1 Dread
dump Form13 Data_Type text
dump Form13 Model_info_NE text
dump Form1 File1 visible
dump Form1 Dread enabled
dump Form11 b_button enabled
dump Form1 FIX1 visible
dump Form1 e_mac_1 font_color
dump Form1 e_mac_30 font_color"
check "result load through the dialog runs" test "$(rc result)" = 0
# No script is current: no slot is marked, every slot caption is grey.
check "the listing loads as an Abaqus result and the window is free" diff <(out result) <(printf '%s\n' \
  "Form13.Data_Type.text=Abaqus" "Form13.Model_info_NE.text= 節点数=4 要素数=1  最大節点番号=4" \
  "Form1.File1.visible=true" "Form1.Dread.enabled=true" "Form11.b_button.enabled=true" "Form1.FIX1.visible=true" \
  "Form1.e_mac_1.font_color=RGB(128,128,128)" "Form1.e_mac_30.font_color=RGB(128,128,128)")
run badresult "answer open $root/w/shell.dat
menu Form1 Dread
answer open $root/w/cut.dat
answer box OK
menu Form1 Dread
dump Form13 Model_info_NE text
dump Form1 File1 visible
dump Form1 Dread enabled"
check "a cut listing keeps the loaded model and frees the window" diff <(out badresult) <(printf '%s\n' \
  "Form13.Model_info_NE.text= 節点数=4 要素数=1  最大節点番号=4" "Form1.File1.visible=true" "Form1.Dread.enabled=true")
check "the cut listing is refused naming file and line" grep -q "cut.dat の 40 行目: ファイルが表の途中で終わっています" "$root/w/badresult.err"

# 7. A user's resize without windows: taken at the next pump, raised to the minimum of 630 x 350.
run resize "resize Form1 500 300
dump Form1 bounds
idle
dump Form1 bounds
resize Form1 1200 800
idle
dump Form1 bounds"
check "the resize step waits for the pump and the form's minimum holds" \
  test "$(out resize | cut -d' ' -f3,4 | tr '\n' ' ')" = "1000 700 630 350 1200 800 "

exit $fail
