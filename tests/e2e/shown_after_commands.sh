#!/usr/bin/env bash
# What a user sees after a few commands, through the window-step driver: after a command-line
# build the parameter window's grids take clicks, the area panel is shown and the window-size box
# stays inside the hidden priority panel; a surface set of a shell face lists the shell's corner
# nodes and its one element; the colour palette and a font size leave the main window where it
# stood, and the settings file keeps that place.
#   bash tests/e2e/shown_after_commands.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
cp "$src/examples/cantilever_param.kzt" "$w/cant.kzt"
cat > "$w/build.steps" <<'STEPS'
dump Form17 StringGrid1 enabled
dump Form17 StringGrid2 enabled
dump Form1 taiseki_1 visible
dump Form1 yusen_panel visible
dump Form1 yusen_panel bounds
dump Form1 Edit32 placed
STEPS
run_steps build "$w/start.inp" "$w/cant.kzt" "$w/list.txt"
check "the command-line build ends well (exit $rc)" test "$rc" = 0
check "the parameter grids are enabled after the build" has "Form17.StringGrid1.enabled=true"
check "both of them" has "Form17.StringGrid2.enabled=true"
check "the area and volume panel is shown with the faces" has "Form1.taiseki_1.visible=true"
check "the priority panel stays hidden" has "Form1.yusen_panel.visible=false"
check "the priority panel is sized to its boxes" grep -q '^Form1.yusen_panel.bounds=[0-9]* [0-9]* 500 48$' "$out"
check "the size box sits in the priority panel, not over the parameter button" \
  grep -Eq '^Form1.Edit32.placed=[0-9]{3,} [0-9]{3,} 60 21$' "$out"

# A deck of two shells whose surface set names a face of the first.
cat > "$w/shell.inp" <<'DECK'
*NODE
1, 0, 0, 0
2, 1, 0, 0
3, 1, 1, 0
4, 0, 1, 0
5, 2, 0, 0
6, 2, 1, 0
*ELEMENT, TYPE=S4, ELSET=PLATE
1, 1, 2, 3, 4
2, 2, 5, 6, 3
*ELSET, ELSET=ONE
1
*SURFACE, NAME=TOP, TYPE=ELEMENT
ONE, S2
DECK
cat > "$w/surface.steps" <<STEPS
answer open $w/shell.inp
menu Form1 Read_ABAQ
show Form6
set Form1 Combo_men item_index 0
set Form1 combo_me item_index 0
click Form1 surface_blue
dump Form6 Edit_n text
dump Form6 Edit_e text
dump Form6 ListBox_NXYZ items.count
dump Form6 ListBox_Elem items
STEPS
run_steps surface
check "the surface set is drawn (exit $rc)" test "$rc" = 0
check "the shell's four corners are selected" has "Form6.Edit_n.text=4"
check "and listed" has "Form6.ListBox_NXYZ.items.count=4"
check "the one element is selected" has "Form6.Edit_e.text=1"
check "with one list line" has "Form6.ListBox_Elem.items.count=1"
check "naming its nodes" has "Form6.ListBox_Elem.items[0]=000001,000001,000001,000001,000001,000002,000003,000004,"

cat > "$w/font.steps" <<STEPS
answer open $w/shell.inp
menu Form1 Read_ABAQ
dump Form1 bounds
menu Form1 color_p
idle
menu Form1 fsize_12
idle
dump Form1 bounds
dump Form1 fsize_12 checked
STEPS
settings() { ls "$root"/C/TOLVATEMP/Tolvanrix/Tolva_set_*.ini 2>/dev/null | head -1; }
run_steps font
check "the palette and the font size end well (exit $rc)" test "$rc" = 0
check "the font size is ticked" has "Form1.fsize_12.checked=true"
check "the main window stays where it stood" test "$(grep -c '^Form1.bounds=' "$out")" = 2 -a \
  "$(grep '^Form1.bounds=' "$out" | sort -u | wc -l)" = 1
# The window's left and top open line 18 of the settings file that the close wrote, four digits
# each.
read -r left top _ <<<"$(grep -m1 '^Form1.bounds=' "$out" | cut -d= -f2)"
check "the settings file keeps the window's place" \
  grep -q "^$(printf '%04d%04d' "$left" "$top")" <(sed -n 18p "$(settings)")
finish
