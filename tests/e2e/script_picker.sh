#!/usr/bin/env bash
# The script window's command picker, search, replace, the second editor and the English
# conversion through the window-step driver: typing "no" gives 節点 with its twelve boxes; 1,0,0,0
# written with the question answered gives "節点,1,0,0,0" on the caret line; a search reports its
# line; a replace of a by aa reports its count; the second editor saves under a chosen name; a
# Japanese example converted to English and run from the command line writes the same deck,
# byte for byte, as the original:
#   bash tests/e2e/script_picker.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
crlf() { sed 's/$/\r/' | iconv -f UTF-8 -t CP932; }
printf 'x\nabab\nend\n' | crlf > "$w/pick.kzt"

# 1. Picker and write.
cat > "$w/pick.steps" <<STEPS
show Form2
answer open $w/pick.kzt
click Form2 open_btn
idle
set Form2 script_combo text no
dump Form2 script_combo text
dump Form2 Edit12 visible
set Form2 Edit1 text 1
set Form2 Edit2 text 0
set Form2 Edit3 text 0
set Form2 Edit4 text 0
mouse Form2 memo_macro down 5 5
dump Form2 Button1 visible
answer box Yes
click Form2 Button1
idle
dump Form2 memo_macro lines
click Form2 Edit2
dump Form2 Label2 visible
dump Form2 edit_bnum text
STEPS
run_steps pick
check "pick: every step ran" test "$rc" = 0
check "pick: no becomes 節点" has "Form2.script_combo.text=節点"
check "pick: twelve boxes" has "Form2.Edit12.visible=true"
check "pick: a click in the text offers the write button" has "Form2.Button1.visible=true"
check "pick: the caret line holds the written line" has "Form2.memo_macro.lines[0]=節点,1,0,0,0"
check "pick: the line count is unchanged" has "Form2.memo_macro.lines.count=4"
check "pick: box 2 shows its item dot" has "Form2.Label2.visible=true"
check "pick: the clicked-item marker shows 2" has "Form2.edit_bnum.text=2"

# 2. Search and replace.
cat > "$w/search.steps" <<STEPS
show Form2
answer open $w/pick.kzt
click Form2 open_btn
idle
set Form2 kensaku_combo_2 text END
click Form2 ken_b2
click Form2 ken_b2
dump Form2 Edit_Num text
dump Form2 kensaku_combo_2 items
set Form2 kensaku_combo_2 text ab
set Form2 Edit_Tikan text aa
dump Form2 Replace_b visible
set Form2 kensaku_combo_2 text a
answer box Yes
click Form2 Replace_b
idle
dump Form2 memo_macro lines
dump Form2 StatusBar1
STEPS
run_steps search
check "search: every step ran" test "$rc" = 0
# The first press of a new word leaves the message list's row in Edit_Num; the second, of a word
# in the history, the line found.
check "search: END found at line 2" has "Form2.Edit_Num.text=2"
check "search: the word enters the history" has "Form2.kensaku_combo_2.items[0]=END"
check "replace: the button is offered for a search text of two characters" has "Form2.Replace_b.visible=true"
check "replace: a by aa in abab" has "Form2.memo_macro.lines[1]=aabaab"
check "replace: the count is reported" grep -qF "に変換しました。置換数＝2" "$out"

# 3. The second editor: handed over, saved under a new name.
cat > "$w/editor.steps" <<STEPS
show Form2
answer open $w/pick.kzt
click Form2 open_btn
idle
menu Form2 trans_form1
dump Form1 e_panel visible
dump Form1 Memo_macro_2 lines
answer save $w/copy.kzt
click Form1 BitBtn8
idle
STEPS
run_steps editor
check "editor: every step ran" test "$rc" = 0
check "editor: the panel shows the script" has "Form1.Memo_macro_2.lines[1]=abab"
check "editor: saved under the chosen name" cmp -s "$w/copy.kzt" "$w/pick.kzt"

# 4. A Japanese example converted to English words runs to the same deck.
cat <<'KZT' | crlf > "$w/japanese.kzt"
計算ソフト,calculix,.inp
変数,d,1
節点,7,0,0,0
節点,3,d,0,0
節点,5,1,1,0
節点,1,0,1,0
節点,2,0,0,1
節点,4,1,0,1
節点,6,1,1,1
節点,8,0,1,1
要素属性番号,2
要素,7,3,5,1,2,4,6,8
! a comment
節点選択,n,z,0
節点出力カード,1,n_num+",1,3"
要素選択,all
要素出力カード,1,e_num+","+elemn+","+e_real,,,solid
出力,"** a+b"
end
KZT
cp "$w/japanese.kzt" "$w/english.kzt"
cat > "$w/convert.steps" <<STEPS
show Form2
answer open $w/english.kzt
click Form2 open_btn
idle
set Form2 Edit_Tikan text eng
dump Form2 translate_eng enabled
answer box Yes
menu Form2 translate_eng
idle
answer box Yes
menu Form2 Save2
idle
dump Form2 memo_macro lines
STEPS
run_steps convert
check "convert: every step ran" test "$rc" = 0
check "convert: the item is offered by typing eng" has "Form2.translate_eng.enabled=true"
check "convert: 節点 became node" has "Form2.memo_macro.lines[2]=node,7,0,0,0"
check "convert: the file holds no Japanese command word" bash -c "! iconv -f CP932 -t UTF-8 '$w/english.kzt' | grep -q '^節点'"
"$bin" "$w/ja.inp" "$w/japanese.kzt" "$w/ja_list.txt" 2>/dev/null
check "the Japanese example runs" test $? -eq 0
"$bin" "$w/en.inp" "$w/english.kzt" "$w/en_list.txt" 2>/dev/null
check "the converted example runs" test $? -eq 0
check "the deck was written" test -s "$w/ja.inp"
check "both write the same deck, byte for byte" cmp "$w/ja.inp" "$w/en.inp"
finish
