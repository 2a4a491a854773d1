#!/usr/bin/env bash
# Registered views under real events and under the driver's steps: the top view is registered
# in slot 2 (the question answered Yes by the key Y on the shown box), a registration in slot 3
# is refused (key N), the front view is chosen, then slot 2 restores the top view and slot 3
# the view it held before the refusal. The view control window, its slot buttons and the main window's
# registration buttons are compared after every case:
#   bash tests/display/view_slots.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt"

view_state() {
  local e
  for e in Edit1 Edit2 Edit3 Edit4 Edit5 Edit6; do step "dump Form7 $e text"; done
  for e in Panel1 Panel2 Panel3 Panel4 Panel09 Panel13 Panel15; do
    step "dump Form7 $e font_color"
    step "dump Form7 $e bevel"
  done
  for e in tr2 tr3 t_Panel; do
    step "dump Form1 $e color"
    step "dump Form1 $e visible"
  done
}
# press <way> <form> <control>: a real click on the shown control, or the driver's click.
press() {
  if [ "$1" = real ]; then
    raise_form "$2"
    click_on "$2" "$3"
  else
    step "click $2 $3"
  fi
  step idle
}
# question <way> <control> <Y|N>: the main window's registration button pressed and the question
# answered: by a key on the shown box, or by the driver's queued answer.
question() {
  local wid
  if [ "$1" = real ]; then
    raise_form Form1
    click_on Form1 "$2"
    step idle
    wid=$(timeout 20 xdotool search --sync --onlyvisible --class '^tolvanrix-box$' 2>/dev/null | head -1)
    check "real: the question of $2 is shown as a window" test -n "$wid"
    if [ -n "$wid" ]; then
      xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
      sleep 0.2
      xdotool key --delay 50 "$(echo "$3" | tr YN yn)"
    fi
  else
    step "answer box $([ "$3" = Y ] && echo Yes || echo No)"
    step "click Form1 $2"
  fi
  step idle
}
for way in real driver; do
  start_way $way
  run_script "$w/cube.kzt"
  for line in "show Form7" "idle"; do step "$line"; done
  [ $way = real ] && step "dialogs shown"
  press $way Form7 Panel09
  view_state
  press $way Form7 Panel15
  view_state
  question $way tr2 Y
  view_state
  press $way Form7 Panel15
  question $way tr3 N
  view_state
  press $way Form7 Panel13
  view_state
  press $way Form7 Panel2
  view_state
  press $way Form7 Panel3
  view_state
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
done
angles() { grep -E '^Form7\.Edit[123]\.text=' "$w/driver.dump" | cut -d= -f2 | tr '\n' ' '; }
# The angles after each case, three a case: top, top (panel shown), registered, refused, front,
# slot 2 restored, slot 3 restored.
check "slot 2 restored the top view" test "$(angles | cut -d' ' -f1-18)" = "-90 0 0 -90 0 0 -90 0 0 -90 0 0 0 0 0 -90 0 0"
check "the refused registration left slot 3's view" test "$(angles | cut -d' ' -f19-21)" != "-90 0 0"
check "the registered slot's button is marked as the current view (white text, lowered)" \
  test "$(grep -E '^Form7\.Panel2\.(font_color|bevel)=' "$w/driver.dump" | sed -n 5,6p | cut -d= -f2 | tr '\n' ' ')" = "RGB(255,255,255) bvLowered "
check "real events and the driver's steps leave the same windows after every case" \
  diff <(grep -E '^Form[0-9]+\.' "$w/real.dump") <(grep -E '^Form[0-9]+\.' "$w/driver.dump")
finish
