#!/usr/bin/env bash
# The axis dialog shows its arrow pictures on the screen: opened from the main window's menu it
# shows the blue filled arrow (its shaft and the middle of its head in blue) and the blue line
# arrow (its head's middle white); with the X-axis colour "赤" the red ones in their place:
#   bash tests/display/axis_arrows.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# at <picture> <control geometry inside the picture> <dx> <dy>: the pixel at (dx, dy) of the
# control, as r,g,b.
at() {
  local x y w h px py
  read -r x y w h <<< "$2"
  px=$((x + $3))
  py=$((y + $4))
  convert "$1" -format "%[fx:int(255*p{$px,$py}.r+0.5)],%[fx:int(255*p{$px,$py}.g+0.5)],%[fx:int(255*p{$px,$py}.b+0.5)]" info:
}
# within <window geometry> <control geometry>: the control's place inside the window's picture.
within() {
  local wx wy ww wh x y w h
  read -r wx wy ww wh <<< "$1"
  read -r x y w h <<< "$2"
  echo "$((x - wx)) $((y - wy)) $w $h"
}

start_driver arrows
step "idle"
step "menu Form1 jiku_h"
step "idle"
dialog=$(locate_of Form5)
filled=$(within "$dialog" "$(locate_of Form5 Blue_YUme)")
line=$(within "$dialog" "$(locate_of Form5 Blue_YFrame)")
blue_shown() { test "$(at "$1" "$filled" 28 20)" = "0,0,255"; }
shot_until "$root/w/blue.ppm" Form5 blue_shown
check "the filled arrow's head is blue" test "$(at "$root/w/blue.ppm" "$filled" 28 20)" = "0,0,255"
check "the filled arrow's shaft is blue" test "$(at "$root/w/blue.ppm" "$filled" 10 20)" = "0,0,255"
check "the line arrow's shaft is blue" test "$(at "$root/w/blue.ppm" "$line" 10 20)" = "0,0,255"
check "the line arrow's head is open" test "$(at "$root/w/blue.ppm" "$line" 28 20)" = "255,255,255"
check "the picture's corner is white" test "$(at "$root/w/blue.ppm" "$filled" 1 1)" = "255,255,255"

# The red X axis: the red pictures at the same place.
step "set Form5 xjiku_combo item_index 1"
step "click Form5 xjiku_combo"
step "idle"
red_filled=$(within "$dialog" "$(locate_of Form5 Red_YUME)")
red_line=$(within "$dialog" "$(locate_of Form5 Red_YFrame)")
red_shown() { test "$(at "$1" "$red_filled" 28 20)" = "255,0,0"; }
shot_until "$root/w/red.ppm" Form5 red_shown
check "the red pictures stand where the blue ones stood" test "$red_filled" = "$filled"
check "the red filled arrow's head is red" test "$(at "$root/w/red.ppm" "$red_filled" 28 20)" = "255,0,0"
check "the red line arrow's shaft is red" test "$(at "$root/w/red.ppm" "$red_line" 10 20)" = "255,0,0"
check "the red line arrow's head is open" test "$(at "$root/w/red.ppm" "$red_line" 28 20)" = "255,255,255"
stop_driver
check "the driver ends without error" test "$rc" = 0
finish
