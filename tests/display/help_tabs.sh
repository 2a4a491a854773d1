#!/usr/bin/env bash
# The help window in a real window: "HELP例題" opens it on the examples tab; each of the six tab
# buttons shows its own list and text (the caption names the tab's first entry, and no two tabs
# look alike); a main-operation topic with pictures and a command topic draw differently from
# the plain tab. The screenshots are kept as help-*.ppm (KEEP=1 keeps the test folder):
#   bash tests/display/help_tabs.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
{
  echo "menu Form1 HELP_EX"
  echo "idle"
  echo "dump HELP"
  echo "screenshot $root/w/help-open.ppm HELP"
  for k in 1 2 3 4 5 6; do
    echo "click HELP BP_$k"
    echo "idle"
    echo "dump HELP"
    echo "screenshot $root/w/help-tab$k.ppm HELP"
  done
  # 座標軸表示 of the first tab: its text and pictures.
  echo "click HELP BP_1"
  echo "set HELP ListBox1 item_index 17"
  echo "click HELP ListBox1"
  echo "idle"
  echo "dump HELP"
  echo "dump HELP Panel1 visible"
  echo "screenshot $root/w/help-topic.ppm HELP"
  # Its picture is wider than the picture panel: the same window without it.
  echo "dump HELP Panel1 bounds"
  echo "dump HELP Image_setten_1 bounds"
  echo "set HELP Image_setten_1 visible false"
  echo "idle"
  echo "screenshot $root/w/help-topic-bare.ppm HELP"
} > "$root/w/help.steps"
out=$root/w/help.out
err=$root/w/help.err
"$drive" "$root/w/help.steps" > "$out" 2> "$err"
check "the driver ran every step" test $? = 0
check "HELP例題 opens the examples tab" grep -qx 'HELP.caption=HELP　 簡単な例題の紹介（クリックで簡易実行）　　平板' "$out"
check "the main-operation tab names its first topic" grep -qx 'HELP.caption=HELP　 メイン画面操作　　スクリプトの起動' "$out"
check "the writing-rules tab names its first topic" grep -qx 'HELP.caption=HELP　 スクリプト記述ルール　　スクリプト記述ルール' "$out"
check "the PrePost tab names its first topic" grep -qx 'HELP.caption=HELP　 定型処理　　定型処理ファイル名称' "$out"
check "the batch tab has its caption" grep -qx 'HELP.caption=HELP　 バッチ編集ファイル　　バッチ編集ファイル' "$out"
check "a topic click names the topic" grep -qx 'HELP.caption=HELP　 メイン画面操作　　座標軸表示' "$out"
for k in 1 2 3 4 5 6; do
  n=$(screen_colours "$root/w/help-tab$k.ppm")
  check "tab $k draws its list and text ($n colours)" test "$n" -ge 4
done
for a in 1 2 3 4 5; do
  for b in $(seq $((a + 1)) 6); do
    check "tabs $a and $b differ" bash -c "! cmp -s '$root/w/help-tab$a.ppm' '$root/w/help-tab$b.ppm'"
  done
done
check "the topic differs from the tab's first topic" bash -c "! cmp -s '$root/w/help-tab1.ppm' '$root/w/help-topic.ppm'"
# A control is drawn clipped to its panel: outside the picture panel (between its right edge and
# the window's) the picture changes no pixel, inside it does.
read -r pl pt pw ph <<< "$(grep -E '^HELP\.Panel1\.bounds=' "$out" | tail -1 | cut -d= -f2)"
read -r il it iw ih <<< "$(grep -E '^HELP\.Image_setten_1\.bounds=' "$out" | tail -1 | cut -d= -f2)"
read -r ww wh <<< "$(identify -format '%w %h' "$root/w/help-topic.ppm" 2>/dev/null)"
differing() {  # differing <crop>: pixels of the crop that differ with and without the picture
  compare -metric AE "$root/w/help-topic.ppm[$1]" "$root/w/help-topic-bare.ppm[$1]" null: 2>&1 | cut -d' ' -f1
}
if [ -n "$pl" ] && [ -n "$il" ] && [ -n "$ww" ]; then
  x0=$((pl + pw)) y0=$((pt + it))
  x1=$(( ww < pl + il + iw ? ww : pl + il + iw )) y1=$(( wh < y0 + ih ? wh : y0 + ih ))
  check "the picture reaches past the panel ($x0..$x1)" test "$x1" -gt "$x0"
  outside=$(differing "$((x1 - x0))x$((y1 - y0))+$x0+$y0")
  inside=$(differing "$((x0 - pl - il))x$((y1 - y0))+$((pl + il))+$y0")
  check "nothing of the picture shows outside its panel ($outside pixels)" test "$outside" = 0
  check "the picture shows inside its panel ($inside pixels)" test "${inside:-0}" -gt 1000
else
  check "the panel, picture and window sizes were read" false
fi
mkdir -p "${TOLVA_SCREENSHOTS:-$root/shots}"
cp "$root"/w/help-*.ppm "${TOLVA_SCREENSHOTS:-$root/shots}/" 2>/dev/null
finish
