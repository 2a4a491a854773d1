#!/usr/bin/env bash
# Every form shows as a real window with its controls drawn: each window's screenshot holds more
# than a background, including the one a button shows (the filter bar's image-copy button):
#   bash tests/display/forms.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

forms=(Form1 Form2 Form3 Form4 Form5 Form6 Form7 Form8 Form9 Form10 Form11 Form13 Form14 HELP Form16 Form17 Form18)
# Windows without controls (or only captionless panels) show their colour (the axis dialog has
# its edits and buttons, so it counts among the others), the button face, or for the image copy
# window shown by its button the scheme's selection drawing panel colour (theme 4 of a first
# start: 185, 195, 195); the others their controls too.
empty=" Form8-by-button Form9 Form10 Form14 Form16 "
# painted <colour> <picture>: the middle of the window's picture is in the colour; background
# <colour> <picture>: the colour is the most frequent of the picture (the image copy window's
# edits and buttons fill its middle, its own colour shows around them).
painted() { test "$(centre_colour "$2")" = "$1"; }
background() {
  convert "$2" -format %c histogram:info:- 2>/dev/null | sort -rn | head -1 | grep -qF "$1"
}
# controls <picture>: the picture holds at least three colours.
controls() { test "$(screen_colours "$1")" -ge 3; }

start_driver forms
step "show Form4"
step "idle"
step "dump Form8"
step "click Form4 BitBtn1"
step "idle"
step "dump Form8"
wait_output "^Form8.visible=true" || true
check "Form8-by-button: the window is painted in its colour" shot_until "$root/w/Form8-by-button.ppm" Form8 background "(185,195,195)"
for f in "${forms[@]}"; do
  step "show $f"
  step "idle"
  if [[ $empty == *" $f "* ]]; then
    check "$f: the window is painted in its colour" shot_until "$root/w/$f.ppm" $f painted "(240,240,240)"
  else
    check "$f: the screenshot shows controls" shot_until "$root/w/$f.ppm" $f controls
  fi
done
step "screenshot $root/w/screen.jpg"
stop_driver
check "the driver ran every step" test "$rc" = 0
check "the button showed its window" test "$(grep -c '^Form8.visible=' "$out")" = 2 -a "$(grep '^Form8.visible=' "$out" | tail -1)" = "Form8.visible=true"
check "the whole screen was written as JPEG" test "$(identify -format '%m %w %h' "$root/w/screen.jpg")" = "JPEG 1920 1200"
finish
