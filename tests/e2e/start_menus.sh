#!/usr/bin/env bash
# The main window's menus after the capacity panel's Start, before any script has run: start-up
# settings that offer capacity rows show the panel, the driver starts it as offered, and the menus
# that the panel's Start hid while the tables were allocated are back (the data menu, the start
# settings and the view), the data menu as "データ入力" again; its result read opens the open
# dialog, and a file that is no result is refused with a message naming it.
#   bash tests/e2e/start_menus.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
mkdir -p "$root/C/TOLVATEMP/TOLVANRIX"
printf '%s\r\n' parametric_sta node_ele_max=100000 node_ele_max=200000 node_num_max=300000 node_ele_dat=100000 end \
  > "$root/C/TOLVATEMP/TOLVANRIX/Tolvanrix_64H.ini"
echo "no result" > "$w/x.out"
cat > "$w/menus.steps" <<STEPS
dump Form1 Capa_set_panel enabled
dump Form1 File1 visible
dump Form1 File1 caption
dump Form1 settei visible
dump Form1 hyouji visible
dump Form1 Dread visible
answer open $w/x.out
menu Form1 Dread
list
STEPS
run_steps menus
check "the capacity panel was started" has "Form1.Capa_set_panel.enabled=false"
check "the data menu is shown again, with its caption" \
  bash -c "grep -qx 'Form1.File1.visible=true' '$out' && grep -qx 'Form1.File1.caption=データ入力　　' '$out'"
check "the start settings menu is shown again" has "Form1.settei.visible=true"
check "the view menu is shown again" has "Form1.hyouji.visible=true"
check "the result read is offered" has "Form1.Dread.visible=true"
check "the result read opened its dialog and names the refused file" grep -q "エラー.*x.out" "$out"
finish
