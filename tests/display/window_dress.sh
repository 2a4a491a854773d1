#!/usr/bin/env bash
# The English dress under real clicks and under the driver's clicks: the program started in
# English shows the view control window in English, and a real click on its "Top" button and on
# the main window's zoom button leave the same windows, and the same picture of the view control
# window, as the driver's clicks, each from a fresh start. Then, in the heat-exchanger edition, a real resize of the main
# window to 500 pixels wide, and the driver's resize step to the same, are raised to that
# edition's minimum of 800 alike:
#   bash tests/display/window_dress.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt"
make_english_drive
drive=$english_drive
# Each way starts from the same English start-up on a root of its own: the end of a run saves the
# settings, which the next start would read.
for way in real driver; do
  export TOLVANRIX_ROOT=$root/$way
  mkdir -p "$TOLVANRIX_ROOT"
  cp -r "$root/C" "$TOLVANRIX_ROOT/"
  start_driver $way
  run_script "$w/cube.kzt"
  for line in "show Form7" "idle"; do step "$line"; done
  # The script's run and drawing end before the clicks: under the sanitizers on a loaded machine
  # they take over a minute, longer than a click's locate waits.
  ask_wait=300 ask idle || check "$way: the script's run ended" false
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

# The heat-exchanger edition's minimum width, by a real resize and by the driver's resize step
# (after one back to 1000 x 700): both leave the window 800 wide, the same main window and the
# same picture of it.
export TOLVANRIX_EDITION=qz TOLVANRIX_ROOT=$root/qz
mkdir -p "$TOLVANRIX_ROOT"
drive=$(dirname "$bin")/tolvanrix-drive
start_driver qz
step idle
# The window's first paint lays out its tool panels again from the start-script panel's place at
# that moment: a real resize made before it would be laid out in another order than the driver's.
shot_until "$w/qz.start.ppm" Form1 settled || check "qz: the main window was painted" false
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "qz: the main window is shown" test -n "$main"
for way in real driver; do
  if [ $way = real ]; then
    [ -n "$main" ] && xdotool windowsize --sync "$main" 500 300 2>/dev/null
  else
    step "resize Form1 1000 700"
    step idle
    step "resize Form1 500 300"
  fi
  step idle
  read -r x y ww wh <<< "$(locate_of Form1)"
  check "qz, $way: a resize to 500 wide leaves the window 800 wide" test "$ww" = 800
  echo "$ww $wh" > "$w/qz.$way.size"
  before=$(wc -l < "$out")
  step "dump Form1"
  shot_until "$w/qz.$way.ppm" Form1 settled || check "qz, $way: the main window was shot" false
  tail -n +$((before + 1)) "$out" | grep -E '^Form1\.' > "$w/qz.$way.dump"
done
stop_driver
check "qz: the driver ended cleanly" test "$rc" = 0
check "qz: the real resize and the driver's leave the same size" cmp -s "$w/qz.real.size" "$w/qz.driver.size"
check "qz: and the same main window" diff "$w/qz.real.dump" "$w/qz.driver.dump"
check "qz: and the same picture of it" test "$(compare -metric AE "$w/qz.real.ppm" "$w/qz.driver.ppm" null: 2>&1)" = 0
finish
