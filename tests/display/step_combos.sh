#!/usr/bin/env bash
# The main window's step and interval combos under real events and under the driver's steps: a
# pick from the move step's list ("512.0": a step of 256, shown "256") and from the rotation
# step's ("1.0" shown "1"), text typed into the rotation combo (the step stays until a pick or an
# arrow: the up arrow steps from the step's own item), a key typed into the zoom combo (its step
# comes back), 25 typed into the interval combo (no interval item stays ticked), and the interval
# item "20" chosen from the menu bar (by the keys, from its menu's title). The combos,
# the interval items and the view control window are compared after every case. After the 25,
# the interval counts as 5: a run of eight node lines that ends by quit shows, after the run's
# own redraws, the refresh that ends every run (all eight nodes), alike after the real typing and
# the driver's:
#   bash tests/display/step_combos.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
write_cube "$w/cube.kzt"
{
  for n in 1 2 3 4 5 6 7 8; do printf 'node,%d,%d,%d,0\r\n' $n $((n * 10)) $((n % 3 * 10)); done
  printf 'quit\r\nend\r\n'
} > "$w/nodes.kzt"
# dots <bmp>: the number of node dots (black patches) in a saved picture.
cat > "$w/dots.py" <<'PY'
import struct, sys
b = open(sys.argv[1], "rb").read()
off, = struct.unpack_from("<I", b, 10)
W, H = struct.unpack_from("<ii", b, 18)
bpp, = struct.unpack_from("<H", b, 28)
stride = (W * (bpp // 8) + 3) // 4 * 4
black = set()
for y in range(abs(H)):
    row = off + y * stride
    for x in range(W):
        at = row + x * (bpp // 8)
        if b[at] == b[at + 1] == b[at + 2] == 0: black.add((x, y))
patches = 0
while black:
    patches += 1
    todo = [black.pop()]
    while todo:
        x, y = todo.pop()
        for n in ((x + i, y + j) for i in (-1, 0, 1) for j in (-1, 0, 1)):
            if n in black: black.remove(n); todo.append(n)
print(patches)
PY

combo_state() {
  local c
  for c in ComboBox8 idou_combo kakudai_combo Combo_kankaku; do step "dump Form1 $c text"; done
  for c in K5 K10 K20 K30 K40 K50 K100 K200 K500 K1000 K2000; do step "dump Form1 $c checked"; done
  step "dump Form1 StatusBar1 items[2]"
  for c in Edit1 Edit2 Edit6; do step "dump Form7 $c text"; done
}
# pick <way> <combo> <item index> <item>: the item chosen from the shown list (opened by a click
# on the combo's arrow, walked down by keys, taken by Return), or the driver's pick.
pick() {
  local x y cw ch k before
  if [ "$1" = real ]; then
    raise_form Form1
    read -r x y cw ch <<< "$(locate_of Form1 "$2")"
    before=$(shown_windows)
    xdo_at $((x + cw - 8)) $((y + ch / 2)) click 1
    step idle
    # The list is a window of its own: the keys wait for it.
    wait_new_window "$before"
    for k in $(seq $(($3 + 1))); do xdotool key Down; done
    xdotool key Return
    sleep 0.3
  else
    step "set Form1 $2 text $4"
    step "click Form1 $2"
  fi
  step idle
}
# typed <way> <combo> <text>: the text typed over the combo's own (the driver: the change of its
# text, then the last character's key).
typed() {
  if [ "$1" = real ]; then
    raise_form Form1
    click_on Form1 "$2" 2
    xdotool key ctrl+a
    xdotool type --delay 40 "$3"
    sleep 0.3
  else
    step "set Form1 $2 text $3"
    step "key Form1 $2 ${3: -1}"
  fi
  step idle
}
for way in real driver; do
  start_way $way
  run_script "$w/cube.kzt"
  step "idle"
  combo_state
  pick $way idou_combo 22 512.0
  combo_state
  pick $way ComboBox8 4 1.0
  combo_state
  typed $way ComboBox8 0.3
  combo_state
  if [ $way = real ]; then
    raise_form Form1
    click_on Form1 BitBtn22
  else
    step "click Form1 BitBtn22"
  fi
  step idle
  combo_state
  typed $way kakudai_combo 5
  combo_state
  # The interval combo is on the size settings panel, opened from its menu item.
  step "menu Form1 kidou_mac"
  step idle
  typed $way Combo_kankaku 25
  combo_state
  run_script "$w/nodes.kzt"
  step idle
  step "answer save $w/$way.nodes.bmp"
  step "menu Form8 BMP1"
  step "list"
  # The interval item "20" from the menu bar: its menu's title clicked, walked to by keys.
  if [ $way = real ]; then
    for m in N31 kidou_mac midouset idouset; do step "dump Form1 $m visible"; done
    step idle
    wait_output '^Form1\.idouset\.visible=' || true
    above=$(grep -E '^Form1\.(N31|kidou_mac|midouset|idouset)\.visible=true' "$out" | wc -l)
    # Down to the interval submenu, Right opens it on its first item ("5"), two more to "20".
    menu_pick_real Form1 settei $((above + 1)) Right Down Down Return
  else
    step "menu Form1 K20"
  fi
  step idle
  combo_state
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ended cleanly" test "$rc" = 0
done
after() {  # after <case number> <control>: the driver's text of a combo after that case (0: before)
  grep "^Form1.$2.text=" "$w/driver.dump" | sed -n "$(($1 + 1))p" | cut -d= -f2
}
check "the pick of 512.0 gave a move step of 256, shown as such" test "$(after 1 idou_combo)" = 256
check "the pick of 1.0 shows 1" test "$(after 2 ComboBox8)" = 1
check "typed text stays text; the up arrow steps from the step's item (1 to 1.5)" \
  test "$(after 3 ComboBox8) $(after 4 ComboBox8)" = "0.3 1.5"
check "a key typed into the zoom combo brings its step back" test "$(after 5 kakudai_combo)" = "$(after 0 kakudai_combo)"
ticked() {  # ticked <case number>: how many interval items the driver's run had ticked after it
  grep -E '^Form1\.K[0-9]+\.checked=' "$w/driver.dump" | sed -n "$(($1 * 11 + 1)),$(($1 * 11 + 11))p" | grep -c '=true$'
}
check "an interval item is ticked before; 25 typed into the interval combo unticks every one" \
  test "$(ticked 5) $(after 6 Combo_kankaku) $(ticked 6)" = "1 25 0"
check "after 25 typed, a quit run of eight node lines ends with its eight nodes drawn" \
  test "$(python3 "$w/dots.py" "$w/driver.nodes.bmp")" = 8
check "the same picture after the real typing" cmp "$w/real.nodes.bmp" "$w/driver.nodes.bmp"
check "the interval item 20 from the menu ticks it alone and shows 20" \
  test "$(ticked 7) $(after 7 Combo_kankaku) $(grep '^Form1.K20.checked=' "$w/driver.dump" | tail -1)" = "1 20 Form1.K20.checked=true"
check "real events and the driver's steps leave the same windows after every case" \
  diff <(grep -E '^Form[0-9]+\.' "$w/real.dump" | grep -vE '^Form1\.[A-Za-z0-9_]+\.visible=') \
    <(grep -E '^Form[0-9]+\.' "$w/driver.dump")
finish
