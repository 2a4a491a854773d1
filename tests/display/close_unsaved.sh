#!/usr/bin/env bash
# A user types into the script window and closes the main window by its close button: a box asks
# before the typing is dropped, opened centred on the main window (not at the screen's corner).
# N keeps the program and the typing; Y goes on with the close. The script window, hidden and
# shown again, opens where the user had moved it and still lists the run's messages.
#   bash tests/display/close_unsaved.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

box_up() { timeout 10 xdotool search --sync --onlyvisible --class '^tolvanrix-box$' 2>/dev/null | head -1; }
# centre_of <window id>: "x y" of the window's middle on the screen.
centre_of() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}
near() { (($1 - $2 <= 4 && $2 - $1 <= 4)); }

start_driver unsaved
step idle
main=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form1$" | head -1)
check "the main window is shown" test -n "$main"
# A window of its own place away from the screen's corner, so that a box at the corner shows.
xdotool windowmove --sync "$main" 300 200 2>/dev/null || xdotool windowmove "$main" 300 200
ask "menu Form1 macro_h" idle
script=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form2$" | head -1)
check "the script window is shown" test -n "$script"
read -r mx my _ _ <<< "$(locate_of Form2 memo_macro)"
xdo_at $((mx + 40)) $((my + 10)) click 1
sleep 0.2
xdotool type --delay 30 "node,1,0,0,0"
ask idle "dump Form2 henkou_keikoku_panel visible"
check "the typing marks the script changed" grep -qx 'Form2.henkou_keikoku_panel.visible=true' <<< "$answer"

step "dialogs shown"
xdotool windowfocus --sync "$main" 2>/dev/null
close_window "$main"
step idle
box=$(box_up)
check "closing asks about the unsaved typing" test -n "$box"
if [ -n "$box" ]; then
  read -r bx by <<< "$(centre_of "$box")"
  read -r cx cy <<< "$(centre_of "$main")"
  check "the box opens centred on the main window ($bx $by, window $cx $cy)" near "$bx" "$cx"
  check "also up and down" near "$by" "$cy"
  import -window root "$root/w/asked.png" 2>/dev/null
  xdotool windowfocus --sync "$box" 2>/dev/null
  sleep 0.2
  xdotool key n
fi
ask idle "dump Form1" "dump Form2 henkou_keikoku_panel visible"
check "N keeps the program" grep -qx 'Form1.visible=true' <<< "$answer"
check "and the typing" grep -qx 'Form2.henkou_keikoku_panel.visible=true' <<< "$answer"
step "dialogs answered"

# Hidden and shown again, the script window opens where the user had moved it.
xdotool windowmove --sync "$script" 700 420 2>/dev/null || xdotool windowmove "$script" 700 420
sleep 0.3
ask idle "hide Form2" idle "menu Form1 macro_h" idle
script=$(timeout 20 xdotool search --sync --onlyvisible --classname "tolvanrix-Form2$" | head -1)
eval "$(xdotool getwindowgeometry --shell "$script" 2>/dev/null | grep -E '^(X|Y)=')"
check "the script window opens again where it was moved (${X:-} ${Y:-})" test "${X:-} ${Y:-}" = "700 420"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
