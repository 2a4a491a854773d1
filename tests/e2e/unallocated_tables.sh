#!/usr/bin/env bash
# A start whose model tables do not fit in memory (the address space limited below the default
# capacity's 1.1 GB): the start says so, and every way into the model refuses with one message
# that begins with its error word, instead of writing the empty tables: the import menu clicked
# by the driver (refused before its open dialog: the script window's open then takes the one
# answer queued), a script run from the script window (its model and file-input commands), and a
# command-line start. None of them crashes.
#   bash tests/e2e/unallocated_tables.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
# The sanitizers' shadow memory does not fit under an address limit; the unit tests
# (UnallocatedTables) cover the refusals there.
# (The list is taken whole: a grep -q that stops early fails the pipe under pipefail.)
case "$(ldd "$bin" 2>/dev/null)" in *libasan* | *libtsan*) echo "skipped: sanitizer build"; exit 0 ;; esac
w=$root/w
limit=$((700 * 1024 * 1024))
refusal='エラー　起動時にメモリが不足してモデルの配列を確保できませんでした。読込・作成は行いません。上限設定を小さくして起動し直してください。'
printf '*NODE\n1, 0., 0., 0.\n*ELEMENT, TYPE=C3D8\n' > "$w/m.inp"
printf 'node,1,0,0,0\r\ninputfile,m,.inp\r\nend\r\n' > "$w/s.kzt"
run_limited() {  # run_limited <name> [program arguments...]
  local name=$1
  shift
  out=$w/$name.out
  prlimit --as=$limit "$drive" "$w/$name.steps" "$@" > "$out" 2> "$w/$name.err"
  rc=$?
}
count() { grep -cxF "$1" "$out"; }

cat > "$w/menu.steps" <<STEPS
dump Form1 File1 caption
dump Form1 Read visible
menu Form1 Read_ABAQ
show Form2
answer open $w/s.kzt
click Form2 open_btn
click Form2 Sakusei_Start
idle
list
STEPS
run_limited menu
check "the window start ends without a crash" test "$rc" -lt 2
err=$w/menu.err  # message boxes
check "the start said that memory ran out" grep -q "メモリが不足してモデルの配列を確保できません (上限 1000000)" "$err"
check "the import menu refused in a box" grep -qxF "$refusal" "$err"
check "only the way out remains" has "Form1.File1.caption=TOLVANRIX 終了"
check "the read menus are hidden" has "Form1.Read.visible=false"
check "the script run refused once and listed nothing else" test "$(count "$refusal")" = 1 -a "$(grep -vc '^Form1' "$out")" = 1

printf '%s\n' list > "$w/cmdline.steps"
run_limited cmdline "$w/out.inp" "$w/s.kzt" "$w/list.txt"
check "the command-line start fails with code 1" test "$rc" = 1
check "its list file says why, and nothing is run" \
  bash -c "iconv -f CP932 -t UTF-8 '$w/list.txt' | tr -d '\r' | grep -qx 'エラー　メモリが不足してモデルの配列を確保できません。処理を行いません。'"
check "no deck is written" test ! -e "$w/out.inp"
finish
