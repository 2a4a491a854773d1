#!/usr/bin/env bash
# The script window through the window-step driver: a script opened through the open dialog
# reports its loop6 line (E1) on that line; a continuous run of slots 1 to 3 that fails in slot 2,
# and a click on that message, shows slot 2's file at the line while slot 1 stays the slot;
# text edited in the memo (with CP932-only characters) is saved as CP932 with CR LF; typing not
# yet saved outlives a result load:
#   bash tests/e2e/script_window.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
printf 'node,1,0,0,0\nloop6,i=1,i=2\nloopend6\nend\n' > "$w/Loop six.kzt"
printf 'temp,a,1\nend\n' > "$w/First1.kzt"
printf 'temp,b,1\ntemp,c,2\nwar,"warning in slot two"\nend\n' > "$w/Second.kzt"
printf 'temp,d,1\nend\n' > "$w/Third3.kzt"

# 1. Opened through the open dialog: E1 on line 1, named by the file.
cat > "$w/open.steps" <<STEPS
show Form2
answer open $w/Loop six.kzt
click Form2 open_btn
idle
dump Form2 ListBox_Process items
dump Form2 File_Now text
dump Form2 memo_macro lines
STEPS
run_steps open
check "open: every step ran (the program reports the loop error: exit 1)" test "$rc" = 1
check "open: the loop6 line is reported as E1 with its file and line" \
  has "Form2.ListBox_Process.items[0]=エラー　入力ファイルLoop six（読込前）事前チェックエラーです。　ファイル Loop six 1 行目ループ文　loop6　が不適切です"
check "open: the name field shows the file" has "Form2.File_Now.text=Loop six"
check "open: the memo holds the file and one blank line" \
  bash -c "grep -qx 'Form2.memo_macro.lines.count=5' '$out' && grep -qx 'Form2.memo_macro.lines\[4\]= ' '$out'"

# 2. Slots 1 to 3, continuous mode, run; slot 2 fails.
register="show Form2
answer open $w/First1.kzt
menu Form2 macro1
answer open $w/Second.kzt
menu Form2 macro2
answer open $w/Third3.kzt
menu Form2 macro3
menu Form2 macrok1
menu Form2 renzoku
menu Form2 Trace_draw
idle"
printf '%s\nlist\n' "$register" > "$w/run.steps"
run_steps run
check "run: every step ran (slot 2 fails: exit 1)" test "$rc" = 1
index=$(grep -v '^Form' "$out" | grep -n 'warning in slot two' | head -1 | cut -d: -f1)
check "run: slot 2's warning is listed" test -n "$index"
index=$((${index:-1} - 1))
# Slot 1 shown again, then the message of slot 2 clicked.
printf '%s\nmenu Form2 macrok1\nset Form2 ListBox_Process item_index %s\nclick Form2 ListBox_Process\nidle\n' "$register" "$index" > "$w/link.steps"
cat >> "$w/link.steps" <<'STEPS'
dump Form2 File_Now text
dump Form2 Edit_Num text
dump Form2 List_file item_index
dump Form2 macrok1 checked
dump Form2 macrok2 checked
dump Form2 memo_macro lines
STEPS
run_steps link
check "link: every step ran" test "$rc" = 1
check "link: slot 2's file is shown" has "Form2.File_Now.text=Second"
check "link: at the message's line" has "Form2.Edit_Num.text=2"
check "link: the file list marks slot 2" has "Form2.List_file.item_index=1"
check "link: the slot stays slot 1" bash -c "grep -qx 'Form2.macrok1.checked=true' '$out' && grep -qx 'Form2.macrok2.checked=false' '$out'"
check "link: the memo holds slot 2's lines" has 'Form2.memo_macro.lines[2]=war,"warning in slot two"'

# 3. An edit saved through the overwrite item: CP932 with CR LF, "～" and a kanji kept.
printf 'end\n' > "$w/Edited.kzt"
cat > "$w/save.steps" <<STEPS
show Form2
answer open $w/Edited.kzt
click Form2 open_btn
set Form2 memo_macro text 節点,1,0,0,0 ! 1～2
answer box Yes
menu Form2 Save2
idle
dump Form2 henkou_keikoku_panel visible
STEPS
run_steps save
check "save: the driver ended cleanly" test "$rc" = 0
check "save: the file is CP932 with CR LF" \
  test "$(iconv -f CP932 -t UTF-8 "$w/Edited.kzt" | od -An -c | tr -s ' \n' ' ')" = \
       "$(printf '節点,1,0,0,0 ! 1～2\r\n' | od -An -c | tr -s ' \n' ' ')"
check "save: the CP932 bytes of ～ (81 60)" bash -c "od -An -tx1 '$w/Edited.kzt' | tr -d ' \n' | grep -q '8160'"
check "save: the changed mark is cleared" has "Form2.henkou_keikoku_panel.visible=false"

# 4. A result load hides the window; unsaved typing stays in the memo with its changed mark (and
# saves afterwards), while a text as read is cleared.
solve_deck c3d8_beam
printf 'end\n' > "$w/Typed.kzt"
load_result() {  # load_result <name> <typing step or nothing>
  cat > "$w/$1.steps" <<STEPS
show Form2
answer open $w/Typed.kzt
click Form2 open_btn
$2
answer open $w/c3d8_beam.frd
menu Form1 Dread
idle
dump Form2
dump Form2 memo_macro lines
dump Form2 henkou_keikoku_panel visible
answer box Yes
menu Form2 Save2
idle
STEPS
  run_steps "$1"
}
load_result typed "set Form2 memo_macro text 節点,1,0,0,0 ! typed before the load"
check "typed: the load ran" test "$rc" -le 1
check "typed: the window is hidden" has "Form2.visible=false"
check "typed: the typing is kept" has "Form2.memo_macro.lines[0]=節点,1,0,0,0 ! typed before the load"
check "typed: still marked as changed" has "Form2.henkou_keikoku_panel.visible=true"
check "typed: and it saves afterwards" grep -q "typed before the load" "$w/Typed.kzt"
printf 'end\n' > "$w/Typed.kzt"
load_result asread ""
check "as read: the load ran" test "$rc" -le 1
check "as read: the memo is cleared" has "Form2.memo_macro.lines.count=0"
check "as read: nothing is marked" has "Form2.henkou_keikoku_panel.visible=false"
finish
