#!/usr/bin/env bash
# A resize of the shown main window is the model's resize: a width of 500 is raised to the
# window's minimum of 630 and the window follows; a 1 x 1 resize ends the same way, never below.
# Each size is given by a real resize (xdotool), then, from 1000 x 700 again, by the driver's
# resize step; both leave the same window, the same main window state and the same picture.
# The help window too: it opens 834 wide (its picture panel 653), and widened to 1300 x 700 its
# picture panel follows, so the R-cover topic's right picture, beyond the narrow panel, shows,
# cut at the panel's bottom:
#   bash tests/display/resize.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
sizes=("500 300" "1 1")
start_driver resize
step idle
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"
# The window's first paint lays out its tool panels again from the start-script panel's place at
# that moment: a real resize made before it would be laid out in another order than the driver's.
shot_until "$w/start.ppm" Form1 settled || check "the main window was painted" false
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
    [ $k = 0 ] && { shot_until "$w/$way.ppm" Form1 settled || check "$way: the main window was shot" false; }
    locate_of Form1 > /dev/null
    tail -n +$((before + 1)) "$out" | grep -E '^Form1\.' >> "$w/$way.dump"
  done
done

step "menu Form1 SHELP"
step "click HELP BP_2"
step "dump HELP ListBox2 items"
wait_output '^HELP\.ListBox2\.items\[[0-9]+\]=Rカバー分割数$'
item=$(grep -E '^HELP\.ListBox2\.items\[[0-9]+\]=Rカバー分割数$' "$out" | head -1 | sed -E 's/.*\[([0-9]+)\].*/\1/')
step "set HELP ListBox2 item_index ${item:-0}"
step "click HELP ListBox2"
read -r _ _ hw _ <<< "$(locate_of HELP)"
check "the help window opens 834 wide" test "$hw" = 834
help=$(xdotool search --onlyvisible --classname "tolvanrix-HELP$" 2>/dev/null | head -1)
xdotool windowsize --sync "$help" 1300 700 2>/dev/null || xdotool windowsize "$help" 1300 700
for k in $(seq 50); do
  step idle
  read -r _ _ hw hh <<< "$(locate_of HELP)"
  [ "$hw" = 1300 ] && break
  sleep 0.1
done
check "widened to 1300 x 700 it stays so ($hw x $hh)" test "$hw x $hh" = "1300 x 700"
step "dump HELP Panel1 bounds"
wait_output '^HELP\.Panel1\.bounds=176 [0-9]+ 1119 '
check "its picture panel follows" grep -qE '^HELP\.Panel1\.bounds=176 [0-9]+ 1119 ' "$out"
before=$(geometry_lines)
read -r _ _ hw hh <<< "$(locate_of HELP Rcover_H)"
check "the right R-cover picture shows whole across ($hw)" test "$(geometry_lines)" -gt "$before" -a "$hw" = 305
check "and is cut at the panel's bottom ($hh)" test "$hh" -lt 350
stop_driver
check "the driver ended cleanly" test "$rc" = 0
check "the real resizes and the driver's leave the window the same size" cmp -s "$w/real.size" "$w/driver.size"
check "and the same main window" diff "$w/real.dump" "$w/driver.dump"
check "and the same picture of it" test "$(compare -metric AE "$w/real.ppm" "$w/driver.ppm" null: 2>&1)" = 0
finish
