#!/usr/bin/env bash
# The design data open end to end through the window-step driver: the file menu's QvOvant1 with
# its open dialog answered by the small exchanger's design file; the read shows the file, its
# state and its calculation count and rebuilds the exchanger script with the new data. With the
# join panel's import box ticked the model check compares lengths and zones first: a file of
# another length is refused and changes nothing.
#   bash tests/e2e/heatx_open.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
cp "$src/tests/fixtures/heatx/small.qui" "$root/w/small.qui"
printf 'フィン作成,,1001,,100,5,15,15,5\r\n吸熱管,1,1,16,5001,,1,20,20,0,5,7\r\nend\r\n' | iconv -f UTF-8 -t CP932 > "$root/w/exchanger.kzt"
# A copy of another length (line 25, columns 3-11: 100 -> 200).
awk 'NR == 25 { $0 = substr($0, 1, 2) "      200" substr($0, 12) } { print }' "$root/w/small.qui" > "$root/w/long.qui"
printf 'answer open %s\nmenu Form1 QvOvant1\ndump Form1 RfOvant caption\ndump Form1 qv_vn caption\ndump Form1 qv_time caption\ndump Form1 Output enabled
set Form1 torikomi visible true\nset Form1 CheckBox1 checked true\nanswer open %s\nmenu Form1 QvOvant1\ndump Form1 qv_vn caption
answer open %s\nmenu Form1 QvOvant1\ndump Form1 RfOvant caption\n' \
  "$root/w/small.qui" "$root/w/long.qui" "$root/w/small.qui" > "$root/w/open.steps"
run_steps open "$root/w/model.dat" "$root/w/exchanger.kzt" "$root/w/list.txt"
check "the steps run (exit $rc)" test "$rc" = 0
check "the read is complete" has "Form1.RfOvant.caption=small 読込完了"
check "the file name is shown" has "Form1.qv_vn.caption=small"
check "the calculation count is shown" has "Form1.qv_time.caption=回数=2200**"
check "Output is enabled after the read" has "Form1.Output.enabled=true"
check "the model check refuses another length" grep -q "長さが合致しません　熱交長=100　読込データ熱交長=200" "$root/w/open.err"
check "the same length and zones pass the check" grep -q "長さが合致しています　熱交長=100　読込データ熱交長=100 燃焼域が一致しています" "$root/w/open.err"
check "the refused file changed nothing" test "$(grep -c 'Form1.qv_vn.caption=small' "$out")" = 2
finish
