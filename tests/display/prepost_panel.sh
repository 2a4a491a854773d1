#!/usr/bin/env bash
# The PrePost panel on the window display: a model script with companion scripts 2 and 11 is
# built with the main window's build button and the panel shows a 4-column grid; the choice
# of button 2 is picked and the button runs its script on the built model, which reads the
# chosen entry; the panel docks below the view window. Scripts with companions up to 9 and up to
# 15 give 3 and 5 columns. Screenshots are kept in TOLVA_SCREENSHOTS (default: screenshots/).
#   bash tests/display/prepost_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep"

# model <folder> <companion numbers...>: a five-line model script and its companion scripts.
model() {
  local dir=$w/$1
  shift
  mkdir -p "$dir"
  printf 'temp,k,5\nnode,1,0,0,0\nnode,2,10,0,0\nnode,3,10,10,0\nend\n' > "$dir/beam.kzt"
  for n in "$@"; do printf 'button,Step%s\nend\n' "$n" > "$dir/PrePost_$n.kzt"; done
}
# build <folder>: steps that open the model script into slot 1 and build it.
build() {
  printf 'show Form2\nanswer open %s\nmenu Form2 macro1\nmenu Form2 macrok1\nshow Form1\nclick Form1 Button1\nidle\n' \
    "$w/$1/beam.kzt"
}

model four 2 11
# Ended as the script window saves a script, with a blank line after its end: the runner never
# runs a file's last line.
printf 'button,Two\nitem,1,"a","b","c"\ntemp,x,e_item_x1+k\nnode,x,1,2,3\nend\n\n' > "$w/four/PrePost_2.kzt"
{
  build four
  echo "dump Form18 Panel12 visible"
  echo "dump Form18 Panel13 visible"
  echo "dump Form18 PA_IT02 visible"
  echo "locate Form18 Panel_B"
  echo "screenshot $w/prepost_4.ppm Form18"
  # A pick in the list sets its index and its text.
  echo "set Form18 PA_IT02 item_index 1"
  echo "set Form18 PA_IT02 text b"
  echo "click Form18 Panel2"
  echo "idle"
  echo "dump Form18"
  echo "list"
  echo "screenshot $w/prepost_4_run.ppm Form18"
  echo "set Form1 Location_Teikei item_index 1"
  echo "idle"
  echo "locate Form7"
  echo "locate Form18"
  echo "screenshot $w/prepost_4_below.ppm Form18"
} > "$w/four.steps"
run_steps four
rects() { grep -E '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' "$out"; }
check "four: every step ran (exit $rc)" test "$rc" = 0
check "four: the panel shows the caption its companion script gave" has "Form18.Panel2.caption=Two"
# Four columns of 95 with Panel1 at left 1, column 2 widened by one choice list of 40.
check "four: four columns, one widened for its choice list" test "$(rects | sed -n 1p | cut -d' ' -f3)" = $((2 + 4 * 95 + 40))
check "four: button 12 is in the grid, 13 is not" bash -c "grep -qx 'Form18.Panel12.visible=true' '$out' && grep -qx 'Form18.Panel13.visible=false' '$out'"
check "four: the head of companion 2 declared its choice list" has "Form18.PA_IT02.visible=true"
check "four: the companion script read the chosen entry on the built model" \
  bash -c "grep -q '^変数 (実数) x を 7.0000E+00 に設定しました' '$out' && grep -q '^節点 7 を (1, 2, 3)に設定しました。　節点数=4' '$out'"
check "four: the caption reports the run and its chosen entry" bash -c "grep -q '^Form18.caption=.* PrePost_2 Two  \[b\]$' '$out'"
check "four: the companion script ran to its end" grep -q "スクリプト処理　終了です" "$out"
f7=$(rects | sed -n 2p)
f18=$(rects | sed -n 3p)
check "four: docked below the view window, 63 high" test "$(echo "$f18" | cut -d' ' -f1,4)" = "$(echo "$f7" | cut -d' ' -f1) 63"
check "four: not above it" test "$(echo "$f18" | cut -d' ' -f2)" -ge "$(echo "$f7" | cut -d' ' -f2)"
for shot in prepost_4 prepost_4_run prepost_4_below; do
  n=$(screen_colours "$w/$shot.ppm")
  check "$shot: the panel shows its buttons ($n colours)" test "$n" -ge 3
  cp "$w/$shot.ppm" "$keep/$shot.ppm"
done

for grid in "three 3 9" "five 5 15"; do
  set -- $grid
  model "$1" 1 "$3"
  { build "$1"; echo "locate Form18 Panel_B"; echo "screenshot $w/prepost_$2.ppm Form18"; } > "$w/$1.steps"
  run_steps "$1"
  check "$1: every step ran (exit $rc)" test "$rc" = 0
  check "$1: $2 columns" test "$(rects | sed -n 1p | cut -d' ' -f3)" = $((2 + $2 * 95))
  n=$(screen_colours "$w/prepost_$2.ppm")
  check "$1: the panel shows its buttons ($n colours)" test "$n" -ge 3
  cp "$w/prepost_$2.ppm" "$keep/prepost_$2.ppm"
done
finish
