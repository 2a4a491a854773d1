#!/usr/bin/env bash
# What the information window and the post-processing panel show after a result is read through
# the result menu's open dialog (the program starts in Japanese):
#   bash tests/e2e/result_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# A load without a parameter-file ending says so in the information window.
cp "$src/tests/data/listings/plate_heat.out" "$root/w/"
cat > "$root/w/heat.steps" <<STEPS
answer open $root/w/plate_heat.out
menu Form1 Dread
dump Form13 Para_Edit_E text
STEPS
run_steps heat
check "heat listing: the load ends without an error" test "$rc" = 0
check "heat listing: no parameter-file ending is shown as not set" has "Form13.Para_Edit_E.text=未設定"

# A NISA static listing whose stress blocks carry principal lines: the panel lists the principal
# stresses, the displacements and (its nodes carry temperatures) the temperature in place of UZ,
# and shows the first principal stress.
cp "$src/tests/data/listings/plate_nisa.out" "$root/w/"
cat > "$root/w/nisa.steps" <<STEPS
answer open $root/w/plate_nisa.out
menu Form1 Dread
dump Form11 post_koumoku_combo items
dump Form11 post_koumoku_combo text
STEPS
run_steps nisa
check "NISA listing: the load ends without an error" test "$rc" = 0
n=0
for item in SX SY SZ ミーゼス 主応力１ 主応力２ 主応力３ 主応力１（旧） UX UY 温度; do
  check "NISA listing: item $n is $item" has "Form11.post_koumoku_combo.items[$n]=$item"
  n=$((n + 1))
done
check "NISA listing: the first principal stress is shown" has "Form11.post_koumoku_combo.text=主応力１"

# A CalculiX result of two steps: the panel keeps its own title and captions its step list; the
# first step made current lists its stresses with the item box at the panel's top edge (where a
# load lays it out too).
solve_deck two_step
cat > "$root/w/ccx.steps" <<STEPS
answer open $root/w/two_step.frd
menu Form1 Dread
dump Form11 post_koumoku_combo bounds
set Form11 Iter text 1
click Form11 Panel5
idle
dump Form11 post_koumoku_combo bounds
dump Form11
STEPS
run_steps ccx
check "CalculiX result: the load ends without an error" test "$rc" = 0
check "CalculiX result: the panel's title is its own" has "Form11.caption=ポスト処理パネル"
check "CalculiX result: the step list is captioned" has "Form11.Label5.caption=回　数"
check "CalculiX result: the step panel is shown" has "Form11.BPanel4.visible=true"
check "CalculiX result: the item box is at the top edge" grep -qE "^Form11.post_koumoku_combo.bounds=194 0 " "$out"
check "CalculiX result: step 1 shows its first stress" has "Form11.post_koumoku_combo.text=SXX 応力1"
check "CalculiX result: the set button is pressed" has "Form11.Panel5.bevel=bvLowered"

finish
