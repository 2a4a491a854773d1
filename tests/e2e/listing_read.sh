#!/usr/bin/env bash
# The listing readers through the windows: the result-read menu's open dialog answered with each
# listing written by tests/fixtures/write_listings.py, then the information window's kind and
# model line and the step list (the program starts in Japanese).
#   bash tests/e2e/listing_read.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
# file, nodes, elements, steps listed, Data_Type text ("" when the load leaves it as it was)
while read -r file nodes elems steps kind; do
  cp "$src/tests/data/listings/$file" "$root/w/"
  cat > "$root/w/$file.steps" <<STEPS
answer open $root/w/$file
menu Form1 Dread
dump Form13 Data_Type text
dump Form13 Model_info_NE text
dump Form11 Iter items
dump Form11
STEPS
  run_steps "$file"
  check "$file: the load ends without an error" test "$rc" = 0
  check "$file: model line" grep -q "^Form13.Model_info_NE.text= 節点数=$nodes 要素数=$elems " "$root/w/$file.out"
  check "$file: $steps step(s) listed" grep -qx "Form11.Iter.items.count=$steps" "$root/w/$file.out"
  check "$file: the panel is shown" grep -qx "Form11.visible=true" "$root/w/$file.out"
  if [ "$kind" != "-" ]; then check "$file: kind $kind" grep -qx "Form13.Data_Type.text=$kind" "$root/w/$file.out"; fi
done <<LIST
plate_heat.out 9 4 0 Nisa
plate_heat3.out 9 3 0 -
plate_nisa.out 20 4 2 Nisa
job.t19 6 2 3 Marc
plate_modal.out 7 2 3 NEiNastran
plate_neih.out 6 2 0 -
LIST
finish
