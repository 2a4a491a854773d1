#!/usr/bin/env bash
# The command picker row in a real window: the rows of 節点 (twelve boxes), パラメータ変更 (boxes
# 1-10 and 12, a gap before 12) and If are drawn, each with its boxes, and differ from each other,
# in the Japanese and in the English window; the screenshots are kept as picker-<k>.ppm and
# picker-en-<k>.ppm in the test folder (KEEP=1 keeps the folder):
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
# rows_shown <label> <screenshot prefix>: the boxes of the three rows and their pictures.
rows_shown() {
  check "$1節点 and If show box 12, パラメータ変更 hides box 11" \
    test "$(grep -c '^Form2.Edit12.visible=true$' "$out")" = 3 -a "$(grep -c '^Form2.Edit11.visible=false$' "$out")" = 1
  for k in 0 1 2; do
    n=$(screen_colours "$root/w/$2-$k.ppm")
    check "$1${words[$k]}: the window shows its row ($n colours)" test "$n" -ge 3
  done
}
rows_shown "" picker
check "typed no became 節点" grep -qx 'Form2.script_combo.text=節点' "$out"
check "the row of パラメータ変更 differs from that of 節点" bash -c "! cmp -s '$root/w/picker-0.ppm' '$root/w/picker-1.ppm'"

# The same rows in the English window.
make_english_drive
{
  echo "show Form2"
  echo "idle"
  echo "dump Form2 Button1 caption"
  echo "dump Form2 cbutton caption"
  # The English list holds none of the three words: a double-clicked script line brings each.
  for k in 0 1 2; do
    echo "set Form2 memo_macro text ${words[$k]},1,2,3"
    echo "dblclick Form2 memo_macro"
    echo "idle"
    echo "dump Form2 script_combo text"
    echo "dump Form2 Edit11 visible"
    echo "dump Form2 Edit12 visible"
    echo "screenshot $root/w/picker-en-$k.ppm Form2"
  done
  # No abbreviations in the English window: typed text stays as typed.
  echo "set Form2 script_combo text no"
  echo "idle"
  echo "dump Form2 script_combo text"
} > "$root/w/picker_en.steps"
out=$root/w/picker_en.out
"$english_drive" "$root/w/picker_en.steps" > "$out" 2> "$root/w/picker_en.err"
check "English: the driver ran every step" test $? = 0
check "English: the window's captions are English" \
  bash -c "grep -qx 'Form2.Button1.caption=Write' '$out' && grep -qx 'Form2.cbutton.caption=Clear' '$out'"
check "English: the double-clicked lines reached the picker" \
  test "$(grep -cE '^Form2.script_combo.text=(節点|パラメータ変更|If)$' "$out")" = 3
rows_shown "English: " picker-en
check "English: typed no stays no" grep -qx 'Form2.script_combo.text=no' "$out"
for k in 0 1 2; do
  check "English ${words[$k]}: the English window differs from the Japanese one" \
    bash -c "! cmp -s '$root/w/picker-$k.ppm' '$root/w/picker-en-$k.ppm'"
done

mkdir -p "${TOLVA_SCREENSHOTS:-$root/shots}"
cp "$root"/w/picker-*.ppm "${TOLVA_SCREENSHOTS:-$root/shots}/" 2>/dev/null
finish
