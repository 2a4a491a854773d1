#!/usr/bin/env bash
# The filter bar and the list window end to end, through the window-step driver:
#   bash tests/e2e/filter_drive.sh <tolvanrix-binary> <source-dir>
# A script builds a row of nodes and bars; the steps set slot 2 to an x range, run it on the
# nodes and on the elements, and read the effect through the list window and the counts.
source "$(dirname "$0")/common.sh"
# Nodes 1..11 at x = 0, 2, ..., 20 and bars between neighbours (elements 1..10).
printf '%s\r\n' "! a row of nodes and bars" "loop1, i=1, i=11" "node, i, 2*(i-1), 0, 0" "loopend1" \
  "loop1, i=1, i=10" "elem, i, i+1" "loopend1" "end" > "$root/w/row.kzt"
cat > "$root/w/filter.steps" <<'EOF'
show Form6
set Form4 ComboBox_2 text 座標で選択　X
set Form4 Edit_min_2 text 0
set Form4 Edit_max_2 text 10
set Form4 smode_2 text 全体
click Form4 nsel_b_2
dump Form4 label2 caption
dump Form4 label2 visible
dump Form6 Edit_n text
dump Form6 ListBox_NXYZ items.count
dump Form6 ListBox_NXYZ items[5]
dump Form6 Edit_e text
click Form4 esel_b_2
dump Form6 Edit_e text
dump Form6 ListBox_Elem items.count
dump Form6 ListBox_Elem items[0]
set Form4 Edit_max_2 text abc(
click Form4 esel_b_2
dump Form6 Edit_e text
EOF
run_steps filter "$root/w/model.dat" "$root/w/row.kzt" "$root/w/list.txt"
check "the driver ran the steps" test "$rc" = 0
check "the node run is the first of its chain" has "Form4.label2.caption=1"
check "its order label is shown" has "Form4.label2.visible=true"
check "six nodes lie in x 0..10" has "Form6.Edit_n.text=6"
check "the list holds them" has "Form6.ListBox_NXYZ.items.count=6"
check "the last row is node 6" grep -q "^Form6.ListBox_NXYZ.items\[5\]=000006," "$out"
check "a new node run starts from the whole model: every element stays flagged" has "Form6.Edit_e.text=10"
check "the element run flags the five bars in range" test "$(grep -c '^Form6.Edit_e.text=5$' "$out")" = 2
check "the element list holds them" has "Form6.ListBox_Elem.items.count=5"
check "the first element line" grep -q "^Form6.ListBox_Elem.items\[0\]=000001,000001,000001,000001,000001," "$out"
finish
