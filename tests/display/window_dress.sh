#!/usr/bin/env bash
# The English dress under real clicks and under the driver's clicks: the program started in
# English shows the view control window in English, and a real click on its "Top" button and on
# the main window's zoom button leave the same windows, and the same picture of the view control
# window, as the driver's clicks. Then, in the heat-exchanger edition, a real resize of the main
# window to 500 pixels wide is raised to that edition's minimum of 800:
#   bash tests/display/window_dress.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt"
make_english_drive
drive=$english_drive
for way in real driver; do
  start_driver $way
  run_script "$w/cube.kzt"
  for line in "show Form7" "idle"; do step "$line"; done
  for c in "Form7 Panel09" "Form1 BitBtn1"; do
    if [ $way = real ]; then
      raise_form "${c% *}"
      click_on $c
    else
      step "click $c"
    fi
    step idle
  done
  step "dump Form7"
  step "dump Form1 BitBtn1 caption"
  shot_until "$w/$way.ppm" Form7 test -s || check "$way: the view control window was shot" false
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
done
check "the view control window is dressed in English" \
  grep -qx -e 'Form7.caption=Set View' "$w/driver.dump"
check "its standard views too" grep -qx 'Form7.Panel09.caption=Top' "$w/driver.dump"
check "the Top button set the top view" grep -qx 'Form7.Edit1.text=-90' "$w/driver.dump"
check "real clicks and the driver's clicks leave the same windows" \
  diff <(grep -E '^Form[0-9]+\.' "$w/real.dump") <(grep -E '^Form[0-9]+\.' "$w/driver.dump")
check "and the same picture of the view control window" \
  test "$(compare -metric AE "$w/real.ppm" "$w/driver.ppm" null: 2>&1)" = 0

# The heat-exchanger edition's minimum width.
export TOLVANRIX_EDITION=qz TOLVANRIX_ROOT=$root/qz
mkdir -p "$TOLVANRIX_ROOT"
drive=$(dirname "$bin")/tolvanrix-drive
start_driver qz
step idle
read -r x y ww wh <<< "$(locate_of Form1)"
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "qz: the main window is shown" test -n "$main"
[ -n "$main" ] && xdotool windowsize --sync "$main" 500 400 2>/dev/null
sleep 0.3
step idle
read -r x y ww wh <<< "$(locate_of Form1)"
check "qz: a resize to 500 wide leaves the window 800 wide" test "$ww" = 800
stop_driver
check "qz: the driver ended cleanly" test "$rc" = 0
finish
