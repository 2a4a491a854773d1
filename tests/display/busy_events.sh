#!/usr/bin/env bash
# While a script runs, real input reaches only the stop button: a click on the view control
# window (locked by the run) turns nothing, the window manager's close button of the main window
# (its Close item greyed) neither asks nor closes, and the stop button ends the run. The same
# events queued by the driver's post steps leave the same windows:
#   bash tests/display/busy_events.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A loop that only the stop button ends within the test's time.
printf '%s\r\n' "loop1,i=1,i=2000000000" "temp,a,i" "loopend1" "end" > "$w/long.kzt"

rect_lines() { grep -cE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out"; }
# next_rect <count before>: the newest "x y w h" line once there are more than before (20 s).
next_rect() {
  local k
  for k in $(seq 200); do
    [ "$(rect_lines)" -gt "$1" ] && break
    sleep 0.1
  done
  grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out" | tail -1
}
click_middle() {  # click_middle "x y w h"
  local x y cw ch
  read -r x y cw ch <<< "$1"
  xdotool mousemove --sync $((x + cw / 2)) $((y + ch / 2)) click 1
}
for way in real driver; do
  export TOLVANRIX_ROOT=$root/$way
  mkdir -p "$TOLVANRIX_ROOT"
  start_driver $way
  for line in "show Form2" "answer open $w/long.kzt" "menu Form2 macro1" "menu Form2 macrok1" "show Form7" "idle" \
    "dump Form7 Edit1 text"; do
    step "$line"
  done
  n=$(rect_lines)
  step "locate Form7 Panel09"
  rotate=$(next_rect "$n")
  if [ $way = real ]; then
    n=$(rect_lines)
    step "postlocate Form1 Teisi"
    step "menu Form2 Trace_draw"
    stop=$(next_rect "$n")
    check "real: the stop button is shown during the run" test -n "$stop"
    click_middle "$rotate"
    sleep 0.5
    main=$(xdotool search --classname "tolvanrix-Form1$" 2>/dev/null | head -1)
    [ -n "$main" ] && close_window "$main"
    sleep 0.5
    # The script window opened over the main window's stop button: the main window comes up.
    [ -n "$main" ] && xdotool windowraise "$main"
    sleep 0.3
    [ -n "$stop" ] && click_middle "$stop"
  else
    for line in "post Form7 Panel09" "postclose Form1" "post Form1 Teisi" "menu Form2 Trace_draw"; do
      step "$line"
    done
  fi
  step "dump Form1 Teisi visible"
  # A run the stop did not end would go on for hours: end the driver and say so.
  if ! wait_output '^Form1\.Teisi\.visible='; then
    kill "$driver_pid" 2>/dev/null
    check "$way: the stop button ended the run" false
  fi
  for line in "idle" "dump Form7 Edit1 text" \
    "dump Form1 Button1 visible" "dump Form7" "dump Form1"; do
    step "$line"
  done
  stop_driver
  cp "$out" "$w/$way.dump"
  # A stopped run ends the program with its own code, not a step's failure (2) or a crash (4).
  check "$way: the driver ran every step (rc $rc)" test "$rc" != 2 -a "$rc" != 4
done
state() { grep -E '^Form[0-9]+\.' "$w/$1.dump"; }
for way in real driver; do
  check "$way: the locked view window turned nothing" \
    test "$(grep '^Form7.Edit1.text=' "$w/$way.dump" | sort -u | wc -l)" = 1
  check "$way: the run was stopped and the window is free again" \
    test "$(grep '^Form1.Teisi.visible=' "$w/$way.dump" | head -1)" = "Form1.Teisi.visible=false"
  check "$way: the main window stayed, not finishing" bash -c "! grep -q '^Form1.caption=Finish Tolvanrix' '$w/$way.dump'"
done
check "real events and the driver's queued events leave the same windows" diff <(state real) <(state driver)
finish
