#!/usr/bin/env bash
# A resize of the shown main window is the model's resize: a width of 500 is raised to the
# window's minimum of 630 and the window follows; a 1 x 1 resize ends the same way, never below.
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
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
