#!/usr/bin/env bash
# The exchanger design value panel on the window display, in the heat-exchanger edition: a design
# data read rebuilds the exchanger script, and at the run's end the panel shows the design values
# with the script's own fin thickness marked where it departs from the design's; the design data
# information panel shows too, and goes while the image copy window shows (the values stay). The
# screenshots are kept in TOLVA_SCREENSHOTS (default: screenshots/).
#   bash tests/display/qv_panel.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
export TOLVANRIX_EDITION=QZ
w=$root/w
cp "$src/tests/fixtures/heatx/small.qui" "$w/small.qui"
# The exchanger script with a fin thickness of its own (0.37, not the design's).
printf 'フィン作成,,1001,,100,5,15,15,5\r\n変数,fint,0.37\r\nend\r\n' | iconv -f UTF-8 -t CP932 > "$w/exchanger.kzt"
{
  printf 'answer open %s\nmenu Form1 QvOvant1\nshow Form1\nidle\n' "$w/small.qui"
  for c in qv_panel Qv_panel_B Panel14 Panel15 Panel19 Panel20 fint_st; do
    echo "dump Form1 $c visible"
    echo "dump Form1 $c caption"
  done
  echo "dump Form1 fint_st color"
  echo "locate Form1 Panel14"
  echo "locate Form1 fint_st"
  echo "screenshot $w/qv_panel.ppm Form1"
  # The image copy window takes the information panel off the picture; the values stay.
  printf 'menu Form1 gcopy\nidle\n'
  echo "dump Form1 Qv_panel_B visible"
  echo "locate Form1 Panel14"
  echo "locate Form1 fint_st"
  echo "screenshot $w/qv_copy.ppm Form1"
} > "$w/qv.steps"
out=$w/qv.out
"$drive" "$w/qv.steps" "$w/model.dat" "$w/exchanger.kzt" "$w/list.txt" > "$out" 2> "$w/qv.err"
rc=$?
check "the driver ran every step (exit $rc)" test $rc = 0
check "the design value panel is shown" has "Form1.qv_panel.visible=true"
check "the design data information panel is shown" has "Form1.Qv_panel_B.visible=true"
check "the exchanger length is shown" grep -qE '^Form1\.Panel14\.caption=[0-9.]+$' "$out"
check "the fin count is shown" grep -qE '^Form1\.Panel15\.caption=[0-9]+$' "$out"
check "the per-cent value carries its sign" grep -qE '^Form1\.Panel19\.caption=[0-9.]+ %$' "$out"
check "the script's fin thickness is shown" has "Form1.fint_st.caption=0.37"
check "and marked light green" has "Form1.fint_st.color=RGB(155,255,155)"
check "the value boxes are on the screen, also beside the image copy window" \
  test "$(grep -cE '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' "$out")" = 4
check "the image copy window hides the information panel" has "Form1.Qv_panel_B.visible=false"
n=$(screen_colours "$w/qv_panel.ppm")
check "the main window shows the panel ($n colours)" test "$n" -ge 3
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep" && cp "$w/qv_panel.ppm" "$keep/qv_panel.ppm" && cp "$w/qv_copy.ppm" "$keep/qv_copy.ppm"
finish
