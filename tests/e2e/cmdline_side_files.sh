#!/usr/bin/env bash
# A command-line save of the parameterised cantilever writes, beside its deck, the two parameter
# files and the parameter-box picture. When one of them cannot be written (a folder in its way)
# the run fails as a deck that cannot be written does: exit code 1, the list file's last line the
# error naming the file; the other cases stay whole.
#   bash tests/e2e/cmdline_side_files.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
last_line() { utf8 "$1" | tr -d '\r' | tail -n 1; }
w=$root/w
cp "$src/examples/cantilever_param.kzt" "$w/cant.kzt"

# All three written: exit 0, the run's end the last line.
"$bin" "$w/ok.inp" "$w/cant.kzt" "$w/ok_list.txt" 2>/dev/null
check "the whole save ends well" test $? -eq 0
for f in ok.inp ok_Pam.txt ok_cant_pa.txt ok_temp.jpg; do check "$f written" test -s "$w/$f"; done
check "the run's end is the last line" test "$(last_line "$w/ok_list.txt")" = "スクリプト処理　終了です "

n=0
for side in _cant_pa.txt _Pam.txt _temp.jpg; do
  n=$((n + 1))
  name=m$side
  mkdir -p "$w/m$side"
  "$bin" "$w/m.inp" "$w/cant.kzt" "$w/list$n.txt" 2>/dev/null
  rc=$?
  check "$side in the way: exit 1 (got $rc)" test $rc -eq 1
  last=$(last_line "$w/list$n.txt")
  check "$side in the way: the last line is an error" grep -q "^エラー" <<<"$last"
  check "$side in the way: the last line names the file ($last)" grep -qF "$name" <<<"$last"
  check "$side in the way: the folder is left alone" test -d "$w/m$side"
  rmdir "$w/m$side"
  rm -f "$w"/m.inp "$w"/m_*
done
exit $fail
