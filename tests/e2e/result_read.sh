#!/usr/bin/env bash
# Result loading through the windows: the result-read menu, its open dialog answered with the
# .frd that ccx writes for a small cantilever, then the post-processing panel's texts (the
# program starts in Japanese).
#   bash tests/e2e/result_read.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
solve_deck c3d8_beam
cat > "$root/w/load.steps" <<STEPS
answer open $root/w/c3d8_beam.frd
menu Form1 Dread
dump Form11
dump Form13 Data_Type text
dump Form11 Iter items
dump Form11 post_koumoku_combo items
set Form11 Node_Elem text 節点
set Form11 post_koumoku_combo text ミーゼス
click Form11 BitBtn16
dump Form11 Edit1 text
dump Form11 Edit2 text
dump Form11 b_button bevel
click Form11 b_button
dump Form11 b_button bevel
STEPS
run_steps load
# No unknown control or malformed step (exit code 2 or 4); the program's own code may be 1 when
# the load stops with an error.
check "the steps ran" test "$rc" -le 1
check "the panel is shown" has "Form11.visible=true"
check "the result is CalculiX's" grep -qx "Form13.Data_Type.text=CalculiX" "$root/w/load.out"
check "the program ends without an error" test "$rc" = 0
check "one step listed" bash -c "grep -qx 'Form11.Iter.items.count=1' '$root/w/load.out' && grep -qx 'Form11.Iter.items\[0\]=1' '$root/w/load.out'"
check "the stress items of the file" diff <(sed -n 's/^Form11.post_koumoku_combo.items\[\([0-9]*\)\]=//p' "$out" | awk '!seen[$0]++') \
  <(printf '%s\n' "SXX 応力1" "SYY 応力2" "SZZ 応力3" "SXY 応力4" "SYZ 応力5" "SZX 応力6" "ミーゼス" "主応力 1" "主応力 2" "主応力 3" "UX" "UY" "UZ")
check "automatic range of von Mises starts at 0" has "Form11.Edit2.text=0.00000"
# The whole-form dump lists the button too: the last two lines are the ones before and after the click.
check "the contour button is raised before the contour" test "$(grep '^Form11.b_button.bevel=' "$out" | tail -n 2 | head -n 1)" != "Form11.b_button.bevel=bvLowered"
check "pressed look" test "$(grep '^Form11.b_button.bevel=' "$out" | tail -n 1)" = "Form11.b_button.bevel=bvLowered"
finish
