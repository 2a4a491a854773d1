#!/usr/bin/env bash
# The script window's memo under real keys and mouse: what the user selects with shift and the
# arrows, with a drag either way, a double click and a shift-click reaches the model as the
# offsets of the text (UTF-16 units, two a line break), with Japanese on the lines so that an
# offset counted in CP932 or UTF-8 bytes shows; a selection made leftwards goes on growing
# leftwards after the model has taken it; a double click fills the picker with the word of its
# line and a click puts the caret line (found through the model's line offsets) in Edit_Num.
#   bash tests/display/script_selection.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
printf '%s\r\n' '節点,1,0,0,0' '要素,２,～,abc' '出力,"x"' 'end' | iconv -f UTF-8 -t CP932 > "$w/sel.kzt"

start_driver sel
step "show Form2"
step "answer open $w/sel.kzt"
step "menu Form2 macro1"
step "menu Form2 macrok1"
step idle
step "dump Form2 memo_macro lines"
wait_output '^Form2\.memo_macro\.lines\[3\]=end$' || { echo "FAIL the script was not shown"; stop_driver; fail=1; finish; }

# The line tops from the text the memo holds, counted here on their own: top[k] and the total.
read -r -a top <<< "$(grep '^Form2\.memo_macro\.lines\[' "$out" | sed 's/^[^=]*=//' | python3 -c '
import sys
t = 0
for line in sys.stdin.read().split("\n")[:-1]:
    print(t, end=" ")
    t += len(line.encode("utf-16-le")) // 2 + 2
print(t - 2)')"
n=$((${#top[@]} - 1))  # lines; top[n] is the length of the whole text
len() { echo $((${top[$(($1 + 1))]} - ${top[$1]} - 2)); }
check "the memo holds the file's lines and the read's blank line" test "$n" = 5

read -r mx my mw mh <<< "$(locate_of Form2 memo_macro)"
check "the memo is shown" test -n "$mh"
first_y=$((my + 8))  # inside the first line whatever the font
left=$((mx + 4))     # before its first character
corner_x=$((mx + mw - 30)) corner_y=$((my + mh - 10))  # below and right of the last line
win=$(xdotool search --classname 'tolvanrix-Form2$' 2>/dev/null | head -1)

# sel_now: the model's selection, "start length", from a new dump.
sel_now() {
  local line start= length=
  ask idle "dump Form2 memo_macro sel_start" "dump Form2 memo_macro sel_length"
  while IFS= read -r line; do
    case $line in
      Form2.memo_macro.sel_start=*) start=${line#*=} ;;
      Form2.memo_macro.sel_length=*) length=${line#*=} ;;
    esac
  done <<< "$answer"
  sel="$start $length"
}
# expect_sel <what> <start> <length>: the events reach the model within about 30 s.
expect_sel() {
  local k got
  for k in $(seq 100); do
    sel_now
    got=$sel
    [ "$got" = "$2 $3" ] && break
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.2
  done
  check "$1: the model selects $2 $3 (has $got)" test "$got" = "$2 $3"
}
# expect_dump <what> <control> <property> <value>: a dumped value, polled likewise.
expect_dump() {
  local k got line
  for k in $(seq 100); do
    ask idle "dump Form2 $2 $3"
    got=
    while IFS= read -r line; do [[ $line == "Form2.$2.$3="* ]] && got=$line; done <<< "$answer"
    [ "$got" = "Form2.$2.$3=$4" ] && break
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.2
  done
  check "$1" test "$got" = "Form2.$2.$3=$4"
}
# The driver takes the toolkit's events only while it runs a step: each stage of a mouse action
# is taken in a step of its own before the next, as a running program takes them one by one.
settle() { sel_now; }
click_at() {
  xdo_at "$1" "$2" click 1
  settle
}
drag() {
  xdo_at "$1" "$2" mousedown 1
  settle
  xdo_at $((($1 + $3) / 2)) $((($2 + $4) / 2))
  settle
  xdo_at "$3" "$4"
  settle
  xdotool mouseup 1
}

click_at "$left" "$first_y"
[ -n "$win" ] && xdotool windowfocus --sync "$win"
expect_sel "a click before the first character" 0 0
expect_dump "the click's caret line is the first" Edit_Num text 0

# Keys: into the second line (after a line with two kanji), three units to the right; again
# from its start across a line break, then to the end of the third line.
xdotool key Down shift+Right shift+Right shift+Right
expect_sel "shift+Right three times on the second line" "${top[1]}" 3
click_at "$left" "$first_y"
xdotool key Down shift+Down
expect_sel "shift+Down across one line break" "${top[1]}" $(($(len 1) + 2))
xdotool key shift+End
expect_sel "shift+End on the third line" "${top[1]}" $(($(len 1) + 2 + $(len 2)))

# A drag from the first character to below the last line, then one unit back.
drag "$left" "$first_y" "$corner_x" "$corner_y"
expect_sel "a drag over the whole text" 0 "${top[n]}"
xdotool key shift+Left
expect_sel "shift+Left after the drag" 0 $((${top[n]} - 1))

# The same drag leftwards: the caret stays at the start, so shift+Right gives up the first unit.
drag "$corner_x" "$corner_y" "$left" "$first_y"
expect_sel "a drag leftwards over the whole text" 0 "${top[n]}"
xdotool key shift+Right
expect_sel "shift+Right after the leftwards drag" 1 $((${top[n]} - 1))

# A double click on the first kanji: the window's double click loads the line into the picker
# and selects that line, which the memo then shows: shift+Left gives up the line's last unit.
xdo_at $((mx + 10)) "$first_y" click --repeat 2 --delay 80 1
expect_sel "a double click on 節 selects its line" 0 "$(len 0)"
expect_dump "the double click fills the picker with the line's word" script_combo text 節点
xdotool key shift+Left
expect_sel "shift+Left after the double click" 0 $(($(len 0) - 1))

# A shift-click from the third line's start to below the last line: the caret line is the
# third, found from the selection's start through the model's line offsets.
click_at "$left" "$first_y"
xdotool key Down Down
xdotool keydown shift mousemove --sync "$corner_x" "$corner_y" click 1 keyup shift
expect_sel "a shift-click from the third line to the end" "${top[2]}" $((${top[n]} - ${top[2]}))
expect_dump "the shift-click's caret line is the third" Edit_Num text 2
expect_dump "the third line's word is in the item row" ec0 text 出力

stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
