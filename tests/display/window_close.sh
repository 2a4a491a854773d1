#!/usr/bin/env bash
# Every window closes by its close button (the window manager's WM_DELETE_WINDOW, sent as a
# window manager sends it), except the windows whose Close item is greyed: the filter bar, the
# view control window, the post-processing panel, the parameter picture, the priority monitor and
# the PrePost panel stay, and the window manager is told that they offer no close (the Motif
# hints take the close function away, so that a window manager greys or leaves out the button).
# A refused window keeps the hints after it was hidden and shown again; the free main window
# offers its close.
#   bash tests/display/window_close.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

closable=(Form2 Form3 Form5 Form6 Form8 Form9 Form10 Form13 HELP Form17)
refused=(Form4 Form7 Form11 Form14 Form16 Form18)
# window_of <form>: the X window of the shown form.
window_of() {
  local k id
  for k in $(seq 50); do
    id=$(xdotool search --onlyvisible --classname "tolvanrix-$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    ask idle > /dev/null
    sleep 0.1
  done
  return 1
}
# no_close <window id>: the window's Motif hints take the close function away (with "all" among
# the functions the listed ones are taken away, without it the listed ones are given).
no_close() {
  local f
  f=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\),.*/\1/p')
  [ -n "$f" ] || return 1
  if (((f & 1) != 0)); then (((f & 32) != 0)); else (((f & 32) == 0)); fi
}
# closed_by_button <form>: shows the form, presses its close button and answers whether the form
# was hidden by it ("closed") or is still shown ("stays"), in result, and whether the window
# offered the close to the window manager before ("yes" or "no"), in offered.
closed_by_button() {
  local id
  ask "show $1" idle
  if ! id=$(window_of "$1"); then
    result="not shown"
    return
  fi
  offered=yes
  no_close "$id" && offered=no
  close_window "$id"
  sleep 0.3
  ask idle "dump $1"
  if grep -qx "$1.visible=false" <<< "$answer"; then result=closed; else result=stays; fi
}

start_driver close
for f in "${closable[@]}"; do
  closed_by_button "$f"
  check "$f closes by its close button (it $result)" test "$result" = closed
  check "$f offers the close to the window manager" test "$offered" = yes
done
for f in "${refused[@]}"; do
  closed_by_button "$f"
  check "$f stays, its Close item greyed (it $result)" test "$result" = stays
  check "$f tells the window manager that it offers no close" test "$offered" = no
done
# Hidden and shown again: a new window, told again.
ask "hide Form7" idle "show Form7" idle
id=$(window_of Form7)
check "the view control window shown again offers no close" no_close "$id"
main=$(window_of Form1)
check "the free main window offers its close" test -n "$main" -a "$(no_close "$main" && echo no)" != no
step "screenshot $root/w/refused.jpg"
stop_driver
check "the driver ran every step" test "$rc" = 0
finish
