#!/usr/bin/env bash
# The batch panel driven through the windows: a CalculiX deck registered by double-click and the
# open dialog, ticked, started, waited for, and the row read back (colours, size, time):
#   bash tests/e2e/batch_panel.sh <tolvanrix-binary> <source-dir>
if ! command -v ccx > /dev/null; then
  echo "ccx is not installed (scripts/deps.sh installs it): skipped"
  exit 0
fi
source "$(dirname "$0")/common.sh"
mkdir -p "$root/w/deck dir"
cp "$src/tests/data/ccx/c3d8_beam.inp" "$root/w/deck dir/beam.inp"
# The script only chooses CalculiX, so that the registration dialog takes .inp decks.
printf 'solver,calculix,.inp\nend\n \n' > "$root/w/s.kzt"
cat > "$root/w/batch.steps" <<STEPS
dump Form1 Teisi visible
set Form1 E_CAL text C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe
set Form1 d_cal text 01-Core
menu Form1 bpanel_h
answer open $root/w/deck dir/beam.inp
dblclick Form1 bfe1
dump Form1 bfe1 text
dump Form1 bfe1 color
dump Form1 cdata_1 checked
dump Form1 jika1 text
click Form1 B_Start
idle
dump Form1 bfe1 text
dump Form1 bfe1 color
dump Form1 you1 color
dump Form1 jika1 color
dump Form1 you1 text
dump Form1 jika1 text
dump Form1 cdata_1 checked
dump Form1 Teisi visible
dump Form1 B_Start visible
STEPS
run_steps batch "$root/w/model.dat" "$root/w/s.kzt" "$root/w/list.txt"
check "the steps ran" test "$rc" = 0
check "the command-line start ends with the stop button down" test "$(grep -m1 '^Form1.Teisi.visible=' "$out")" = "Form1.Teisi.visible=false"
check "registered: the deck's name in its row" has "Form1.bfe1.text=beam.inp"
check "registered: pink row" has "Form1.bfe1.color=RGB(255,195,255)"
# (The solver's console output goes to the program's standard output, between the dumps.)
check "registered: ticked" test "$(grep -m1 '^Form1.cdata_1.checked=' "$out")" = "Form1.cdata_1.checked=true"
check "registered: the solver's name in the time box" has "Form1.jika1.text= CalculiX"
check "the run batch was written at the double-click" test -f "$root/C/TOLVATEMP/tolva_bat.bat"
check "ran: the result beside the deck" test -s "$root/w/deck dir/beam.frd"
check "reported: deck and result in the row" has "Form1.bfe1.text=beam.inp→beam.frd"
check "reported: aqua file box" has "Form1.bfe1.color=RGB(0,255,255)"
check "reported: aqua size box" has "Form1.you1.color=RGB(0,255,255)"
check "reported: aqua time box" has "Form1.jika1.color=RGB(0,255,255)"
size_kb=$(( $(stat -c %s "$root/w/deck dir/beam.frd" 2>/dev/null || echo 0) / 1000 ))
check "reported: the size in thousands of bytes" has "Form1.you1.text= $size_kb"
check "reported: solver and run time" grep -q "^Form1.jika1.text= Cal ." "$out"
check "done: unticked" test "$(grep '^Form1.cdata_1.checked=' "$out" | tail -1)" = "Form1.cdata_1.checked=false"
check "done: the stop button hidden" test "$(grep '^Form1.Teisi.visible=' "$out" | tail -1)" = "Form1.Teisi.visible=false"
check "done: the start button back" has "Form1.B_Start.visible=true"
[ $fail = 0 ] || ls -la "$root/w/deck dir"
finish
