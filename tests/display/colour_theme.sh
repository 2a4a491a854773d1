#!/usr/bin/env bash
# A theme change shown on the screen: the colour dialog and the main window after choosing the
# theme "ブルー" (8) in the dialog's list; screenshot pixels of target panels are the scheme's
# colours (the selection drawing panel target 175, 187, 227; the post panel target 145, 145, 255;
# the selection button panel target and the main window's tool bar 75, 105, 155):
#   bash tests/display/colour_theme.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# pixel <picture> <geometry>: the colour 3 pixels below the top edge in the middle of a located
# control (above its centred caption, inside its bevel), as r,g,b.
pixel() {
  local x y w h px py
  read -r x y w h <<< "$2"
  px=$((x + w / 2))
  py=$((y + 3))
  convert "$1" -format "%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)]" info:
}

# most <picture> <geometry>: the colour most of a located control's pixels show, as r,g,b: for the
# tool bar, which the top row's controls cover in places (the bar shows between and above them).
most() {
  local x y w h
  read -r x y w h <<< "$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -1 | grep -oE '\( *[0-9]+, *[0-9]+, *[0-9]+\)' | head -1 | tr -d '() '
}

start_driver theme
step "idle"
# The dialog alone over the main window (the palette command also shows the view, filter and
# post windows, which would cover parts of it).
step "show Form3"
step "set Form3 color_ListBox item_index 8"
step "click Form3 color_ListBox"
step "idle"
# Each window's own picture, so that overlapping windows do not hide the panels.
dialog=$(locate_of Form3)
main=$(locate_of Form1)
pa1=$(locate_of Form3 p_pa1)
pa2=$(locate_of Form3 p_pa2)
ve0=$(locate_of Form3 p_ve0)
tool=$(locate_of Form1 ToolBar1)
# A control of the top row, which stands on the tool bar (its text box, white).
combo=$(locate_of Form1 para_combo)
# within <window geometry> <control geometry>: the control's place inside the window's picture.
within() {
  local wx wy ww wh x y w h
  read -r wx wy ww wh <<< "$1"
  read -r x y w h <<< "$2"
  echo "$((x - wx)) $((y - wy)) $w $h"
}
# A window paints in its own time under load: its picture is taken again until the first
# target shows a colour other than the default (the checks below then read every target).
dialog_painted() { test "$(pixel "$1" "$(within "$dialog" "$pa1")")" = "175,187,227"; }
main_painted() { test "$(most "$1" "$(within "$main" "$tool")")" = "75,105,155"; }
shot_until "$root/w/dialog.ppm" Form3 dialog_painted
# The screen is read where the window lies: the dialog goes before the main window is shot.
step "hide Form3"
step "idle"
shot_until "$root/w/main.ppm" Form1 main_painted
step "dump Form3 p_pa1 color"
wait_output "^Form3.p_pa1.color=" || true
check "the dialog's selection-panel target is at the theme's colour" \
  test "$(pixel "$root/w/dialog.ppm" "$(within "$dialog" "$pa1")")" = "175,187,227"
check "the dialog's post-panel target is at the theme's colour" \
  test "$(pixel "$root/w/dialog.ppm" "$(within "$dialog" "$pa2")")" = "145,145,255"
check "the dialog's selection-button target is at the theme's colour" \
  test "$(pixel "$root/w/dialog.ppm" "$(within "$dialog" "$ve0")")" = "75,105,155"
check "the dialog's background is the selection drawing panel colour" \
  test "$(pixel "$root/w/dialog.ppm" "0 0 4 4")" = "175,187,227"
check "the main window's tool bar is at the selection button panel colour" \
  test "$(most "$root/w/main.ppm" "$(within "$main" "$tool")")" = "75,105,155"
check "the top row's controls are drawn over the tool bar" \
  test "$(most "$root/w/main.ppm" "$(within "$main" "$combo")")" != "75,105,155"
check "the model holds the same colour" grep -qx "Form3.p_pa1.color=RGB(175,187,227)" "$out"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
