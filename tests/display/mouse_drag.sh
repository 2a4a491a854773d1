#!/usr/bin/env bash
# A 30-pixel drag on the main window's own surface turns the view by the same angle whether
# xdotool drags the real window or the driver's mouse steps do it:
#   bash tests/display/mouse_drag.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

menu_h=25  # the menu bar above the main window's client area
for way in real driver; do
  start_way $way
  locate_of Form1 > /dev/null
  read -r wx wy ww wh <<< "$place"
  # A point of the window's own surface that no control of the flow layout covers (right of the
  # search combo's row).
  cx=$((ww - 80)) cy=460
  step "dump Form7 Edit2 text"
  if [ $way = real ]; then
    # Each event taken in before the next (as surface_drag_real does).
    xdo_at $((wx + cx)) $((wy + menu_h + cy)) mousedown 1
    taken_in
    xdo_at $((wx + cx + 15)) $((wy + menu_h + cy))
    taken_in
    xdo_at $((wx + cx + 30)) $((wy + menu_h + cy))
    taken_in
    xdotool mouseup 1
    taken_in
  else
    step "mouse Form1 down $cx $cy"
    step "mouse Form1 move $((cx + 15)) $cy"
    step "mouse Form1 move $((cx + 30)) $cy"
    step "mouse Form1 up $((cx + 30)) $cy"
    step idle
  fi
  step "dump Form7 Edit1 text"
  step "dump Form7 Edit2 text"
  step "dump Form7"
  step "dump Form1 BitBtn1 visible"
  stop_driver
  cp "$out" "$root/w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
  check "$way: the picture was found" test -n "$wx"
done
angles() { grep -E '^Form7\.Edit[12]\.text=' "$root/w/$1.dump"; }
# Before the drag no projection has shown the angles; after it the drag's projection shows them,
# Y turned by the 30 pixels (2 degrees, raised to the rotation step) from the start-up view.
for way in real driver; do
  check "$way: the drag projected the view" test "$(angles $way | sed -n 3p)" != "Form7.Edit2.text="
done
check "the real drag and the driver's drag leave the same view window" \
  test "$(angles real | sed -n 2,3p)" = "$(angles driver | sed -n 2,3p)"
check "and the same window state" \
  diff <(grep -E '^Form7\.' "$root/w/real.dump") <(grep -E '^Form7\.' "$root/w/driver.dump")
finish
