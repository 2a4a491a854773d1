#!/usr/bin/env bash
# Paths typed into a shown open dialog (real keys, as fast as xdotool types them) are taken as
# typed: an absolute Linux path, a path of the program's drives ("Z:\..."), and a bare name in
# the folder the dialog opens in, which for the result read is the folder of the last result.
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
start_driver paths
step idle
step "dialogs shown"
step "menu Form1 Dread"
type_into_dialog "$root/w/results/deeper/first.out"
step "menu Form1 Dread"
type_into_dialog "Z:${root//\//\\}\\w\\results\\deeper\\second.out"
step "menu Form1 Dread"
type_into_dialog "third.out"
step "dialogs answered"
stop_driver
# The refusals are errors: the program ends with code 1.
check "the driver ended after the three reads" test "$rc" = 1
windows_root="Z:${root//\//\\}"
# Each box's text is written to the error output as it is shown.
for name in first second third; do
  check "the $name path came whole" grep -qF "$windows_root\\w\\results\\deeper\\$name.out" "$err"
done
finish
