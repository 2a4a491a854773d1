#!/usr/bin/env bash
# A resize of the shown main window is the model's resize: a width of 500 is raised to the
# window's minimum of 630 and the window follows; a 1 x 1 resize ends the same way, never below.
# The help window too: it opens 834 wide (its picture panel 653), and widened to 1300 x 700 its
# picture panel follows, so the R-cover topic's right picture, beyond the narrow panel, shows,
# cut at the panel's bottom.
#   bash tests/display/resize.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

start_driver resize
step idle
step "locate Form1"
wait_output '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "olvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"
width_of_last() { grep -E '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$out" | tail -1 | cut -d' ' -f3; }
height_of_last() { grep -E '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$out" | tail -1 | cut -d' ' -f4; }
for size in "500 400" "1 1"; do
  before=$(grep -cE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$out")
  xdotool windowsize --sync "$main" $size 2>/dev/null || xdotool windowsize "$main" $size
  sleep 0.3
  step idle
  step "locate Form1"
  for k in $(seq 100); do
    [ "$(grep -cE '^[0-9]+ [0-9]+ [0-9]+ [0-9]+$' "$out")" -gt "$before" ] && break
    sleep 0.1
  done
  check "a resize to $size leaves the window 630 wide" test "$(width_of_last)" = 630
  check "and at least 350 high" test "$(height_of_last)" -ge 350
done

step "menu Form1 SHELP"
step "click HELP BP_2"
step "dump HELP ListBox2 items"
wait_output '^HELP\.ListBox2\.items\[[0-9]+\]=Rカバー分割数$'
item=$(grep -E '^HELP\.ListBox2\.items\[[0-9]+\]=Rカバー分割数$' "$out" | head -1 | sed -E 's/.*\[([0-9]+)\].*/\1/')
step "set HELP ListBox2 item_index ${item:-0}"
step "click HELP ListBox2"
read -r _ _ w _ <<< "$(locate_of HELP)"
check "the help window opens 834 wide" test "$w" = 834
help=$(xdotool search --onlyvisible --classname "tolvanrix-HELP$" 2>/dev/null | head -1)
xdotool windowsize --sync "$help" 1300 700 2>/dev/null || xdotool windowsize "$help" 1300 700
for k in $(seq 50); do
  step idle
  read -r _ _ w h <<< "$(locate_of HELP)"
  [ "$w" = 1300 ] && break
  sleep 0.1
done
check "widened to 1300 x 700 it stays so ($w x $h)" test "$w x $h" = "1300 x 700"
step "dump HELP Panel1 bounds"
wait_output '^HELP\.Panel1\.bounds=176 [0-9]+ 1119 '
check "its picture panel follows" grep -qE '^HELP\.Panel1\.bounds=176 [0-9]+ 1119 ' "$out"
before=$(geometry_lines)
read -r _ _ w h <<< "$(locate_of HELP Rcover_H)"
check "the right R-cover picture shows whole across ($w)" test "$(geometry_lines)" -gt "$before" -a "$w" = 305
check "and is cut at the panel's bottom ($h)" test "$h" -lt 350
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
