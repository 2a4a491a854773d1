#!/usr/bin/env bash
# The main window's view buttons give the same view under real clicks as under the driver's
# clicks, on a built model: zoom in and out, move right and up, the step arrows beside the
# three step combos, and an arrow held down (twenty quick clicks run the move step to its
# last item, "512.0", and stop there); the view control window's centre, scale and angles and the step
# combos' texts are compared after every case:
#   bash tests/display/view_buttons.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt"

# One control a case, pressed this many times.
cases=("BitBtn1 1" "BitBtn2 2" "BitBtn_migi 1" "BitBtn_ueue 1" "BitBtn13 1" "BitBtn21 1" "BitBtn16 1" "BitBtn15 20")
view_state() {
  step "dump Form1 ComboBox8 text"
  step "dump Form1 idou_combo text"
  step "dump Form1 kakudai_combo text"
  for e in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6; do step "dump Form7 $e text"; done
}
for way in real driver; do
  start_way $way
  run_script "$w/cube.kzt" "hide Form2" idle
  view_state
  for c in "${cases[@]}"; do
    read -r control times <<< "$c"
    if [ $way = real ]; then
      read -r x y cw ch <<< "$(locate_of Form1 "$control")"
      if [ -n "$x" ]; then
        # Windows shown beside the main window may lie over its buttons.
        main=$(xdotool search --onlyvisible --classname "tolvanrix-Form1$" 2>/dev/null | head -1)
        [ -n "$main" ] && xdotool windowraise "$main"
        xdo_at $((x + cw / 2)) $((y + ch / 2)) click --repeat "$times" --delay 30 1
      fi
    else
      locate_of Form1 "$control" > /dev/null
      for k in $(seq "$times"); do step "click Form1 $control"; done
    fi
    step idle
    view_state
  done
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
done
state() { grep -E '^Form[0-9]+\.' "$w/$1.dump"; }
distinct() { grep "^$1=" "$w/driver.dump" | sort -u | wc -l; }
check "zoom in and out gave three scales" test "$(distinct Form7.Edit6.text)" -ge 3
check "the moves moved the centre" test "$(distinct Form7.Edit4.text)" -ge 2 -a "$(distinct Form7.Edit5.text)" -ge 2
check "the arrows stepped the rotation and zoom steps" test "$(distinct Form1.ComboBox8.text)" -ge 2 -a "$(distinct Form1.kakudai_combo.text)" -ge 2
check "the held arrow ran the move step to its last item" \
  test "$(grep '^Form1.idou_combo.text=' "$w/driver.dump" | tail -1)" = "Form1.idou_combo.text=512.0"
check "real clicks and the driver's clicks leave the same view after every case" diff <(state real) <(state driver)
finish
