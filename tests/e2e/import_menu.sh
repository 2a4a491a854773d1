#!/usr/bin/env bash
# The read menu end to end through the window-step driver, in a fresh TOLVANRIX_ROOT: the
# CalculiX item, its open dialog answered with the Gmsh box deck, then the model's sets and
# tolerance; a deck that names a missing node is refused and leaves that model as it was.
#   bash tests/e2e/import_menu.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
cp "$src/tests/fixtures/box_hex8.inp" "$root/w/box_hex8.inp"
printf '*NODE\n1, 0, 0, 0\n*ELEMENT, TYPE=T3D2\n1, 1, 9\n' > "$root/w/bad.inp"
printf 'answer open %s\nmenu Form1 Read_ABAQ\ndump Form1 Combo_NE items\ndump Form1 Editk text\ndump Form1 idou_combo text
answer open %s\nmenu Form1 Read_ABAQ\ndump Form1 Combo_NE items.count\ndump Form1 Edit11 text\n' \
  "$root/w/box_hex8.inp" "$root/w/bad.inp" > "$root/w/menu.steps"
run_steps menu
check "a refused read ends the run failed (exit $rc)" test "$rc" = 1
head -n 5 "$root/w/menu.steps" > "$root/w/good.steps"
run_steps good
check "a menu read alone ends well (exit $rc)" test "$rc" = 0
check "the same model after a fresh start" diff "$root/w/good.out" <(head -n 6 "$root/w/menu.out")
check "the deck's three sets are listed" grep -qx "Form1.Combo_NE.items.count=3" "$root/w/menu.out"
check "element set volume1 read" grep -Eqx "Form1.Combo_NE.items\[[01]\]=volume1" "$root/w/menu.out"
# The "許容値=" prefix shows only where the box sits at the window's left edge.
check "tolerance from the unit box" grep -Eqx "Form1.Editk.text=(許容値=)?0.01" "$root/w/menu.out"
check "move step from the unit box" grep -qx "Form1.idou_combo.text=0.1" "$root/w/menu.out"
check "the bad deck is refused, error word first, naming file and line" grep -Eq "=(ERROR the element names node 9, .*bad.inp line 4|エラー　要素が、データにない節点 9 を指定しています: .*bad.inp 4行目)$" "$root/w/menu.out"
check "the refused deck leaves the box's sets" test "$(grep -c 'Form1.Combo_NE.items.count=3' "$root/w/menu.out")" = 2
# A refused VTK or universal file ends the run failed as the Abaqus item does.
printf '# vtk DataFile Version 2.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 1 float\n0 x 0\n' > "$root/w/bad.vtk"
printf '    -1\n  2411\n         1         1         1        11\n   1.0   x.0   3.0\n    -1\n' > "$root/w/bad.unv"
for item in Read_VTKG:bad.vtk Read_univ:bad.unv; do
  printf 'answer open %s\nmenu Form1 %s\n' "$root/w/${item#*:}" "${item%%:*}" > "$root/w/${item%%:*}.steps"
  run_steps "${item%%:*}"
  check "a refused ${item#*:} ends the run failed (exit $rc)" test "$rc" = 1
  check "${item#*:}: refused naming file and line" grep -Eq "${item#*:} ([0-9]+行目|line [0-9]+)" "$root/w/${item%%:*}.err"
done
# A refused ELF file is not said to be read.
printf 'MGR1 1 0 0 0 0\nMGR1 2 0 1 zz 0\n' > "$root/w/bad.meg"
printf 'answer open %s\nmenu Form1 readELF_MEG\n' "$root/w/bad.meg" > "$root/w/meg.steps"
run_steps meg
check "a refused .meg ends the run failed (exit $rc)" test "$rc" = 1
check "the refusal is given" grep -q "zz" "$root/w/meg.err"
check "the refused .meg is not said to be read" bash -c "! grep -q 'Elf Meg ファイルを読みました' '$root/w/meg.err'"
# A result file chosen in a read menu is loaded as the result menu loads it.
cp "$src/tests/data/listings/plate_nisa.out" "$root/w/plate_nisa.out"
printf 'answer open %s\nmenu Form1 Read_nas\ndump Form13 Model_info_NE text\ndump Form11 Node_Elem text\n' "$root/w/plate_nisa.out" > "$root/w/result.steps"
run_steps result
check "a result read from the read menu ends well (exit $rc)" test "$rc" = 0
check "the listing's model is loaded" has "Form13.Model_info_NE.text= 節点数=20 要素数=4  最大節点番号=20"
check "the result panel is set for node values" has "Form11.Node_Elem.text=節点"
out=$root/w/menu.out
finish
