#!/usr/bin/env bash
# The parameter window shown with a script's change entries in two item groups: in repeat mode
# with the repeat panel, in the fixed row layout (its switch stays hidden, so a click on it does
# nothing) and in both grid styles, each a screenshot with its controls drawn; the two styles paint
# the name grid differently:
#   bash tests/display/param_window.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
printf '%s\n' 'const,xa,1' 'const,xb,2' 'const,xc,3' 'パラメータ変更_1,"shape",xa,xb' 'パラメータ変更_2,"load",xc' \
  'group,"Shape","Load"' 'end' ' ' | iconv -f UTF-8 -t CP932 > "$w/g.kzt"
cat > "$w/win.steps" <<STEPS
set Form1 para_combo item_index 1
click Form1 para_combo
menu Form1 para_tomo
menu Form1 k_set
show Form17
idle
screenshot $w/fixed.ppm Form17
click Form17 Label3
click Form17 pStyle
idle
screenshot $w/modern.ppm Form17
dump Form17 Label3 caption
dump Form17 pStyle text
STEPS
"$drive" "$w/win.steps" "$w/start.inp" "$w/g.kzt" "$w/list.txt" > "$w/win.out" 2> "$w/win.err"
rc=$?
out=$w/win.out
err=$w/win.err
check "the driver ran every step (exit $rc)" test "$rc" = 0
check "the hidden layout switch takes no click: the layout stays fixed" has "Form17.Label3.caption=固"
check "the style switched to Modern" has "Form17.pStyle.text=Modern"
for f in fixed modern; do
  n=$(screen_colours "$w/$f.ppm")
  check "$f: the screenshot shows controls ($n colours)" test "$n" -ge 3
done
check "the two styles paint differently" bash -c "! cmp -s '$w/fixed.ppm' '$w/modern.ppm'"
[ -n "${KEEP:-}" ] && cp "$w"/*.ppm /tmp/ 2>/dev/null || true
finish
