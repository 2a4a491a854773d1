#!/usr/bin/env bash
# The command picker row in a real window: the rows of 節点 (twelve boxes), パラメータ変更 (boxes
# 1-10 and 12, a gap before 12) and If are drawn, each with its boxes, and differ from each other;
# the screenshots are kept as picker-<word>.ppm in the test folder (KEEP=1 keeps the folder):
#   bash tests/display/script_picker.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
words=(節点 パラメータ変更 If)
{
  echo "show Form2"
  echo "idle"
  for k in 0 1 2; do
    echo "set Form2 script_combo text ${words[$k]}"
    echo "idle"
    echo "dump Form2 Edit11 visible"
    echo "dump Form2 Edit12 visible"
    echo "screenshot $root/w/picker-$k.ppm Form2"
  done
  echo "set Form2 script_combo text no"
  echo "idle"
  echo "dump Form2 script_combo text"
} > "$root/w/picker.steps"
out=$root/w/picker.out
err=$root/w/picker.err
"$drive" "$root/w/picker.steps" > "$out" 2> "$err"
check "the driver ran every step" test $? = 0
check "節点 and If show box 12, パラメータ変更 hides box 11" \
  test "$(grep -c '^Form2.Edit12.visible=true$' "$out")" = 3 -a "$(grep -c '^Form2.Edit11.visible=false$' "$out")" = 1
check "typed no became 節点" grep -qx 'Form2.script_combo.text=節点' "$out"
for k in 0 1 2; do
  n=$(screen_colours "$root/w/picker-$k.ppm")
  check "${words[$k]}: the window shows its row ($n colours)" test "$n" -ge 3
done
check "the row of パラメータ変更 differs from that of 節点" bash -c "! cmp -s '$root/w/picker-0.ppm' '$root/w/picker-1.ppm'"
mkdir -p "${TOLVA_SCREENSHOTS:-$root/shots}"
cp "$root"/w/picker-*.ppm "${TOLVA_SCREENSHOTS:-$root/shots}/" 2>/dev/null
finish
