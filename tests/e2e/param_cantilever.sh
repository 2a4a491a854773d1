#!/usr/bin/env bash
# The parameterised cantilever of examples/ through the window-step driver: 12 typed into the
# length edit and a build give the longer model; the save writes the deck and its two parameter
# files; a fresh start reading cantilever_Pam.txt rebuilds the same node table; CalculiX solves
# the deck and loading its result reads the parameter file of the result.
#   bash tests/e2e/param_cantilever.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
cp "$src/examples/cantilever_param.kzt" "$w/cant.kzt"
# The nodes of a deck: the lines between *NODE and *ELEMENT.
nodes() { sed -n '/^\*NODE/,/^\*ELEMENT/p' "$1"; }

cat > "$w/build.steps" <<STEPS
set Form1 para_combo item_index 1
click Form1 para_combo
dump Form1 Edit1 text
set Form1 Edit1 text 12
click Form1 Button1
dump Form1 Edit1 text
answer save $w/cantilever.inp
answer box Yes
answer box Yes
menu Form1 Output_2
dump Form13 Edit29 text
STEPS
run_steps build "$w/start.inp" "$w/cant.kzt" "$w/list.txt"
check "the build and save end well (exit $rc)" test "$rc" = 0
check "the entry shows the length 10 of the start" has "Form1.Edit1.text=10"
check "the length edit keeps 12 after the build" has "Form1.Edit1.text=12"
check "the save wrote the deck" test -s "$w/cantilever.inp"
check "the deck's tip lies at x = 12" grep -q "^ *[0-9]*, *1.2000000*E+0*1," "$w/cantilever.inp"
check "the deck title carries the parameter values" grep -q "cantilever Tolva (12,-1) " "$w/cantilever.inp"
check "the full parameter file beside it" test -s "$w/cantilever_Pam.txt"
check "the ending file beside it" test -s "$w/cantilever_cant_pa.txt"
check "the full file is a full file" grep -q '^,1,0,-1.43063,' "$w/cantilever_Pam.txt"
check "the ending file is positive" grep -q '^,1,0,1.43063,' "$w/cantilever_cant_pa.txt"
check "the parameter file holds the length" grep -q '^1.200000E+01,xlen' "$w/cantilever_Pam.txt"
check "the parameter file is CP932 text" iconv -f CP932 -t UTF-8 "$w/cantilever_Pam.txt" -o /dev/null
check "its Japanese literals are CP932" bash -c "iconv -f CP932 -t UTF-8 '$w/cantilever_Pam.txt' | grep -q '^座標許容値,'"
check "the information window names the data" has "Form13.Edit29.text=cantilever"

# A fresh start of the script with its own length, then the parameter file read and rebuilt.
cat > "$w/read.steps" <<STEPS
answer open $w/cantilever_Pam.txt
menu Form1 read_para_QZ_Nomi
dump Form1 Edit1 text
answer save $w/again.inp
answer box Yes
answer box Yes
menu Form1 Output_2
STEPS
run_steps read "$w/fresh.inp" "$w/cant.kzt" "$w/list2.txt"
check "the read and save end well (exit $rc)" test "$rc" = 0
check "the fresh start had the length 10" bash -c "! grep -q '1.2000000*E+0*1,' '$w/fresh.inp'"
check "the read shows the length 12" has "Form1.Edit1.text=12"
check "the rebuilt node table is the saved one" bash -c "diff <(sed -n '/^\*NODE/,/^\*ELEMENT/p' '$w/cantilever.inp') <(sed -n '/^\*NODE/,/^\*ELEMENT/p' '$w/again.inp')"
check "the rebuilt parameter file is the saved one" \
  bash -c "diff <(tail -n +2 '$w/cantilever_Pam.txt') <(tail -n +2 '$w/again_Pam.txt')"

# CalculiX solves the deck; the result loads with its parameter file.
if command -v ccx > /dev/null; then
  (cd "$w" && timeout 600 ccx -i cantilever > ccx.log 2>&1)
  check "ccx solved the deck" test -s "$w/cantilever.frd"
  cat > "$w/result.steps" <<STEPS
answer open $w/cantilever.frd
menu Form1 Dread
idle
dump Form13 Edit29 text
dump Form13 Script_Path_E text
dump Form13 Data_Scrip_Model text
STEPS
  run_steps result
  check "the result loads (exit $rc)" test "$rc" = 0
  # The load's reset clears the script's ending, so the whole file name is shown.
  check "the result's parameter file was read" has "Form13.Edit29.text=cantilever_Pam.txt"
  check "its script is registered" grep -q "^Form13.Script_Path_E.text=.*cant.kzt" "$out"
  check "its parameters and variables are counted" grep -q "^Form13.Data_Scrip_Model.text= パラメータ=2 変数=3 " "$out"
else
  echo "skip: ccx is not installed"
fi
finish
