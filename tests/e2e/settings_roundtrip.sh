#!/usr/bin/env bash
# The positional settings file across two runs against one drive root: the first run changes
# the theme, a colour, the contrast, a filter slot, a solver path and a
# start-up slot through the window steps and ends with the ordinary close, which saves; the
# second run finds every value back. A damaged newest generation is then kept aside and the
# next start falls back to the one before:
#   bash tests/e2e/settings_roundtrip.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
settings=$root/C/TOLVATEMP/TOLVANRIX
mkdir -p "$settings" "$root/C/scripts"
for k in $(seq 30); do printf 'end\r\n' > "$root/C/scripts/slot$k.kzt"; done
# The start: the known settings of the unit tests, whose 30 start-up scripts now exist.
cp "$src/tests/data/settings_known.ini" "$settings/Tolva_set_V15J1_64.ini"

dumps='dump Form1 ComboBox4 item_index
dump Form3 color_ListBox item_index
dump Form3 p_omo color
dump Form3 p_pa1 color
dump Form3 p_ve0 color
dump Form3 con_bar position
dump Form4 ComboBox_2 text
dump Form4 Edit_min_1 text
dump Form1 E_Marc text
dump Form1 E_CAL text
dump Form1 Edit42 text
dump Form1 Edit40 text
dump Form1 combo_sentaku_num item_index
dump Form1 K200 checked
dump Form1 para_nomi checked
dump Form1 ToolBar1 color
dump Form4 Panel1 color'

cat > "$root/w/first.steps" <<STEPS
menu Form1 color_p
set Form3 color_ListBox item_index 11
click Form3 color_ListBox
click Form3 p_omo
set Form3 Edit1 text 123
set Form3 con_bar position 70
set Form4 ComboBox_2 text Z軸
set Form1 E_Marc text D:\\MSC\\marc2.bat
answer open C:\\scripts\\slot7.kzt
menu Form1 Set_kidou3
show Form4
show Form7
$dumps
STEPS
run_steps first
cp "$out" "$root/w/first.dump"
check "first run ends cleanly" test "$rc" = 0
check "the close saved generation 1" test -f "$settings/Tolva_set_V15J1_64_1.ini"
check "the theme was chosen" has "Form1.ComboBox4.item_index=11"
check "the typed red reached the shell colour" grep -q "^Form3.p_omo.color=RGB(123," "$out"
check "the saved file is CP932 with CR LF on every line" \
  bash -c "test \$(grep -c \$'\r\$' '$settings/Tolva_set_V15J1_64_1.ini') = \$(wc -l < '$settings/Tolva_set_V15J1_64_1.ini') && iconv -f CP932 -t UTF-8 '$settings/Tolva_set_V15J1_64_1.ini' | grep -q 'Z軸'"
check "the registered slot 3 script is in the file" grep -qa 'slot7.kzt,' "$settings/Tolva_set_V15J1_64_1.ini"

printf 'show Form4\nshow Form7\n%s\n' "$dumps" > "$root/w/second.steps"
run_steps second
check "second run ends cleanly" test "$rc" = 0
check "every value came back" diff "$root/w/first.dump" "$out"
check "its close saved generation 2" test -f "$settings/Tolva_set_V15J1_64_2.ini"

# A damaged newest generation: the start says so, keeps it aside and ends; the next start
# reads the generation before it.
python3 - "$settings/Tolva_set_V15J1_64_2.ini" <<'PY'
import sys
p = sys.argv[1]
lines = open(p, 'rb').read().split(b'\r\n')
lines[99] = lines[99][:71]
open(p, 'wb').write(b'\r\n'.join(lines))
PY
printf '%s\n' "$dumps" > "$root/w/third.steps"
run_steps third
check "a damaged newest generation is kept aside" test -f "$settings/Tolva_set_V15J1_64_2.ini.unusable"
check "and no longer read as a generation" test ! -e "$settings/Tolva_set_V15J1_64_2.ini"
printf '%s\n' "$dumps" > "$root/w/fourth.steps"
run_steps fourth
check "the next start reads the generation before" diff "$root/w/first.dump" "$out"
finish
