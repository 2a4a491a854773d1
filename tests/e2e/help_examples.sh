#!/usr/bin/env bash
# The examples tab through the window-step driver: "HELP例題" opens it, a click on the first
# entry saves the plate as the work folder's Test_sample.kzt and builds it (189 nodes, 160
# shells); the same file given to the command-line start builds the same model:
#   bash tests/e2e/help_examples.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
sample=$root/C/TOLVATEMP/Test_sample.kzt

cat > "$w/plate.steps" <<STEPS
menu Form1 HELP_EX
dump HELP BP_4 bevel
dump Form1 HELP_EX checked
set HELP ListBox4 item_index 0
click HELP ListBox4
idle
dump Form1 StatusBar1 items
dump HELP ListBox4 enabled
# The closing question answered No: a close deletes the work folder's temporary files, the
# sample among them, and the sample is read below.
answer box No
STEPS
run_steps plate
check "the examples tab is the lowered one" has "HELP.BP_4.bevel=bvLowered"
check "HELP例題 is ticked" has "Form1.HELP_EX.checked=true"
check "the run is named in panel 2" has "Form1.StatusBar1.items[2]= 仮実行スクリプト（サンプル）   Test_sample"
check "the list takes clicks again" has "HELP.ListBox4.enabled=true"
check "the model has 189 nodes and 160 elements" has "Form1.StatusBar1.items[1]=節点=189 最大番号=189 要素=160"
check "the sample is CP932 with CR LF" bash -c "head -c 200 '$sample' | grep -q \$'\\r\$'"
check "the sample holds at least 91 lines" test "$(wc -l < "$sample")" -ge 91

# The command-line start of the saved sample builds the same model without an error.
printf '%s\n' "dump Form1 StatusBar1 items" > "$w/cmdline.steps"
run_steps cmdline "$w/plate.inp" "$sample" "$w/plate.txt"
check "the command-line start ends without error" test "$rc" = 0
check "and builds 189 nodes and 160 elements" has "Form1.StatusBar1.items[1]=節点=189 最大番号=189 要素=160"
# Each Japanese example by a click on its entry: the status bar counts its model (nodes, elements),
# as the examples' own tests derive them, and panel 2 names the temporary run.
while read -r index nodes elems; do
  cat > "$w/ex$index.steps" <<STEPS
menu Form1 HELP_EX
set HELP ListBox4 item_index $index
click HELP ListBox4
idle
dump Form1 StatusBar1 items
# As above: the close answered No keeps the sample for the command-line start below.
answer box No
STEPS
  run_steps "ex$index"
  check "entry $index builds $nodes nodes and $elems elements" \
    grep -qE "^Form1.StatusBar1.items\[1\]=節点=$nodes .* 要素=$elems\$" "$out"
  check "entry $index is named in panel 2" has "Form1.StatusBar1.items[2]= 仮実行スクリプト（サンプル）   Test_sample"
done <<ROWS
9 2205 1920
10 2050 2048
11 37584 32256
17 7084 5040
19 721 684
22 2424 2400
ROWS

# The last one saved, given to the command-line start, builds the same model.
cp "$w/cmdline.steps" "$w/cmdline2.steps"
run_steps cmdline2 "$w/fin.inp" "$sample" "$w/fin.txt"
check "the command-line start of the pipe and fins ends without error" test "$rc" = 0
check "and builds 2424 nodes and 2400 elements" grep -qE "^Form1.StatusBar1.items\[1\]=節点=2424 .* 要素=2400\$" "$out"
finish
