#!/usr/bin/env bash
# The tool windows and dialogs show their controls where the layout resolver puts them: each
# window at its default size, a few of its controls on the screen at the resolver's rectangles,
# filled there with their own colour, in both languages:
#   bash tests/display/window_layout.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w

# FORM:controls to look at, each with the point inside it where its own colour shows: "+3" from
# its left or top edge (inside the border, beside a centred caption), "-22" from its right or
# bottom edge (in the last lines of a list or memo, clear of its scroll bars and first lines).
windows=(
  "Form2:memo_macro@-22,-22 ListBox_Process@-22,-22 List_file@-22,-6 tan_rp@3,3"
  "Form3:color_ListBox@-22,-22 p_omo@3,3 p_ve1@3,3 shut@3,3"
  "Form4:Edit_min_2@3,3 Edit_max_2@3,3 v_zahyou@3,3"
  "Form5:Panel2@3,3 Edit1@3,3 Panel5@3,3"
  "Form6:ListBox_NXYZ@-22,-22 ListBox_Elem@-22,-22 Panel16@3,3 Panel21@3,3"
  "Form7:Panel09@3,3 Edit1@3,3 sp1@3,3"
  "Form8:Edit1@3,3 Edit5@3,3"
  "Form11:Edit1@3,3 Bpanel1@3,-3 b_button@3,3 Edit4@3,3"
  "Form13:Edit6@-6,3 Script_Path_E@-6,3 Panel3@3,3"
  "HELP:ListBox1@-22,-22 list_top@-22,-22 BP_1@3,3"
  "Form16:Panel3@3,3 Panel5@3,3"
  "Form17:Edit0@-6,3 save@3,3 GPanel@3,-3"
  "Form18:Panel1@3,3 Panel6@3,3 spanel@3,3"
)
# pixel <picture> <x> <y>: the colour there as "RGB(r,g,b)", the driver's way of writing colours.
pixel() {
  convert "$1" -format '%[pixel:p{'"$2,$3"'}]' info:- 2>/dev/null |
    sed -E 's/^s?rgba?\(([0-9]+),([0-9]+),([0-9]+).*/RGB(\1,\2,\3)/'
}

run_language() {
  local lang=$1 form controls probe c dx dy x y shot px py pw ph sx sy sw sh wx wy menu colour seen
  for entry in "${windows[@]}"; do
    form=${entry%%:*}
    controls=${entry#*:}
    step "show $form"
    step idle
    shot=$w/$lang-$form.ppm
    shot_until "$shot" "$form" test -s || { check "$lang $form: the window was shot" false; continue; }
    for probe in $controls; do
      c=${probe%@*}
      IFS=, read -r dx dy <<< "${probe#*@}"
      # The window first: the filter bar and its neighbours dock to one another when shown.
      read -r wx wy _ _ <<< "$(locate_of "$form")"
      ask "dump $form $c placed" "dump $form $c color"
      read -r px py pw ph <<< "$(sed -n "s/^$form\.$c\.placed=//p" <<< "$answer")"
      colour=$(sed -n "s/^$form\.$c\.color=//p" <<< "$answer")
      read -r sx sy sw sh <<< "$(locate_of "$form" "$c")"
      # The client area starts below the window's menu bar, when it has one.
      menu=$((sy - wy - py))
      check "$lang $form.$c: shown at the resolver's place ($px $py $pw $ph; menu bar $menu)" \
        test "$((sx - wx)) $sw $sh" = "$px $pw $ph" -a "$menu" -ge 0 -a "$menu" -le 30
      [ "$dx" -ge 0 ] && x=$((px + dx)) || x=$((px + pw + dx))
      [ "$dy" -ge 0 ] && y=$((py + dy)) || y=$((py + ph + dy))
      seen=$(pixel "$shot" "$x" $((y + menu)))
      check "$lang $form.$c: filled with its colour $colour (seen $seen)" test "$seen" = "$colour"
    done
    step "hide $form"
    step idle
  done
}

start_driver window_layout_ja
run_language ja
stop_driver
check "the driver ran the Japanese steps" test "$rc" = 0

make_english_drive
drive=$english_drive
start_driver window_layout_en
run_language en
stop_driver
check "the driver ran the English steps" test "$rc" = 0
# SHOTS_DIR=<folder> keeps the screenshots for a person to look at.
[ -z "${SHOTS_DIR:-}" ] || cp "$w"/*.ppm "$SHOTS_DIR"/
finish
