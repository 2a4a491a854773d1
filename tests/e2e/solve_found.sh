#!/usr/bin/env bash
# A deck solved from the batch panel by a user who set nothing: the ccx that Debian installs on
# the PATH is found at the start, shown in the solver panel with its version, and runs the
# registered deck (the result beside it). With no CalculiX on the PATH the start says the solver
# is missing and opens the solver panel, and nothing is run:
#   bash tests/e2e/solve_found.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
if ! command -v ccx > /dev/null; then
  echo "FAIL ccx is not installed (scripts/deps.sh installs it)"
  exit 1
fi
mkdir -p "$root/home"
cp "$src/tests/data/ccx/c3d8_beam.inp" "$root/w/beam.inp"
# The steps of a user: the solver panel looked at, the batch panel opened (CalculiX is the solver
# chosen at the start), the deck registered and started.
cat > "$root/w/solve.steps" <<STEPS
show Form2
dump Form1 Read_Para visible
dump Form1 Button1 visible
menu Form1 y_solve
idle
menu Form1 bpanel_h
idle
dump Form1 rsol_cal checked
answer open $root/w/beam.inp
dblclick Form1 bfe1
click Form1 B_Start
idle
dump Form1 bfe1 text
dump Form1 bfe1 color
dump Form1 jika1 text
dump Form1 cdata_1 checked
dump Form1 StatusBar2 items
dump Form1 E_CAL text
dump Form1 VE_cal text
dump Form1 a_panel visible
dump Form2
dump Form1 Read_Para visible
dump Form1 Button1 visible
STEPS
# The driver starts in the deck's folder with a fresh home, as a new user's first start.
timeout=$(command -v timeout)
solve() { (cd "$root/w" && HOME=$root/home "$timeout" 60 "$drive" "$root/w/solve.steps" > "$root/w/$1.out" 2> "$root/w/$1.err"); rc=$?; out=$root/w/$1.out; }
solve found
ccx_shown=$(command -v ccx | tr / '\\')
check "the steps ran" test "$rc" = 0
check "ccx ran: the result beside the deck" test -s "$root/w/beam.frd"
check "the solver panel shows the ccx found on the PATH" has "Form1.E_CAL.text=Z:$ccx_shown"
check "and its version" grep -qE '^Form1.VE_cal.text= 2\.[0-9]+$' "$out"
check "the status bar names the deck run" grep -q '^Form1.StatusBar2.items\[0\]=.*beam.inp$' "$out"
check "CalculiX is the solver at the start" has "Form1.rsol_cal.checked=true"
check "the row reports deck and result" has "Form1.bfe1.text=beam.inp→beam.frd"
check "the row is aqua" has "Form1.bfe1.color=RGB(0,255,255)"
check "the row shows solver and run time" grep -q "^Form1.jika1.text= Cal ." "$out"
check "the slot is done" has "Form1.cdata_1.checked=false"

# No CalculiX anywhere: the message of a missing solver, the solver panel open, nothing run.
rm -f "$root/w/beam.frd"
rm -rf "$root/C" "$root/D"
mkdir -p "$root/nothing"
PATH=$root/nothing solve missing
check "without ccx the steps ran" test "$rc" = 0
check "without ccx: the missing solver said" has "Form1.StatusBar2.items[0]= 計算ソフト  がインストールされていません。ソルバー設定に問題があります。40"
check "without ccx: the solver panel opens" has "Form1.a_panel.visible=true"
check "without ccx: the panel's box stays empty" has "Form1.E_CAL.text="
check "without ccx: nothing ran" test ! -e "$root/w/beam.frd"
# A start that ran nothing leaves the rest as it was: the script window open, the menu of the
# parameter file and the build button where they were.
check "without ccx: the script window stays open" has "Form2.visible=true"
check "without ccx: the parameter-read menu as before the start" \
  test "$(grep '^Form1.Read_Para.visible=' "$out" | sort -u | wc -l)" = 1
check "without ccx: the build button as before the start" \
  test "$(grep '^Form1.Button1.visible=' "$out" | sort -u | wc -l)" = 1
finish
