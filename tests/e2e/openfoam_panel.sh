#!/usr/bin/env bash
# An OpenFOAM case run from the OpenFOAM panel by a user who set nothing: the OpenFOAM that Debian
# installs on the PATH is found at the start (its programs' folder in the blueCFD box), and the
# panel's buttons mesh the case, solve it, convert its result to VTK and load that result. With no
# OpenFOAM on the PATH the panel says where to install it and runs nothing:
#   bash tests/e2e/openfoam_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
for p in blockMesh icoFoam foamToVTK; do
  if ! command -v $p > /dev/null; then
    echo "FAIL $p is not installed (scripts/deps.sh installs Debian's openfoam)"
    exit 1
  fi
done
mkdir -p "$root/home"
# A lid-driven cavity of 2 x 2 cells, two time steps of icoFoam: seconds in all.
case=$root/w/lid
mkdir -p "$case/system" "$case/constant" "$case/0"
cp "$src/tests/fixtures/openfoam/cavity/system/"* "$case/system/"
header() {  # header CLASS OBJECT: the header of a dictionary
  printf 'FoamFile\n{\n    version 2.0;\n    format ascii;\n    class %s;\n    object %s;\n}\n' "$1" "$2"
}
{ header dictionary blockMeshDict; cat <<'D'; } > "$case/system/blockMeshDict"
scale 0.1;
vertices ( (0 0 0) (1 0 0) (1 1 0) (0 1 0) (0 0 0.1) (1 0 0.1) (1 1 0.1) (0 1 0.1) );
blocks ( hex (0 1 2 3 4 5 6 7) (2 2 1) simpleGrading (1 1 1) );
edges ();
boundary
(
 movingWall { type wall; faces ((3 7 6 2)); }
 fixedWalls { type wall; faces ((0 4 7 3) (2 6 5 1) (1 5 4 0)); }
 frontAndBack { type empty; faces ((0 3 2 1) (4 5 6 7)); }
);
mergePatchPairs ();
D
{ header dictionary transportProperties; echo 'nu 0.01;'; } > "$case/constant/transportProperties"
{ header volVectorField U; cat <<'D'; } > "$case/0/U"
dimensions [0 1 -1 0 0 0 0];
internalField uniform (0 0 0);
boundaryField
{
 movingWall { type fixedValue; value uniform (1 0 0); }
 fixedWalls { type noSlip; }
 frontAndBack { type empty; }
}
D
{ header volScalarField p; cat <<'D'; } > "$case/0/p"
dimensions [0 2 -2 0 0 0 0];
internalField uniform 0;
boundaryField
{
 movingWall { type zeroGradient; }
 fixedWalls { type zeroGradient; }
 frontAndBack { type empty; }
}
D
# The steps of a user: the solver panel looked at, the OpenFOAM panel opened, the case chosen
# (its controlDict), then mesh, solve, convert and read the result.
cat > "$root/w/foam.steps" <<STEPS
dump Form1 E_Blue text
click Form1 SVTK
answer open $case/system/controlDict
click Form1 VTK_E2
idle
dump Form1 VTK_E1 text
dump Form1 VTK_E2 text
dump Form1 foam_mesh_app caption
click Form1 Foam_mesh_makeB
idle
click Form1 foam_s
idle
dump Form1 Foa_sol_panel caption
set Form1 vtk_tcombo item_index 1
set Form1 vtk_tcombo text すべて
click Form1 VTK_S
idle
dump Form1 Read_VTKG2 visible
set Form1 vtk_combo item_index 1
set Form1 vtk_combo text 解を読む
answer open $case/VTK/lid_2.vtk
click Form1 Read_VTKG2
idle
dump Form13 edit_ver text
dump Form11 Iter items
dump Form11 post_koumoku_combo items
set Form11 post_koumoku_combo text Velocity-vector
click Form11 b_button
idle
answer save $root/w/arrows.bmp
menu Form8 BMP1
STEPS
timeout=$(command -v timeout)
run() { (cd "$root/w" && HOME=$root/home "$timeout" 60 "$drive" "$root/w/foam.steps" > "$root/w/$1.out" 2> "$root/w/$1.err"); rc=$?; out=$root/w/$1.out; }
run found
folder=$(dirname "$(command -v blockMesh)" | tr / '\\')
check "the steps ran" test "$rc" = 0
check "the solver panel shows OpenFOAM's folder on the PATH" has "Form1.E_Blue.text=Z:$folder"
check "the OpenFOAM panel shows it too" has "Form1.VTK_E1.text=Z:$folder"
check "the case's mesh tool" has "Form1.foam_mesh_app.caption=blockMesh"
check "blockMesh meshed the case" test -s "$case/constant/polyMesh/faces"
check "icoFoam solved it" test -s "$case/0.01/U"
check "foamToVTK converted it, all steps" test -s "$case/VTK/lid_0.vtk" -a -s "$case/VTK/lid_2.vtk"
check "the read button shows" has "Form1.Read_VTKG2.visible=true"
check "the result loaded: the panel lists its fields" \
  bash -c "grep -qx 'Form11.post_koumoku_combo.items\[0\]=P' '$out' && grep -qx 'Form11.post_koumoku_combo.items\[4\]=Velocity' '$out'"
# The velocity vectors drawn as arrows in the colours of their speeds (the first plot of the
# result in its automatic range): pixels of a colour that neither the axes (red, green, blue) nor
# the mesh lines (black) have.
arrow_pixels() {
  python3 -c '
import sys
from pictures import bmp_colours
_, _, px = bmp_colours(sys.argv[1])
print(sum(c not in (0xFFFFFF, 0, 0xFF0000, 0x008000, 0x0000FF) for c in px))' "$1"
}
check "the velocity vectors are drawn as arrows in their speeds' colours" test "$(arrow_pixels "$root/w/arrows.bmp")" -ge 50

# No OpenFOAM anywhere: the box keeps its blueCFD folder, the panel says where to install it and
# neither opens the case nor runs anything.
rm -rf "$case/constant/polyMesh" "$case/0.005" "$case/0.01" "$case/VTK" "$root/C" "$root/D"
cat > "$root/w/missing.steps" <<STEPS
dump Form1 E_Blue text
click Form1 SVTK
answer open $case/system/controlDict
click Form1 VTK_E2
idle
dump Form1 VTK_E2 text
STEPS
mkdir -p "$root/nothing"
(cd "$root/w" && HOME=$root/home PATH=$root/nothing "$timeout" 60 "$drive" "$root/w/missing.steps" > "$root/w/missing.out" 2> "$root/w/missing.err")
rc=$?
out=$root/w/missing.out
check "without OpenFOAM the steps ran" test "$rc" = 0
check "without OpenFOAM: the blueCFD folder stays in the box" has 'Form1.E_Blue.text=C:\BlueCFD\blueCFD-Core-2016'
check "without OpenFOAM: where to install it is said" grep -q 'blueCFD インスト-ルが必要。推奨インスト-ル先は.:\\blueCFD です' "$root/w/missing.err"
check "without OpenFOAM: the case is not opened" has "Form1.VTK_E2.text=クリック system 又は \\constant\\polyMesh\\内のファイルを読む"
check "without OpenFOAM: nothing ran" test ! -e "$case/constant/polyMesh"
finish
