#!/usr/bin/env bash
# Element lines of the list window list the nodes of each element's kind, through the
# window-step driver:
#   bash tests/e2e/list_window_drive.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
# A unit cube's nodes, a quadrilateral, a wedge and a bar.
printf '%s\r\n' "node,1,0,0,0" "node,2,1,0,0" "node,3,1,1,0" "node,4,0,1,0" "node,5,0,0,1" "node,6,1,0,1" \
  "node,7,1,1,1" "node,8,0,1,1" "elem,1,2,3,4" "elem,1,2,3,3,5,6,7,7" "elem,1,2" "end" > "$root/w/kinds.kzt"
cat > "$root/w/kinds.steps" <<'STEPS'
show Form6
set Form4 ComboBox_2 text 座標で選択　X
set Form4 Edit_min_2 text -1
set Form4 Edit_max_2 text 2
set Form4 smode_2 text 全体
click Form4 esel_b_2
dump Form6 ListBox_Elem items.count
dump Form6 ListBox_Elem items[0]
dump Form6 ListBox_Elem items[1]
dump Form6 ListBox_Elem items[2]
STEPS
run_steps kinds "$root/w/model.dat" "$root/w/kinds.kzt" "$root/w/list.txt"
check "the driver ran the steps" test "$rc" = 0
check "the three elements are listed" has "Form6.ListBox_Elem.items.count=3"
check "a quadrilateral lists four nodes" has "Form6.ListBox_Elem.items[0]=000001,000001,000001,000001,000001,000002,000003,000004,"
check "a wedge lists its six corners" \
  has "Form6.ListBox_Elem.items[1]=000002,000001,000001,000001,000001,000002,000003,000005,000006,000007,"
check "a bar lists two nodes" has "Form6.ListBox_Elem.items[2]=000003,000001,000001,000001,000001,000002,"
finish
