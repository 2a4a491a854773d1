#!/usr/bin/env bash
# Command-line starts of the example script in a fresh TOLVANRIX_ROOT:
#   bash tests/e2e/cmdline.sh <tolvanrix-binary> <source-dir>
set -uo pipefail
bin=$1
src=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export TOLVANRIX_ROOT=$root
unset DISPLAY
fail=0
check() {  # check <description> <condition...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
last_line() { utf8 "$1" | tr -d '\r' | tail -n 1; }

mkdir -p "$root/w"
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

exit $fail
