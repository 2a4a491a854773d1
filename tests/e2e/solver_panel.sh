#!/usr/bin/env bash
# The solver settings panel driven through the windows: opened from its menu item, a version
# chosen and an own NEi Nastran folder typed, saved, closed, and the boxes read back in the panel
# opened again:
#   bash tests/e2e/solver_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
printf 'end\n \n' > "$root/w/s.kzt"
cat > "$root/w/panel.steps" <<'STEPS'
set Form1 y_solve visible true
menu Form1 y_solve
dump Form1 a_panel visible
dump Form1 a_panel3 caption
dump Form1 power_shell text
dump Form1 power_shell item_index
dump Form1 data_readg enabled
set Form1 C_ABAQ text 6.8.4
click Form1 C_ABAQ
dump Form1 E_ABAQ text
dump Form1 E_ABAQ color
set Form1 c_NEi text Other (DoubleClick&ReadNastran.EXE)
click Form1 c_NEi
set Form1 e_NEi text E:\My NEi
click Form1 sol_Set_panel
dump Form1 a_panel visible
dump Form1 e_NEi color
click Form1 sol_close_panel
dump Form1 a_panel visible
menu Form1 y_solve
set Form1 e_NEi text
set Form1 c_NEi text Other (DoubleClick&ReadNastran.EXE)
click Form1 c_NEi
dump Form1 e_NEi text
STEPS
run_steps panel "$root/w/model.dat" "$root/w/s.kzt" "$root/w/list.txt"
check "the steps ran" test "$rc" = 0
check "opened from the menu" test "$(grep -m1 '^Form1.a_panel.visible=' "$out")" = "Form1.a_panel.visible=true"
check "its caption" has "Form1.a_panel3.caption=ソルバー設定"
check "a first start runs the batches by the command processor" has "Form1.power_shell.text=MS-DOS"
check "which is the shell choice's first item" has "Form1.power_shell.item_index=0"
check "the result-reading label box beside it takes no typing" has "Form1.data_readg.enabled=false"
check "Abaqus 6.8.4: its command" grep -q '^Form1.E_ABAQ.text=.:\\SIMULIA\\Abaqus\\6.8-4\\exec\\abq684$' "$out"
check "Abaqus chosen: its row highlighted" has "Form1.E_ABAQ.color=RGB(255,180,255)"
check "NEi Nastran chosen: its row highlighted" has "Form1.e_NEi.color=RGB(255,180,255)"
check "saved: the panel stays open" test "$(grep '^Form1.a_panel.visible=' "$out" | sed -n 2p)" = "Form1.a_panel.visible=true"
check "closed: the panel hidden" test "$(grep '^Form1.a_panel.visible=' "$out" | tail -1)" = "Form1.a_panel.visible=false"
check "the saved own folder comes back" has 'Form1.e_NEi.text=E:\My NEi'
finish
