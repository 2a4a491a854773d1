#!/usr/bin/env bash
# The shaded view end to end, through the window-step driver:
#   bash tests/e2e/view_drive.sh <tolvanrix-binary> <source-dir>
# A script builds a cube of two hexahedra and draws the selected elements; the steps read the
# face counts of the status bar (after the first redraw: the start leaves its run summary there),
# press the move buttons (the zoom buttons stay disabled in a
# command-line start) and read the view window's boxes, and type drawing intervals into the
# interval combo. A second run draws a mixed mesh (shells, wedge, hexahedron, bar), reads its
# face counts and view boxes and, in a window wide enough for the panels that the drawn solids
# offer, presses the mesh, face-page and move buttons.
source "$(dirname "$0")/common.sh"
printf '%s\r\n' "! two stacked unit cubes" \
  "node,1,0,0,0" "node,2,1,0,0" "node,3,1,1,0" "node,4,0,1,0" \
  "node,5,0,0,1" "node,6,1,0,1" "node,7,1,1,1" "node,8,0,1,1" \
  "node,9,0,0,2" "node,10,1,0,2" "node,11,1,1,2" "node,12,0,1,2" \
  "elem,1,2,3,4,5,6,7,8" "elem,5,6,7,8,9,10,11,12" "elemsel,all" \
  "draw,scale,100" "draw,angle,30,40,10" "draw,3" "end" > "$root/w/cube.kzt"
cat > "$root/w/view.steps" <<'EOF2'
dump Form1 StatusBar1 items[0]
dump Form7 Edit1 text
dump Form7 Edit6 text
dump Form7 Edit4 text
dump Form7 Edit5 text
click Form1 BitBtn_migi
click Form1 BitBtn_ueue
dump Form7 Edit4 text
dump Form7 Edit5 text
dump Form1 StatusBar1 items[0]
set Form1 Combo_kankaku text 30
dump Form1 K30 checked
set Form1 Combo_kankaku text 7
dump Form1 K30 checked
dump Form1 K100 checked
EOF2
run_steps view "$root/w/model.dat" "$root/w/cube.kzt" "$root/w/list.txt"
check "the driver ran the steps" test "$rc" = 0
check "the status bar counts the raw faces and the selected elements" \
  test "$(grep -cE '^Form1.StatusBar1.items\[0\]=( Num. of elements face= 12   Num. of elements selected= 2| 要素面=12 描画要素面=[0-9]+ 選択要素数=2)$' "$out")" = 1
check "the start leaves its run summary in the status bar" grep -qE '^Form1.StatusBar1.items\[0\]=( Processing Script has finished| 形状作成が完了しました)' "$out"
check "the view window shows the first angle" has "Form7.Edit1.text=30"
# The run's end fits the view to the whole model: the draw command's scale 100 and centre 0, 0
# give way to the fitted ones.
check "the run's end fits the scale" bash -c "grep -qE '^Form7.Edit6.text=[0-9.]+$' '$out' && ! grep -qx 'Form7.Edit6.text=100' '$out'"
# moved <edit> <first> <second>: the second dump of the edit less the first.
moved() { grep "^Form7.$1.text=" "$out" | sed -n "$2p;$3p" | cut -d= -f2 | tr '\n' ' ' | awk '{print $2 - $1}'; }
check "move right adds the step (start-up slot 1 keeps 4) to the centre" test "$(moved Edit4 1 2)" = 4
check "move up subtracts it" test "$(moved Edit5 1 2)" = -4
check "typing 30 ticks K30" has "Form1.K30.checked=true"
check "typing 7 unticks every item" has "Form1.K30.checked=false"
check "K100 is not ticked either" has "Form1.K100.checked=false"

# A mixed mesh, each element apart from the others: a quadrilateral and a triangular shell, a
# wedge, a hexahedron and a bar. Raw faces by kind: 1 + 1 + 5 + 6 + 8 (the bar's tube) = 21.
printf '%s\r\n' "node,1,0,0,0" "node,2,1,0,0" "node,3,1,1,0" "node,4,0,1,0" \
  "node,5,3,0,0" "node,6,4,0,0" "node,7,3,1,0" \
  "node,11,6,0,0" "node,12,7,0,0" "node,13,6,1,0" "node,15,6,0,1" "node,16,7,0,1" "node,17,6,1,1" \
  "node,21,9,0,0" "node,22,10,0,0" "node,23,10,1,0" "node,24,9,1,0" \
  "node,25,9,0,1" "node,26,10,0,1" "node,27,10,1,1" "node,28,9,1,1" \
  "node,31,12,0,0" "node,32,13,1,1" \
  "elem,1,2,3,4" "elem,5,6,7,7" "elem,11,12,13,13,15,16,17,17" "elem,21,22,23,24,25,26,27,28" "elem,31,32" \
  "elemsel,all" "draw,scale,40" "draw,angle,20,30,0" "draw,3" "end" > "$root/w/mixed.kzt"
cat > "$root/w/mixed.steps" <<'EOF2'
dump Form1 StatusBar1 items[0]
dump Form7 Edit1 text
dump Form7 Edit2 text
dump Form7 Edit3 text
dump Form7 Edit6 text
dump Form7 Edit4 text
dump Form7 Edit5 text
resize Form1 1300 750
idle
dump Form1 face_p visible
dump Form1 mesh_h visible
set Form1 solid_check item_index 0
click Form1 mesh_but
dump Form1 mesh_but bevel
click Form1 me_all
dump Form1 me_all bevel
click Form1 me3
dump Form1 me3 bevel
dump Form1 me_all bevel
click Form1 BitBtn_hida
click Form1 BitBtn_sita
dump Form7 Edit4 text
dump Form7 Edit5 text
dump Form1 StatusBar1 items[0]
EOF2
run_steps mixed "$root/w/model2.dat" "$root/w/mixed.kzt" "$root/w/list2.txt"
check "the driver ran the mixed mesh" test "$rc" = 0
check "the status bar counts the raw faces of every kind and the five elements" \
  test "$(grep -cE '^Form1.StatusBar1.items\[0\]=( Num. of elements face= 21   Num. of elements selected= 5| 要素面=21 描画要素面=[0-9]+ 選択要素数=5)$' "$out")" = 1
check "the view window shows the angles" bash -c "grep -qx 'Form7.Edit1.text=20' '$out' && grep -qx 'Form7.Edit2.text=30' '$out' && grep -qx 'Form7.Edit3.text=0' '$out'"
check "and the fitted scale" bash -c "grep -qE '^Form7.Edit6.text=[0-9.]+$' '$out' && ! grep -qx 'Form7.Edit6.text=40' '$out'"
check "drawn solids offer the face-number panel" has "Form1.face_p.visible=true"
check "a window wider than 1070 shows the solid-direction panel beside it" has "Form1.mesh_h.visible=true"
check "the mesh button stays pressed" has "Form1.mesh_but.bevel=bvLowered"
check "the face page 3 button takes the press from the all-faces button" \
  bash -c "grep -qx 'Form1.me3.bevel=bvLowered' '$out' && test \"\$(grep '^Form1.me_all.bevel=' '$out' | tail -n 1)\" = Form1.me_all.bevel=bvRaised"
check "move left and down change the centre by the step" test "$(moved Edit4 1 2) $(moved Edit5 1 2)" = "-4 4"

# A tetrahedron: four nodes with a negative property make a solid of four faces, not a shell.
printf '%s\r\n' "! one tetrahedron" \
  "node,1,0,0,0" "node,2,1,0,0" "node,3,0,1,0" "node,4,0,0,1" \
  "real,-1" "elem,1,2,3,4" "elemsel,all" "draw,scale,100" "draw,angle,30,40,10" "draw,3" "end" > "$root/w/tetra.kzt"
printf '%s\n' "dump Form1 StatusBar1 items[0]" "dump Form7 Edit4 text" "click Form1 BitBtn_migi" "dump Form7 Edit4 text" \
  "dump Form1 StatusBar1 items[0]" > "$root/w/tetra.steps"
run_steps tetra "$root/w/model3.dat" "$root/w/tetra.kzt" "$root/w/list3.txt"
check "the driver ran the tetrahedron's steps" test "$rc" = 0
# Of its four faces a closed solid seen from anywhere shows one to three.
check "the tetrahedron has four faces, some of them drawn, after a move" \
  test "$(grep -cE '^Form1.StatusBar1.items\[0\]=( Num. of elements face= 4   Num. of elements selected= 1| 要素面=4 描画要素面=[123] 選択要素数=1)$' "$out")" = 1
check "the move reached the view" test "$(moved Edit4 1 2)" = 4
finish
