#!/usr/bin/env bash
# Paths typed into a shown open dialog (real keys, as fast as xdotool types them) are taken as
# typed: an absolute Linux path, a path of the program's drives ("Z:\..."), and a bare name in
# the folder the dialog opens in, which for the result read is the folder of the last result.
# A typed folder and Enter lists that folder; a name typed after it is taken by the OK button.
# Each file is no result, so the read refuses it with a message that names the path it got.
#   bash tests/display/file_dialog_paths.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

window_up() { timeout 10 xdotool search --sync --onlyvisible --name '^Open$' 2>/dev/null | head -1; }
# type_into_dialog <text>: the shown open dialog takes the text and Enter.
type_into_dialog() {
  local wid
  wid=$(window_up)
  if [ -z "$wid" ]; then
    echo "FAIL the open dialog was not shown"
    fail=1
    return 1
  fi
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.3
  xdotool type --delay 15 "$1"
  xdotool key Return
  # The read's message about the file, a box of its own: read and closed.
  wid=$(timeout 10 xdotool search --sync --onlyvisible --class '^tolvanrix-box$' 2>/dev/null | head -1)
  if [ -n "$wid" ]; then
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 0.2
    xdotool key Return
  fi
}

mkdir -p "$root/w/results/deeper"
echo "no result" > "$root/w/results/deeper/first.out"
echo "no result" > "$root/w/results/deeper/second.out"
echo "no result" > "$root/w/results/deeper/third.out"
mkdir -p "$root/w/results/other"
echo "no result" > "$root/w/results/other/fourth.out"
start_driver paths
step idle
step "dialogs shown"
step "menu Form1 Dread"
type_into_dialog "$root/w/results/deeper/first.out"
step "menu Form1 Dread"
type_into_dialog "Z:${root//\//\\}\\w\\results\\deeper\\second.out"
step "menu Form1 Dread"
type_into_dialog "third.out"
# The folder typed and Enter: the dialog stays and lists it; the name typed then, OK clicked.
step "menu Form1 Dread"
wid=$(window_up)
check "the open dialog is shown for the fourth read" test -n "$wid"
if [ -n "$wid" ]; then
  xdotool windowfocus --sync "$wid" 2>/dev/null
  sleep 0.3
  xdotool type --delay 15 "$root/w/results/other"
  xdotool key Return
  sleep 0.5
  check "Enter on a folder keeps the dialog open" test -n "$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null)"
  xdotool type --delay 15 "fourth.out"
  sleep 0.3
  # OK stands at the dialog's bottom right, left of Cancel.
  X= Y= WIDTH= HEIGHT=
  eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  xdo_at $((X + WIDTH - 135)) $((Y + HEIGHT - 23)) click 1
  wid=$(timeout 10 xdotool search --sync --onlyvisible --class '^tolvanrix-box$' 2>/dev/null | head -1)
  if [ -n "$wid" ]; then
    xdotool windowfocus --sync "$wid" 2>/dev/null
    sleep 0.2
    xdotool key Return
  fi
fi
step "dialogs answered"
stop_driver
# The refusals are errors: the program ends with code 1.
check "the driver ended after the four reads" test "$rc" = 1
windows_root="Z:${root//\//\\}"
# Each box's text is written to the error output as it is shown.
for name in first second third; do
  check "the $name path came whole" grep -qF "$windows_root\\w\\results\\deeper\\$name.out" "$err"
done
check "the typed name in the listed folder came by OK" grep -qF "$windows_root\\w\\results\\other\\fourth.out" "$err"
finish
