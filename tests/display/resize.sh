#!/usr/bin/env bash
# A resize of the shown main window is the model's resize: a width of 500 is raised to the
# window's minimum of 630 and the window follows; a 1 x 1 resize ends the same way, never below.
# Each size is given by a real resize (xdotool), then, from 1000 x 700 again, by the driver's
# resize step; both leave the same window, the same main window state and the same picture:
#   bash tests/display/resize.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
sizes=("500 300" "1 1")
start_driver resize
step idle
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"
for way in real driver; do
  [ $way = driver ] && step "resize Form1 1000 700"
  for k in 0 1; do
    if [ $way = real ]; then
      xdotool windowsize --sync "$main" ${sizes[k]} 2>/dev/null || xdotool windowsize "$main" ${sizes[k]}
    else
      step "resize Form1 ${sizes[k]}"
    fi
    step idle
    read -r x y ww wh <<< "$(locate_of Form1)"
    echo "$ww $wh" >> "$w/$way.size"
    check "$way: a resize to ${sizes[k]} leaves the window 630 wide" test "$ww" = 630
    check "$way: and at least 350 high" test "${wh:-0}" -ge 350
    before=$(wc -l < "$out")
    step "dump Form1"
    [ $k = 0 ] && { shot_until "$w/$way.ppm" Form1 test -s || check "$way: the main window was shot" false; }
    locate_of Form1 > /dev/null
    tail -n +$((before + 1)) "$out" | grep -E '^Form1\.' >> "$w/$way.dump"
  done
done
stop_driver
check "the driver ended cleanly" test "$rc" = 0
check "the real resizes and the driver's leave the window the same size" cmp -s "$w/real.size" "$w/driver.size"
check "and the same main window" diff "$w/real.dump" "$w/driver.dump"
check "and the same picture of it" test "$(compare -metric AE "$w/real.ppm" "$w/driver.ppm" null: 2>&1)" = 0
finish
