#!/usr/bin/env bash
# A command-line start without a display runs a script whose draw command saves the picture:
#   bash tests/e2e/cmdline_picture.sh <tolvanrix-binary> <source-dir>
# The JPEG, decoded by ImageMagick (libjpeg), has the picture's size and shows the model: the
# marked plate red at the centre of the view, the axes from its corner at node 1 in their default
# colours (X blue, Y green), white elsewhere.
source "$(dirname "$0")/common.sh"
utf8() { iconv -f CP932 -t UTF-8 "$1"; }
# rgb FILE X Y: the decoded pixel as "r g b".
rgb() {
  convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
# near "r g b" R G B: each component within the JPEG's tolerance of the wanted one.
near() {
  local got=($1)
  awk -v r="${got[0]}" -v g="${got[1]}" -v b="${got[2]}" -v R="$2" -v G="$3" -v B="$4" \
    'BEGIN { t = 40; d1 = r - R; d2 = g - G; d3 = b - B; exit !(d1 * d1 <= t * t && d2 * d2 <= t * t && d3 * d3 <= t * t) }'
}

# A 2 x 2 plate at scale 50 seen from behind (x to the right), centred by the focus command, drawn
# as the marked-element display into the work folder's plate.jpg.
printf '%s\r\n' "node,1,0,0,0" "node,2,2,0,0" "node,3,2,2,0" "node,4,0,2,0" "elem,1,2,3,4" "elemsel,all" \
  "draw,scale,50" "draw,angle,0,180,0" "draw,focus,auto" "draw,4,,plate.jpg" "end" > "$root/w/plate.kzt"
"$bin" "$root/w/model.dat" "$root/w/plate.kzt" "$root/w/list.txt" 2>"$root/err1"
check "the run ends without error" test $? -eq 0
pic=$root/C/TOLVATEMP/plate.jpg
check "the draw command wrote the picture" test -s "$pic"
check "the draw command says where" grep -qF "\\TOLVATEMP\\plate.jpg　にて画像保存しました" <(utf8 "$root/w/list.txt")
size=$(identify -format '%w %h' "$pic" 2>/dev/null)
# The main window's creation sizes it to 1000 x 700 on a screen larger than that; the picture is
# as wide as the window and 47 pixels less high.
check "the picture has the view's size" test "$size" = "1000 653"
# The plate: the box of its red pixels, 100 pixels a side, centred on the view centre, which
# stands 10 pixels right of the picture's middle (half the window's width + 10) and near its
# middle in height (half the client height, shifted by the tool bar and the start-script panel).
box=$(convert "$pic" -fx "(r>0.8&&g<0.3&&b<0.3)?1:0" -threshold 50% -format "%@" info: 2>/dev/null)
read -r bw bh bx by <<< "$(echo "$box" | tr 'x+' '  ')"
check "the red plate is found" test -n "$by"
check "the plate spans 100 pixels" test $((bw >= 98 && bw <= 101 && bh >= 98 && bh <= 101)) = 1
cx=$((bx + 50)) cy=$((by + 50))
check "the plate's centre is the view centre in x" test $((cx >= 509 && cx <= 511)) = 1
check "the plate's centre is near the picture's middle in height" test $((cy >= 326 - 40 && cy <= 326 + 40)) = 1
check "the plate's centre is red" near "$(rgb "$pic" $cx $cy)" 255 0 0
check "inside the plate, red" near "$(rgb "$pic" $((cx - 30)) $((cy + 30)))" 255 0 0
check "outside the plate, white" near "$(rgb "$pic" $cx $((cy - 100)))" 255 255 255
check "the corner is white" near "$(rgb "$pic" 5 5)" 255 255 255
# Node 1 at the plate's lower left; the axes 1.4 x 2 long, 140 pixels, X to the right and Y
# upwards, their filled heads the last 20 pixels.
n1x=$((cx - 50)) n1y=$((cy + 50))
check "the X axis's head is blue" near "$(rgb "$pic" $((n1x + 127)) $n1y)" 0 0 255
check "the Y axis's head is green" near "$(rgb "$pic" $n1x $((n1y - 127)))" 0 128 0
[ $fail = 0 ] || { utf8 "$root/w/list.txt"; cat "$root/err1"; }
exit $fail
