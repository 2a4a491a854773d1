#!/usr/bin/env bash
# The result-solver buttons of the solver panel choose the solver whose decks the batch slots
# take: with the panel and the batch panel opened from their menu items, after a click on a
# button, a deck of that solver registers by double-click and the open dialog (the start's script chooses no solver, so NISA decks are the default):
#   bash tests/e2e/result_solver_radio.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
cp "$src/tests/data/ccx/c3d8_beam.inp" "$root/w/beam.inp"
cp "$src/tests/data/decks_nastran.nas" "$root/w/plate.nas"
printf 'end\n \n' > "$root/w/s.kzt"
# button, deck, slot
while read -r button deck slot; do
  cat > "$root/w/$button.steps" <<STEPS
menu Form1 s_set
menu Form1 bpanel_h
click Form1 $button
answer open $root/w/$deck
dblclick Form1 bfe$slot
dump Form1 bfe$slot text
dump Form1 cdata_$slot checked
STEPS
  run_steps "$button" "$root/w/model.dat" "$root/w/s.kzt" "$root/w/list_$button.txt"
  check "$button: the steps ran" test "$rc" = 0
  check "$button: $deck registered in slot $slot" has "Form1.bfe$slot.text=$deck"
  check "$button: slot $slot ticked" has "Form1.cdata_$slot.checked=true"
done <<LIST
rsol_cal beam.inp 1
Rsol_ABAQ beam.inp 2
rsol_nei plate.nas 1
LIST
finish
