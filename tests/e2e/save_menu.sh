#!/usr/bin/env bash
# The Output menu through the window-step driver, in a fresh TOLVANRIX_ROOT: after a command-line
# start of a script with two output files, "save under a new name" with the save dialog answered
# writes both decks under the new names, and the overwrite item then writes them again.
#   bash tests/e2e/save_menu.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
printf 'solver,calculix,_a.inp\nnode,1,0,0,0\nnode,2,1,0,0\nnodesel,all\noutput,"*NODE"\noutput_node,calc
solver,calculix,_b.inp,,2\noutput,"second file"\nend\n \n' > "$root/w/s.kzt"
cat > "$root/w/menu.steps" <<STEPS
answer save $root/w/menu_a.inp
answer box Yes
menu Form1 Output_2
dump Form1 Output_1 enabled
dump Form1 Output_1 caption
dump Form13 Edit16 text
dump Form13 Edit17 text
answer box Yes
menu Form1 Output_1
dump Form13 Edit16 text
STEPS
run_steps menu "$root/w/cl_a.inp" "$root/w/s.kzt" "$root/w/list.txt"
check "the driven saves end well (exit $rc)" test "$rc" = 0
check "the command-line start saved its two decks" test -s "$root/w/cl_a.inp" -a -s "$root/w/cl_b.inp"
check "the first deck under the dialog's name" cmp -s "$root/w/cl_a.inp" "$root/w/menu_a.inp"
check "the second deck takes its own tail" test "$(cat "$root/w/menu_b.inp")" = "$(printf 'second file\r')"
check "the overwrite item is enabled" has "Form1.Output_1.enabled=true"
check "the overwrite item names the save" has "Form1.Output_1.caption=menu_a& 前回のバッチ計算デ－タに上書"
check "both decks in batch slots 1 and 2" \
  bash -c "grep -qx 'Form13.Edit16.text=バッチ1' '$root/w/menu.out' && grep -qx 'Form13.Edit17.text=バッチ2' '$root/w/menu.out'"
check "the overwrite puts the first deck back into slot 1" test "$(grep -c 'Form13.Edit16.text=バッチ1' "$root/w/menu.out")" = 2
finish
