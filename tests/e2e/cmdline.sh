#!/usr/bin/env bash
# Command-line starts of the example script in a fresh TOLVANRIX_ROOT:
#   bash tests/e2e/cmdline.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
last_line() { utf8 "$1" | tr -d '\r' | tail -n 1; }

cp "$src/examples/first.kzt" "$root/w/first.kzt"

# 1. A full run: every message in the list file, nothing to save, exit code 0.
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list.txt" 2>"$root/err1"
check "example runs and ends without error" test $? -eq 0
check "list file written" test -s "$root/w/list.txt"
check "the four nodes are listed" grep -q "節点 4 を (7.5, 0, 0)に設定しました。" <(utf8 "$root/w/list.txt")
check "the run's end is the last line" test "$(last_line "$root/w/list.txt")" = "スクリプト処理　終了です "
check "an empty output plan writes no data file" test ! -e "$root/w/model.dat"
check "the work folder was made at the first start" test -d "$root/C/TOLVATEMP/data_a"
check "the settings file was written" test -s "$root/C/TOLVATEMP/Tolvanrix/Tolvanrix_64H.ini"

# 2. Relative names live in the work folder; the default list file is LIST.txt there.
cp "$src/examples/first.kzt" "$root/C/TOLVATEMP/first.kzt"
"$bin" model.dat first.kzt 2>/dev/null
check "relative start ends without error" test $? -eq 0
check "default list file in the work folder" test "$(last_line "$root/C/TOLVATEMP/LIST.txt")" = "スクリプト処理　終了です "

# 3. A missing script: the program ends with the error as the list file's last line.
"$bin" "$root/w/model.dat" "$root/w/missing.kzt" "$root/w/list2.txt" 2>"$root/err3"
check "missing script fails" test $? -eq 1
check "the error ends the list file" grep -q "^エラー　不適切な名称です。 スクリプト.*missing.kztが存在しません。$" <(last_line "$root/w/list2.txt")
check "the error is on the console too" grep -q "missing.kzt" "$root/err3"

# 4. A script error at a later line stops the run there; nothing after it is listed.
printf 'temp, a, 1\r\nnode, 1, a, 0, 0\r\nno_such_command, 2\r\nnode, 2, 5, 0, 0\r\nend\r\n' > "$root/w/bad.kzt"
"$bin" "$root/w/model.dat" "$root/w/bad.kzt" "$root/w/list3.txt" 2>/dev/null
check "script error fails" test $? -eq 1
check "the error is the list file's last line" grep -q "^エラ" <(last_line "$root/w/list3.txt")
check "no line after the error ran" bash -c "! iconv -f CP932 -t UTF-8 '$root/w/list3.txt' | grep -q '節点 2 を'"

# 5. A list file with another extension is refused and not created.
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list.csv" 2>/dev/null
check "refused list-file name fails" test $? -eq 1
check "no list file under a refused name" test ! -e "$root/w/list.csv"

# 6. A script alone runs at the preset the capacity panel offers; nothing is saved or listed.
"$bin" "" "$root/w/first.kzt" 2>/dev/null
check "script without data file runs" test $? -eq 0

# 7. Without arguments and without a display nothing starts.
"$bin" 2>"$root/err6"
check "no arguments, no display: exit 2" test $? -eq 2
check "says that it needs a display" grep -q "needs a display" "$root/err6"

# 8. A message command ends the run after its line: its text is the list file's last line; an
#    ordinary text exits 4 (the run did not reach its end), a warning or error text exits 1.
printf 'node,1,0,0,0\r\nerr,stop here\r\nnode,2,0,0,0\r\nend\r\n' > "$root/w/msg.kzt"
"$bin" "$root/w/model.dat" "$root/w/msg.kzt" "$root/w/lmsg.txt" 2>/dev/null
check "an ordinary message text exits 4" test $? -eq 4
check "the message text is the list file's last line" test "$(last_line "$root/w/lmsg.txt")" = "stophere"
printf 'node,1,0,0,0\r\nwar,warning: careful\r\nend\r\n' > "$root/w/warn.kzt"
"$bin" "$root/w/model.dat" "$root/w/warn.kzt" "$root/w/lwarn.txt" 2>/dev/null
check "a warning text exits 1" test $? -eq 1
check "the warning is the list file's last line" test "$(last_line "$root/w/lwarn.txt")" = "warning:careful"

# 9. No script: refused with a message and a non-zero exit, also with only a list file.
"$bin" "$root/w/model.dat" "" "$root/w/lnone.txt" 2>/dev/null
check "an empty script argument fails" test $? -eq 1
check "and says so in the list file" grep -q "スクリプトファイルが指定されていません" <(utf8 "$root/w/lnone.txt")
"$bin" "" "" "$root/w/lonly.txt" 2>/dev/null
check "only a list file fails" test $? -eq 1

# 10. A list file that cannot be written fails the run.
ln -s /dev/full "$root/w/full.txt"
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/full.txt" 2>"$root/errfull"
check "an unwritable list file fails" test $? -eq 1
check "and says so on the console" grep -q "could not be written" "$root/errfull"

# 11. A list file naming the script (in another case) is refused and the script kept.
cp "$src/examples/first.kzt" "$root/w/scr"
cp "$root/w/scr" "$root/w/scr.orig"
"$bin" "$root/w/model.dat" "$root/w/scr" "$root/w/SCR" 2>/dev/null
check "a list file naming the script fails" test $? -eq 1
check "the script is kept whole" cmp -s "$root/w/scr" "$root/w/scr.orig"

# 12. Devices and pipes are no scripts: refused at once, with the reason. (The time limit allows
# for the sanitizer build's start, which sets up the tables an entry at a time.)
mkfifo "$root/w/pipe.kzt"
timeout 60 "$bin" "$root/w/model.dat" "$root/w/pipe.kzt" "$root/w/lpipe.txt" 2>/dev/null
check "a pipe as script fails without blocking" test $? -eq 1
check "the reason is given" grep -q "通常のファイルではありません" <(last_line "$root/w/lpipe.txt")
timeout 60 "$bin" "$root/w/model.dat" /dev/zero "$root/w/lzero.txt" 2>/dev/null
check "/dev/zero as script fails" test $? -eq 1

# 13. An item of megabytes is echoed cut, and the list line says so.
{ printf 'node,1,0,0,0\r\nxx'; head -c 3000000 /dev/zero | tr '\0' a; printf ',1\r\nend\r\n'; } > "$root/w/long.kzt"
"$bin" "$root/w/model.dat" "$root/w/long.kzt" "$root/w/llong.txt" 2>/dev/null
check "a long unknown command fails" test $? -eq 1
check "its message is cut" test "$(stat -c %s "$root/w/llong.txt")" -lt 10000
check "the cut is said" grep -q "メッセージを省略しました" <(last_line "$root/w/llong.txt")

# 14. Control bytes of a script line reach the console escaped.
printf 'node,1,0,0,0\r\nerr,\033[2Jgone\r\nend\r\n' > "$root/w/esc.kzt"
"$bin" "$root/w/model.dat" "$root/w/esc.kzt" "$root/w/lesc.txt" 2>"$root/erresc"
check "no raw escape byte on the console" bash -c "! grep -q $'\033' '$root/erresc'"
check "the escape is shown as text" grep -qF '\x1b[2Jgone' "$root/erresc"

# 15. A temporary of the settings file left by a killed start is removed at the next start.
sdir="$root/C/TOLVATEMP/Tolvanrix"
touch -d '2 hours ago' "$sdir/Tolvanrix_64H.ini.tolva-tmp-stale1"
touch "$sdir/Tolvanrix_64H.ini.tolva-tmp-fresh1"
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/ltmp.txt" 2>/dev/null
check "a stale temporary is removed" test ! -e "$sdir/Tolvanrix_64H.ini.tolva-tmp-stale1"
check "a fresh one may belong to a running write" test -e "$sdir/Tolvanrix_64H.ini.tolva-tmp-fresh1"

# 16. A start batch file that others can write never runs.
sdir_batch="$root/C/TOLVATEMP/Tolvanrix"
printf 'mkdir %s\r\n' 'C:\TOLVATEMP\ran_top' > "$sdir_batch/batch_top.bat"
chmod 666 "$sdir_batch/batch_top.bat"
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/lbat.txt" 2>/dev/null
sleep 1
check "a batch file others can write does not run" test ! -e "$root/C/TOLVATEMP/ran_top"
chmod 600 "$sdir_batch/batch_top.bat"
chmod 755 "$sdir_batch"
"$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/lbat.txt" 2>/dev/null
for _ in 1 2 3 4 5 6 7 8 9 10; do test -e "$root/C/TOLVATEMP/ran_top" && break; sleep 0.5; done
check "a private batch file runs" test -e "$root/C/TOLVATEMP/ran_top"
rm -f "$sdir_batch/batch_top.bat"

exit $fail
