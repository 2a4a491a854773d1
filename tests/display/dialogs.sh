#!/usr/bin/env bash
# Message boxes and file dialogs are real windows when nothing answers them in advance: a start-up
# script chosen in the shown open dialog (typed path and Enter) registers the slot, and the
# question before its removal, answered by the keys N and then Y, keeps and then removes it.
#   bash tests/display/dialogs.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# window_up <option> <pattern>: the id of a shown window of that name (--name) or class
# (--class), waiting up to 10 s.
window_up() { timeout 10 xdotool search --sync --onlyvisible "$1" "$2" 2>/dev/null | head -1; }
# keys_to <window id> <keys...>: focuses the window and presses the keys in it.
keys_to() {
  local wid=$1
  shift
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  sleep 0.2
  xdotool key --delay 50 "$@"
}

start_driver dialogs
step idle
# The dialog opens in the program's current folder, C:\ (the drive folder C); the name is typed
# over the selected folder path.
for k in $(seq 100); do [ -d "$root/C" ] && break; sleep 0.1; done
printf 'node 1 0 0 0\r\n' > "$root/C/demo_two.kzt"
step "dialogs shown"
step "menu Form1 Set_kidou2"
wid=$(window_up --name '^Open$')
check "the open dialog is shown as a window" test -n "$wid"
if [ -n "$wid" ]; then
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.3
  xdotool type --delay 20 demo_two.kzt
  xdotool key Return
fi
step "dump Form1 e_mac_2 caption"
check "the chosen script registers slot 2" wait_output '^Form1\.e_mac_2\.caption=demo_two$'

# The question before the removal: N keeps the slot, Y removes it.
step "menu Form1 mp2"
wid=$(window_up --class '^tolvanrix-box$')
check "the question is shown as a window" test -n "$wid"
[ -n "$wid" ] && keys_to "$wid" n
step "dump Form1 e_mac_2 caption"
step "menu Form1 mp2"
wid=$(window_up --class '^tolvanrix-box$')
[ -n "$wid" ] && keys_to "$wid" y
step "dump Form1 e_mac_2 caption"
step "dialogs answered"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
check "N kept the slot, Y removed it" \
  test "$(grep '^Form1.e_mac_2.caption=' "$out" | tr '\n' ' ')" = \
  "Form1.e_mac_2.caption=demo_two Form1.e_mac_2.caption=demo_two Form1.e_mac_2.caption= "
finish
