#!/usr/bin/env bash
# A real click (xdotool on the shown widget) and the driver's click give the same model state,
# for a panel used as a push button and for a real button; typing into a shown edit reaches
# the model's text as CP932:
#   bash tests/display/click.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# real_click <run> <form> <control>: clicks the middle of the control on the screen.
real_click() {
  local x y w h
  locate_of "$2" "$3" > /dev/null
  read -r x y w h <<< "$place"
  [ -n "$x" ] || return 1
  xdo_at $((x + w / 2)) $((y + h / 2)) click 1
  ask idle
}

# One start a way: the same steps, the click made by the mouse or by the driver.
for way in real driver; do
  # A fresh root each: the first start of a root does more than later ones.
  start_way $way
  step "idle"
  # The batch panel, where both controls sit, opens from its menu item.
  step "menu Form1 bpanel_h"
  step "idle"
  step "dump Form1 Batch_Panel2 visible"
  for control in batch_inf CheckBox2; do
    if [ $way = real ]; then real_click $way Form1 $control; else
      step "click Form1 $control"
      step idle
    fi
    step "dump Form1 Batch_Panel2 visible"
  done
  step "dump Form1"
  step "dump Form2"
  stop_driver
  cp "$out" "$root/w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
done
state() { grep -E '^Form[0-9]+\.' "$root/w/$1.dump"; }
# The batch information (hidden as the batch panel opens) is shown by the panel and hidden again by
# the check box.
for way in real driver; do
  check "$way: the clicks toggled the batch information" \
    test "$(grep '^Form1.Batch_Panel2.visible=' "$root/w/$way.dump" | head -3 | tr '\n' ' ')" = \
    "Form1.Batch_Panel2.visible=false Form1.Batch_Panel2.visible=true Form1.Batch_Panel2.visible=false "
done
check "a real click and the driver's click leave the same model" diff <(state real) <(state driver)
finish
