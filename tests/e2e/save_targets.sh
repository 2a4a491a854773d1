#!/usr/bin/env bash
# Names a save must not write over, in a fresh TOLVANRIX_ROOT: the command-line start and the
# Output menu's save under a new name refuse them with a message and leave them as they were.
#   bash tests/e2e/save_targets.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
last_line() { utf8 "$1" | tr -d '\r' | tail -n 1; }
printf 'solver,calculix\nnode,1,0,0,0\nnode,2,1,0,0\nnodesel,all\noutput,"*NODE"\noutput_node,calc\nend\n \n' > "$root/w/s.kzt"
cp "$root/w/s.kzt" "$root/w/s.orig"

# 1. A pipe, or a link to one, named as the data file is no file to save into: exit 1, the
#    reason as the list file's last line, and the pipe still a pipe.
mkfifo "$root/w/pipe.inp"
ln -s "$root/w/pipe.inp" "$root/w/pipelink.inp"
for name in pipe.inp pipelink.inp; do
  timeout 60 "$bin" "$root/w/$name" "$root/w/s.kzt" "$root/w/l_$name.txt" 2>/dev/null
  check "$name as the data file fails" test $? -eq 1
  check "$name: the reason ends the list file" \
    grep -q "^エラー　データファイル .*$name は通常のファイルではありません" <(last_line "$root/w/l_$name.txt")
done
check "the pipe is still a pipe" test -p "$root/w/pipe.inp"
check "the link is still a link to it" test "$(readlink "$root/w/pipelink.inp")" = "$root/w/pipe.inp"

# 2. The same names given to the save dialog are refused before anything is written.
"$bin" "$root/w/good.inp" "$root/w/s.kzt" "$root/w/lgood.txt" 2>/dev/null
check "a plain data file saves" test $? -eq 0 -a -s "$root/w/good.inp"
for name in pipe.inp pipelink.inp; do
  printf 'answer save %s\nanswer box Yes\nmenu Form1 Output_2\n' "$root/w/$name" > "$root/w/m_$name.steps"
  run_steps "m_$name" "$root/w/good.inp" "$root/w/s.kzt" "$root/w/lm_$name.txt"
  check "save-as $name: refused in a message" grep -q "通常のファイルではありません" "$root/w/m_$name.err"
done
check "the pipe is still a pipe after the dialog" test -p "$root/w/pipe.inp"
check "the link is still a link after the dialog" test -L "$root/w/pipelink.inp"
check "the script is untouched" cmp -s "$root/w/s.kzt" "$root/w/s.orig"

# 3. A link to the script or to an included script, symbolic or hard, names that script: the
#    deck would replace it.
printf 'node,3,2,0,0\nend\n' > "$root/w/part.kzt"
cp "$root/w/part.kzt" "$root/w/part.orig"
sed 's/^nodesel/inputfile,part\nnodesel/' "$root/w/s.orig" > "$root/w/t.kzt"
cp "$root/w/t.kzt" "$root/w/t.orig"
ln -s "$root/w/t.kzt" "$root/w/symscript.inp"
ln "$root/w/t.kzt" "$root/w/hardscript.inp"
ln -s "$root/w/part.kzt" "$root/w/syminclude.inp"
for name in symscript.inp hardscript.inp syminclude.inp; do
  "$bin" "$root/w/$name" "$root/w/t.kzt" "$root/w/l_$name.txt" 2>/dev/null
  check "$name as the data file fails" test $? -eq 1
  check "$name: the reason ends the list file" \
    grep -q "^エラー　データファイル .*$name には書き込めません" <(last_line "$root/w/l_$name.txt")
done
check "the script is kept whole" cmp -s "$root/w/t.kzt" "$root/w/t.orig"
check "the included script is kept whole" cmp -s "$root/w/part.kzt" "$root/w/part.orig"
"$bin" "$root/w/good.inp" "$root/w/t.kzt" "$root/w/lt.txt" 2>/dev/null
check "the script with its include saves under a plain name" test $? -eq 0
printf 'answer save %s\nanswer box Yes\nmenu Form1 Output_2\n' "$root/w/symscript.inp" > "$root/w/msym.steps"
run_steps msym "$root/w/good.inp" "$root/w/t.kzt" "$root/w/lmsym.txt"
check "save-as a link to the script: refused in a message" grep -q "には書き込めません" "$root/w/msym.err"
check "the script is kept whole after the dialog" cmp -s "$root/w/t.kzt" "$root/w/t.orig"

# 4. A temporary of the deck left by a killed save is removed at the next save.
touch -d '2 hours ago' "$root/w/good.inp.tolva-tmp-stale1"
touch "$root/w/good.inp.tolva-tmp-fresh1"
"$bin" "$root/w/good.inp" "$root/w/s.kzt" "$root/w/ltmp.txt" 2>/dev/null
check "the save ends well" test $? -eq 0
check "a stale temporary of the deck is removed" test ! -e "$root/w/good.inp.tolva-tmp-stale1"
check "a fresh one may belong to a running save" test -e "$root/w/good.inp.tolva-tmp-fresh1"
finish
