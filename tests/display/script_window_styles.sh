#!/usr/bin/env bash
# The script window in its two styles (memo above the lists, and memo beside them) and in both
# interface languages, on the window display: the style menu items lay the window out again, the
# four screenshots are painted, the languages differ, and they are kept in
# TOLVA_SCREENSHOTS (default screenshots/) to be looked at.
#   bash tests/display/script_window_styles.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep"
# steps <prefix>: both styles, each dumped and taken as a screenshot.
steps() {
  echo "show Form2"
  echo "set Form2 memo_macro text 節点,1,0,0,0"
  echo "idle"
  for s in t y; do
    echo "menu Form2 style_$s"
    echo "idle"
    echo "dump Form2 style_y checked"
    echo "locate Form2 memo_macro"
    echo "screenshot $w/$1-$s.ppm Form2"
  done
}
steps ja > "$w/ja.steps"
run_steps ja
check "Japanese: every step ran (exit $rc)" test "$rc" = 0
check "Japanese: the style items switch the style" \
  test "$(grep '^Form2.style_y.checked=' "$out" | tr '\n' ' ')" = "Form2.style_y.checked=false Form2.style_y.checked=true "
rects() { grep -E '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' "$out"; }
check "Japanese: the memo is laid out anew by the style" test "$(rects | sed -n 1p)" != "$(rects | sed -n 2p)"

make_english_drive
steps en > "$w/en.steps"
out=$w/en.out
"$english_drive" "$w/en.steps" > "$out" 2> "$w/en.err"
rc=$?
check "English: every step ran (exit $rc)" test "$rc" = 0
check "English: the style items switch the style" \
  test "$(grep '^Form2.style_y.checked=' "$out" | tr '\n' ' ')" = "Form2.style_y.checked=false Form2.style_y.checked=true "
for shot in ja-t ja-y en-t en-y; do
  n=$(screen_colours "$w/$shot.ppm")
  check "$shot: the window is painted ($n colours)" test "$n" -ge 3
  cp "$w/$shot.ppm" "$keep/script_window_$shot.ppm" 2>/dev/null
done
check "the two languages look different" bash -c "! cmp -s '$w/ja-t.ppm' '$w/en-t.ppm'"
finish
