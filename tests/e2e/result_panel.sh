#!/usr/bin/env bash
# What the information window and the post-processing panel show after a result is read through
# the result menu's open dialog (the program starts in Japanese):
#   bash tests/e2e/result_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# A load without a parameter-file ending says so in the information window.
cp "$src/tests/data/listings/plate_heat.out" "$root/w/"
cat > "$root/w/heat.steps" <<STEPS
answer open $root/w/plate_heat.out
menu Form1 Dread
dump Form13 Para_Edit_E text
STEPS
run_steps heat
check "heat listing: the load ends without an error" test "$rc" = 0
check "heat listing: no parameter-file ending is shown as not set" has "Form13.Para_Edit_E.text=未設定"

finish
