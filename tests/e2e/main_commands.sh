#!/usr/bin/env bash
# The main window's own menu items through the window-step driver: "スクリプト読込み" opens a
# script and runs it, the script window's run fills the information window with its summary, the help menu's information
# item shows the window with its task and version, and the settings menu's four-node items tick.
#   bash tests/e2e/main_commands.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
printf 'node,1,0,0,0\r\nnode,2,1,0,0\r\nnode,3,1,1,0\r\nnode,4,0,1,0\r\nelem,1,2,3,4\r\nend\r\n' > "$root/w/plate.kzt"
cat > "$root/w/cmds.steps" <<STEPS
answer open $root/w/plate.kzt
menu Form1 Read
dump Form1 Read checked
show Form2
click Form2 Sakusei_Start
dump Form13 Data_Scrip_Model text
dump Form13 Edit8 text
menu Form1 V_info
dump Form13
dump Form13 edit_task text
dump Form13 edit4 text
menu Form1 solid_4
dump Form1 solid_4 checked
dump Form1 Shell_4 checked
STEPS
run_steps cmds
check "the driven commands end well (exit $rc)" test "$rc" = 0
check "the open item is unticked after its run" has "Form1.Read.checked=false"
check "the run summary counts the script" grep -q '^Form13.Data_Scrip_Model.text= スクリプト総処理数=' "$out"
check "the output line of the summary" grep -q '^Form13.Edit8.text= ソルバー用データ　出力数=0' "$out"
check "the information window is shown" has "Form13.visible=true"
check "with the task number" has "Form13.edit_task.text=Task=1"
check "and the version" grep -q '^Form13.edit4.text= バージョン=' "$out"
check "four-node elements as solids" has "Form1.solid_4.checked=true"
check "and no longer as shells" has "Form1.Shell_4.checked=false"
finish
