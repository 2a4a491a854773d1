#!/usr/bin/env bash
# A 2 x 2 sweep of the parameterised cantilever through the parameter window: repeat settings of
# its length and load entered in the repeat panel, the sweep saved under derived names with a
# parameter file beside every deck, the four decks run through the batch slots with CalculiX,
# and their tip displacements in the ratios of beam theory (P L^3 / 3 E I) within 1 %.
#   bash tests/e2e/param_sweep.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
cp "$src/examples/cantilever_param.kzt" "$w/cant.kzt"
win="Z:${w//\//\\}"

cat > "$w/sweep.steps" <<STEPS
set Form1 para_combo item_index 1
click Form1 para_combo
click Form1 Button1
menu Form1 para_tomo
menu Form1 k_set
set Form17 Edit12 text cant
set Form17 Edit13 text $win
set Form17 Edit17 item_index 2
set Form17 StringGrid2 row 0
set Form17 StringGrid2 col 0
click Form17 StringGrid2
set Form17 Edit8Z text 2
set Form17 Edit9Z text 12
set Form17 ComboBox1 item_index 1
click Form17 Panel10
dump Form17 Edit11 text
set Form17 StringGrid2 col 1
click Form17 StringGrid2
set Form17 Edit8Z text 2
set Form17 ComboBox1 item_index 0
set Form17 Edit9Z text -1
click Form17 Panel10
dump Form17 hozon_suu caption
answer box Yes
click Form17 BitBtn3
dump Form1 list_renzoku
dump Form1 Edit1 text
dump Form17 Edit12 text
STEPS
run_steps sweep "$w/start.inp" "$w/cant.kzt" "$w/list.txt"
check "the sweep steps ran (exit $rc)" test "$rc" = 0
check "the length steps from 10 to 12" has "Form17.Edit11.text=回数=2 初期値=10 増分=2 最終値=12"
check "four data sets to save" has "Form17.hozon_suu.caption=総保存数=4"
for d in cant_10_-1_1 cant_10_-2_2 cant_12_-1_3 cant_12_-2_4; do
  check "deck $d.inp written" test -s "$w/$d.inp"
  check "parameter file ${d}_Pam.txt beside it" test -s "$w/${d}_Pam.txt"
done
check "the length is 10 again after the sweep" has "Form1.Edit1.text=10"
check "the base data name is back" has "Form17.Edit12.text=cant"
check "the third deck's tip lies at x = 12" grep -q "^ *[0-9]*, *1.2000000*E+0*1," "$w/cant_12_-1_3.inp"
check "the third deck's parameter file holds the length 12" grep -q '^1.200000E+01,xlen' "$w/cant_12_-1_3_Pam.txt"

if command -v ccx > /dev/null; then
  cat > "$w/batch.steps" <<STEPS
set Form1 E_CAL text C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe
set Form1 d_cal text 01-Core
menu Form1 bpanel_h
answer open $w/cant_10_-1_1.inp
dblclick Form1 bfe1
answer open $w/cant_10_-2_2.inp
dblclick Form1 bfe2
answer open $w/cant_12_-1_3.inp
dblclick Form1 bfe3
answer open $w/cant_12_-2_4.inp
dblclick Form1 bfe4
click Form1 B_Start
idle
STEPS
  run_steps batch "$w/start2.inp" "$w/cant.kzt" "$w/list2.txt"
  check "the batch steps ran (exit $rc)" test "$rc" = 0
  # Mean vertical tip displacement of a deck's result (the displacement block of its .frd).
  tip() {
    awk '/^ -4  DISP/ {on = 1; next} on && /^ -3/ {on = 0} on && /^ -1/ {s += substr($0, 38, 12); n++}
         END {if (n) printf "%.10g", s / n}' "$w/$1.frd"
  }
  u1=$(tip cant_10_-1_1); u2=$(tip cant_10_-2_2); u3=$(tip cant_12_-1_3); u4=$(tip cant_12_-2_4)
  echo "tip displacements: $u1 $u2 $u3 $u4"
  near() { awk -v a="$1" -v b="$2" -v r="$3" 'BEGIN {q = a / b / r; exit !(a != 0 && b != 0 && q > 0.99 && q < 1.01)}'; }
  check "every deck solved" test -n "$u1" -a -n "$u2" -a -n "$u3" -a -n "$u4"
  check "twice the load, twice the deflection" near "$u2" "$u1" 2
  check "1.2 times the length, 1.728 times the deflection" near "$u3" "$u1" 1.728
  check "both at once" near "$u4" "$u1" 3.456
else
  echo "skip: ccx is not installed"
fi
finish
