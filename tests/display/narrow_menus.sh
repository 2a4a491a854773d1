#!/usr/bin/env bash
# At its least width (630) the main window's menu bar shows every menu that its size rules keep,
# whole within the window (a menu that found no room would stand in the ">>" menu at the bar's
# end); the view menu, which they hide below a client width of 780, is back at 780 and fits too.
# In Japanese and in English:
#   bash tests/display/narrow_menus.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
for lang in ja en; do
  d=$drive
  if [ $lang = en ]; then make_english_drive; d=$english_drive; fi
  drive=$d
  start_driver menus_$lang
  for width in 630 780; do
    step "resize Form1 $width 600"
    step idle
    read -r wx _ ww _ <<< "$(locate_of Form1)"
    check "$lang: the window is $width wide ($ww)" test "$ww" = "$width"
    ask "dump Form1 hyouji visible"
    menus="File1 settei Output hyouji_k Version_info"
    if grep -qx 'Form1.hyouji.visible=true' <<< "$answer"; then menus="hyouji $menus"; fi
    check "$lang $width: the view menu shows from 780 on" test "$([ $width -ge 780 ] && echo yes || echo no)" = \
      "$(grep -qx 'Form1.hyouji.visible=true' <<< "$answer" && echo yes || echo no)"
    for m in $menus; do
      read -r x _ cw _ <<< "$(locate_of Form1 "$m")"
      check "$lang $width: the menu $m shows on the bar within the window (${x:-none} ${cw:-})" \
        test -n "${x:-}" -a "$((${x:-0} + ${cw:-0}))" -le "$((wx + ww))"
      x=
    done
  done
  stop_driver
  check "$lang: the driver ended cleanly" test "$rc" = 0
  drive=$(dirname "$bin")/tolvanrix-drive
done
finish
