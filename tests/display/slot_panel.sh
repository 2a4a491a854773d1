#!/usr/bin/env bash
# The start-up slot panel on the window display: with scripts registered in slots 2 and 15 and
# slot 2 run (pressed), the compact panel shows two rows of five columns (column 6 hidden); each
# of the five designs and the three colour patterns is chosen through its control and the main
# window is taken as a screenshot (kept in TOLVA_SCREENSHOTS, default screenshots/). Designs
# differ from each other on the screen (the design choice takes the design's colour); with "千鳥"
# slots 1 and 12 share colour A, slot 11 colour B, and the pressed slot 2 has the accent colour.
#   bash tests/display/slot_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep"
printf 'temp,a,1\r\nend\r\n' > "$w/two.kzt"
printf 'temp,b,1\r\nend\r\n' > "$w/fifteen.kzt"
{
  echo "answer open $w/two.kzt"
  echo "menu Form1 Set_kidou2"
  echo "answer open $w/fifteen.kzt"
  echo "menu Form1 Set_kidou15"
  echo "click Form1 e_mac_2"
  echo "idle"
  for b in 5 6 11 15 21; do echo "dump Form1 e_mac_$b visible"; done
  # The design choices are on the size settings panel, opened from its menu item.
  echo "menu Form1 kidou_mac"
  for d in 0 1 2 3 4; do
    echo "set Form1 design_combo item_index $d"
    echo "click Form1 design_combo"
    echo "idle"
    echo "dump Form1 e_mac_1 bevel_width"
    echo "screenshot $w/slots-design-$((d + 1)).ppm Form1"
  done
  for p in 0 1 2; do
    echo "set Form1 design_color item_index $p"
    echo "click Form1 design_color"
    echo "idle"
    echo "screenshot $w/slots-pattern-$p.ppm Form1"
    for b in 1 2 11 12; do echo "dump Form1 e_mac_$b color"; done
  done
} > "$w/slots.steps"
run_steps slots
check "every step ran (exit $rc)" test "$rc" = 0
check "two rows of five columns: 5, 11 and 15 shown, 6 and 21 hidden" test "$(grep '\.visible=' "$out" | tr '\n' ' ')" = \
  "Form1.e_mac_5.visible=true Form1.e_mac_6.visible=false Form1.e_mac_11.visible=true Form1.e_mac_15.visible=true Form1.e_mac_21.visible=false "
check "the designs' bevel widths 2, 1, 0, 2, 1" test "$(grep '^Form1.e_mac_1.bevel_width=' "$out" | cut -d= -f2 | tr '\n' ' ')" = "2 1 0 2 1 "
colours() { grep "^Form1.e_mac_$1.color=" "$out" | sed -n "$2p" | cut -d= -f2; }
# Pattern 千鳥 is the second pattern chosen (dump group 2).
check "千鳥: slots 1 and 12 share a colour" test "$(colours 1 2)" = "$(colours 12 2)"
check "千鳥: slot 11 differs from slot 1" test "$(colours 11 2)" != "$(colours 1 2)"
check "the pressed slot 2 has its own colour" test "$(colours 2 2)" != "$(colours 11 2)"
check "同色: slots 1 and 11 share a colour" test "$(colours 1 3)" = "$(colours 11 3)"
for d in 2 3 4 5; do
  check "design $d looks different from design $((d - 1))" bash -c "! cmp -s '$w/slots-design-$((d - 1)).ppm' '$w/slots-design-$d.ppm'"
done
for shot in "$w"/slots-*.ppm; do
  n=$(screen_colours "$shot")
  check "$(basename "$shot"): the window is painted ($n colours)" test "$n" -ge 3
  cp "$shot" "$keep/"
done
finish
