#!/usr/bin/env bash
# The tool windows and dialogs show their controls where the layout resolver puts them: each
# window at its default size, a few of its controls on the screen at the resolver's rectangles,
# filled there with their own colour, in both languages:
#   bash tests/display/window_layout.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w

# FORM:controls to look at (panels, lists and edits that fill their rectangle with their colour).
windows=(
  "Form2:memo_macro ListBox_Process List_file tan_rp"
  "Form3:color_ListBox p_omo p_ve1 shut"
  "Form4:ComboBox_1 Panel1 Edit_min_1"
  "Form5:Panel2 Edit1 Panel5"
  "Form6:ListBox_NXYZ ListBox_Elem Panel16 Panel21"
  "Form7:Panel09 Panel1 Edit1"
  "Form8:Edit1 Edit5"
  "Form11:Edit1 Bpanel1 b_button Edit4"
  "Form13:Edit6 Script_Path_E Panel3"
  "HELP:ListBox1 list_top BP_1"
  "Form16:Panel3 Panel5"
  "Form17:Edit0 StringGrid1 GPanel"
  "Form18:Panel1 Panel6 spanel"
)
# pixel <picture> <x> <y>: the colour there as "RGB(r,g,b)", the driver's way of writing colours.
pixel() {
  convert "$1" -format '%[pixel:p{'"$2,$3"'}]' info:- 2>/dev/null |
    sed -E 's/^s?rgba?\(([0-9]+),([0-9]+),([0-9]+).*/RGB(\1,\2,\3)/'
}

run_language() {
  local lang=$1 form controls c shot px py pw ph sx sy sw sh wx wy menu colour seen
  for entry in "${windows[@]}"; do
    form=${entry%%:*}
    controls=${entry#*:}
    step "show $form"
    step idle
    shot=$w/$lang-$form.ppm
    shot_until "$shot" "$form" test -s || { check "$lang $form: the window was shot" false; continue; }
    read -r wx wy _ _ <<< "$(locate_of "$form")"
    for c in $controls; do
      ask "dump $form $c placed" "dump $form $c color"
      read -r px py pw ph <<< "$(sed -n "s/^$form\.$c\.placed=//p" <<< "$answer")"
      colour=$(sed -n "s/^$form\.$c\.color=//p" <<< "$answer")
      read -r sx sy sw sh <<< "$(locate_of "$form" "$c")"
      # The client area starts below the window's menu bar, when it has one.
      menu=$((sy - wy - py))
      check "$lang $form.$c: shown at the resolver's place ($px $py $pw $ph; menu bar $menu)" \
        test "$((sx - wx)) $sw $sh" = "$px $pw $ph" -a "$menu" -ge 0 -a "$menu" -le 30
      # Inside its border, below a caption or a list's first line.
      seen=$(pixel "$shot" $((px + 5)) $((py + menu + ph - 4)))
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
finish
