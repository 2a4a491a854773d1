#!/usr/bin/env bash
# While a script runs, the window is locked, yet the emergency buttons a run shows still take a
# real click and end the run as the stop button does: the main window's two (right and left), the
# script window's two and the parameter window's one, and the main window's button shown once the
# script has read a file. Each button ends a run of its own, with real clicks and with the
# driver's queued clicks, and both ways leave the same windows.
#   bash tests/display/emergency_buttons.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A loop that only a stop ends within the test's time, and the same after reading a deck.
loop=("loop1,i=1,i=2000000000" "temp,a,i" "loopend1" "end")
printf '%s\r\n' "${loop[@]}" > "$w/long.kzt"
printf '%s\r\n' "input_file,cube,.inp" "${loop[@]}" > "$w/read.kzt"
printf '%s\n' "*NODE" "1,0,0,0" "2,1,0,0" "3,1,1,0" "4,0,1,0" "5,0,0,1" "6,1,0,1" "7,1,1,1" "8,0,1,1" \
  "*ELEMENT, TYPE=C3D8, ELSET=EALL" "1,1,2,3,4,5,6,7,8" > "$w/cube.inp"
buttons=("Form1 kinkyuu_panel_R1" "Form1 kinkyuu_panel_L1" "Form2 kinkyuu_panel_4" "Form2 kinkyuu_panel_5"
  "Form17 kinkyuu_panel_3" "Form1 kinkyuu_panel_ST")
shown() {
  local b
  for b in "${buttons[@]}" "Form1 Teisi"; do step "dump $b visible"; done
}
for way in real driver; do
  busy_start $way
  for line in "show Form2" "show Form17"; do step "$line"; done
  for b in "${buttons[@]}"; do
    script=long.kzt
    [ "$b" = "Form1 kinkyuu_panel_ST" ] && script=read.kzt
    for line in "answer open $w/$script" "menu Form2 macro1" "menu Form2 macrok1" "idle"; do step "$line"; done
    ask idle
    busy_events $way "menu Form2 Trace_draw" "stop $b"
    # A run the button did not end goes on until the process list is full (checked below), or
    # past busy_ended's wait, which ends the driver and says so.
    busy_ended "$way: ${b#* }"
    step "idle"
    step "echo after ${b#* }"
    shown
  done
  # The driver runs these before it ends; reading their answers here would cost seconds (the
  # real way's process list holds tens of thousands of lines).
  for line in "dump Form1" "dump Form2" "dump Form17"; do step "$line"; done
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ran every step (rc $rc)" test "$rc" != 2 -a "$rc" != 4
done
# after <way> <button>: the dumped visibilities after that button's run.
after() { sed -n "/^after $2\$/,/^Form1\.Teisi\.visible=/p" "$w/$1.dump"; }
for way in real driver; do
  for b in "${buttons[@]}"; do
    check "$way: after ${b#* } the run's stop and emergency buttons are gone" \
      test "$(after $way "${b#* }" | grep -c '\.visible=false$')" = 7
  done
  # The loop ends at the list's message limit with an error: a run ended so was not the button's.
  check "$way: every run ended by its button, none by the message limit" \
    test "$(grep -c '処理が多過ぎます' "$w/$way.dump")" = 0
  check "$way: the script read the deck before its loop" grep -q '^Form1\.StatusBar3\.items\[1\]=.*cube\.inp　を、読込みました' "$w/$way.dump"
done
# The script window's process list holds as many loop passes as ran before the click: the
# driver's clicks come at the run's first pump, a real one later.
state() { grep -E '^Form[0-9]+\.' "$w/$1.dump" | grep -Ev '^Form2\.ListBox_Process\.items(\.|\[)'; }
passes=$(sed -n 's/^Form2\.ListBox_Process\.items\.count=//p' "$w/real.dump")
check "real: the last click came while the loop ran ($passes lines in the process list)" test "${passes:-0}" -gt 2
check "real clicks and the driver's queued clicks leave the same windows" diff <(state real) <(state driver)
finish
