#!/usr/bin/env bash
# A theme change shown on the screen: the colour dialog and the main window after choosing the
# theme "ブルー" (8) in the dialog's list; screenshot pixels of target panels are the scheme's
# colours (the selection drawing panel target 175, 187, 227; the post panel target 145, 145, 255;
# the main window's tool bar, the selection button panel colour 75, 105, 155):
#   bash tests/display/colour_theme.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# pixel <picture> <form> <control>: the colour in the middle of a located control, as r,g,b.
locate_of() {
  local before=$(grep -cE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out")
  step "locate $1 $2"
  for k in $(seq 100); do
    [ "$(grep -cE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out")" -gt "$before" ] && break
    sleep 0.1
  done
  grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out" | tail -1
}
pixel() {
  local x y w h
  read -r x y w h <<< "$2"
  convert "$1" -format "%[fx:int(255*p{$((x + w / 2)),$((y + h / 2))}.r)],%[fx:int(255*p{$((x + w / 2)),$((y + h / 2))}.g)],%[fx:int(255*p{$((x + w / 2)),$((y + h / 2))}.b)]" info:
}

start_driver theme
step "idle"
step "menu Form1 color_p"
step "set Form3 color_ListBox item_index 8"
step "click Form3 color_ListBox"
step "idle"
pa1=$(locate_of Form3 p_pa1)
pa2=$(locate_of Form3 p_pa2)
tool=$(locate_of Form1 ToolBar1)
step "screenshot $root/w/theme.ppm"
step "dump Form3 p_pa1 color"
wait_output "^Form3.p_pa1.color=" || true
check "the dialog's selection-panel target is at the theme's colour" test "$(pixel "$root/w/theme.ppm" "$pa1")" = "175,187,227"
check "the dialog's post-panel target is at the theme's colour" test "$(pixel "$root/w/theme.ppm" "$pa2")" = "145,145,255"
check "the main window's tool bar is at the selection button panel colour" test "$(pixel "$root/w/theme.ppm" "$tool")" = "75,105,155"
check "the model holds the same colour" grep -qx "Form3.p_pa1.color=RGB(175,187,227)" "$out"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
