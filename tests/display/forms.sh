#!/usr/bin/env bash
# Every form shows as a real window with its controls drawn: each window's screenshot holds more
# than a background, including the one a button shows (the filter bar's image-copy button):
#   bash tests/display/forms.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

forms=(Form1 Form2 Form3 Form4 Form5 Form6 Form7 Form8 Form9 Form10 Form11 Form13 Form14 HELP Form16 Form17 Form18)
{
  echo "show Form4"
  echo "idle"
  echo "dump Form8"
  echo "click Form4 BitBtn1"
  echo "idle"
  echo "dump Form8"
  echo "screenshot $root/w/Form8-by-button.ppm Form8"
  for f in "${forms[@]}"; do
    echo "show $f"
    echo "idle"
    echo "screenshot $root/w/$f.ppm $f"
  done
  echo "screenshot $root/w/screen.jpg"
} > "$root/w/forms.steps"
out=$root/w/forms.out
err=$root/w/forms.err
"$drive" "$root/w/forms.steps" > "$out" 2> "$err"
check "the driver ran every step" test $? = 0
check "the button showed its window" test "$(grep -c '^Form8.visible=' "$out")" = 2 -a "$(grep '^Form8.visible=' "$out" | tail -1)" = "Form8.visible=true"
# Windows without controls (or only captionless panels) show their colour (the axis dialog has
# its edits and buttons, so it counts among the others), the button face, or
# for the image copy window shown by its button the scheme's selection drawing panel colour (theme 4 of a first
# start: 185, 195, 195); the others their controls too.
empty=" Form8-by-button Form9 Form10 Form14 Form16 "
# (The image copy window's picture can hold part of a window shown over it: its colour is then
# one of the two most frequent.)
painted() {
  local want="(240,240,240)" top=1
  case $1 in */Form8*) want="(185,195,195)" top=2 ;; esac
  convert "$1" -format %c histogram:info:- 2>/dev/null | sort -rn | head -$top | grep -qF "$want"
}
for f in Form8-by-button "${forms[@]}"; do
  if [[ $empty == *" $f "* ]]; then
    check "$f: the window is painted in its colour" painted "$root/w/$f.ppm"
  else
    n=$(screen_colours "$root/w/$f.ppm")
    check "$f: the screenshot shows controls ($n colours)" test "$n" -ge 3
  fi
done
check "the whole screen was written as JPEG" test "$(identify -format '%m %w %h' "$root/w/screen.jpg")" = "JPEG 1920 1200"
finish
