#!/usr/bin/env bash
# The priority-script monitor end to end on the window display: start-up slot 2 is registered
# and run; the monitor window is shown and its start button starts the watch cycles. A Start_7.kzt moved into START_A while the monitor
# waits is run as a full build: its picture lands in START_A\Start_7\Gazou as a JPEG (checked
# with ImageMagick's identify), its copy byte for byte in START_A\Start_7\Script, the model is
# saved and the dropped file is gone. A real click on the stop button ends the cycles. The
# monitor window is kept as a screenshot in TOLVA_SCREENSHOTS (default: screenshots/).
#   bash tests/display/priority_monitor.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
work=$root/C/TOLVATEMP
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep" "$work/START_A"
printf 'temp,own,1\r\nend\r\n' > "$w/own.kzt"
printf 'temp,k,7\r\nnode,1,0,0,0\r\nnode,2,10,0,0\r\nnode,3,10,10,0\r\ndraw,1\r\nend\r\n' > "$w/Start_7.kzt"
rect='^[0-9]+ [0-9]+ [0-9]+ [0-9]+$'

start_driver monitor
step "answer open $w/own.kzt"
step "menu Form1 Set_kidou2"
step "click Form1 e_mac_2"
step idle
# The menu item is disabled at start, as the start-up sequence leaves it: the window is shown.
step "show Form16"
step idle
step "dump Form16 Panel4 visible"
step "screenshot $w/monitor.ppm Form16"
# The stop button's place, printed once the cycle's run has made the window busy.
step "postlocate Form16 Panel2"
step "click Form16 Panel3"
# The script is written beside and moved in, complete, while the cycles wait.
for k in $(seq 100); do grep -qx "Form16.Panel4.visible=true" "$out" && break; sleep 0.1; done
sleep 1
cp "$w/Start_7.kzt" "$work/START_A/.Start_7.part" && mv "$work/START_A/.Start_7.part" "$work/START_A/Start_7.kzt"
# Up to 60 s for the run: the dropped file deleted once the run is over, the stop button located.
for k in $(seq 600); do
  [ ! -e "$work/START_A/Start_7.kzt" ] && grep -qE "$rect" "$out" && break
  kill -0 "$driver_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1
read -r x y bw bh <<< "$(grep -E "$rect" "$out" | tail -1)"
monitor=$(xdotool search --classname "tolvanrix-Form16$" 2>/dev/null | head -1)
[ -n "$monitor" ] && xdotool windowraise "$monitor"
sleep 0.3
if [ -n "${x:-}" ]; then xdo_at $((x + bw / 2)) $((y + bh / 2)) click 1; fi
step idle
step "dump Form16 Panel3 visible"
step "dump Form1 StatusBar3"
step "list"
stop_driver

out_dir=$work/START_A/Start_7
# A run ended by the stop button ends the program with the stop's code; 2 and 4 are failed steps.
check "every step ran (exit $rc)" test "$rc" != 2 -a "$rc" != 4 -a "$rc" -lt 128
check "the monitor window was shown" grep -qx "Form16.Panel4.visible=true" "$out"
check "the dropped script is gone" test ! -e "$work/START_A/Start_7.kzt"
check "its copy is in Script, byte for byte" cmp -s "$w/Start_7.kzt" "$out_dir/Script/Start_7.kzt"
check "its picture is a JPEG in Gazou" bash -c "identify -format '%m' '$out_dir/Gazou/gazou_1.jpeg' 2>/dev/null | grep -qx JPEG"
check "the dropped script built the model" grep -q '^節点 3 を (10, 10, 0)に設定しました。' "$out"
check "the built model was saved" grep -q '^Form1.StatusBar3.items\[0\]=  カード処理保存なし(高速)$' "$out"
check "the stop button returned the idle look" grep -qx 'Form16.Panel3.visible=true' "$out"
n=$(screen_colours "$w/monitor.ppm")
check "the monitor window is painted ($n colours)" test "$n" -ge 3
cp "$w/monitor.ppm" "$keep/priority_monitor.ppm" 2>/dev/null
finish
