#!/usr/bin/env bash
# Command-line starts of small scripts whose values, saves and deck lines the list file and the
# written deck show:
#   bash tests/e2e/cmdline_scripts.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
# start <name> <script lines...>: writes root/w/<name>.kzt (CR LF lines, "end" appended) and
# starts it with the data file root/w/<name>.inp and the list file root/w/<name>.txt; rc is the
# exit code.
start() {
  local name=$1
  shift
  printf '%s\r\n' "$@" "end" > "$root/w/$name.kzt"
  "$bin" "$root/w/$name.inp" "$root/w/$name.kzt" "$root/w/$name.txt" 2>/dev/null
  rc=$?
}
listed() { utf8 "$root/w/$1.txt" | grep -qF -- "$2"; }  # listed <name> <text>

# 1. A value that cannot be determined is the undefined value; the script branches on it.
start undefined "node,1,0,0,0" "temp,a,nodex,99" "if,a=-123456789,then,begin" "node,5,1,1,1" "endif"
check "an undefined value is no error" test "$rc" = 0
check "the note says why" listed undefined "Node 99 does not exist so set to -123456789"
check "the branch ran" listed undefined "節点 5 を"

# 2. A command-line start is a start-up run: the start-up forms of the change test answer 1.
start startup "param,p,3" "temp,a,p,change,kido" "temp,b,p,change,kido_only" "temp,c,p,change"
check "the start-up run ends without error" test "$rc" = 0
check "change,kido answers 1" listed startup "起動検知　または　初回起動時　は　1 それ以外=0)  1"
check "change,kido_only answers 1" listed startup "起動検知で決定  初回起動時=1 それ以外=0)  1"
check "change alone answers 0" listed startup "変更検知で決定  変更時=1 それ以外=0)  0"

# 3. A plan of the solver command alone is saved all the same: the information window names the
#    output file and its (empty) entry range. Read through the window-step driver.
printf '%s\r\n' "solver,calculix,.inp" "end" > "$root/w/solver_only.kzt"
printf '%s\n' "dump Form13 Edit14 text" "dump Form13 fname_out_1 items.count" > "$root/w/solver_only.steps"
run_steps solver_only "$root/w/solver_only.inp" "$root/w/solver_only.kzt" "$root/w/solver_only.txt"
check "the solver-only start ends without error" test "$rc" = 0
check "the save replayed the file's range" has "Form13.Edit14.text=出力処理 1～0"
check "and named its output file" has "Form13.fname_out_1.items.count=1"

# 4. A "+" inside the quotes of a node card stays a "+" in every line of the deck.
start plus "solver,calculix,.inp" "node,1,0,0,0" "node,2,4,0,0" "nodesel,all" 'output_node_card,1,n_num+"a+b"'
check "the node-card start ends without error" test "$rc" = 0
check "a quoted plus stays a plus" grep -qx '1a+b' <(tr -d '\r' < "$root/w/plus.inp")
check "and so for every node" grep -qx '2a+b' <(tr -d '\r' < "$root/w/plus.inp")

# 5. elemx in an element card is the centre of the element being written.
start centre "solver,calculix,.inp" "node,1,0,0,0" "node,2,4,0,0" "elem,1,2" "elemsel,all" \
  'output_elem_card,1,e_num+","+[elemx]'
check "the element-card start ends without error" test "$rc" = 0
check "elemx is the element's centre" grep -qx '1,2.000000E+00' <(tr -d '\r' < "$root/w/centre.inp")

exit $fail
