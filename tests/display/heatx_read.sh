#!/usr/bin/env bash
# The main window after a design data read, shown on the window display: the file menu's
# QvOvant1 reads the small exchanger's file and the window shows its controls; the screenshot is
# kept in TOLVA_SCREENSHOTS (default: screenshots/ in the folder the test runs in) for CI.
#   bash tests/display/heatx_read.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
cp "$src/tests/fixtures/heatx/small.qui" "$root/w/small.qui"
# The exchanger script that the read rebuilds.
printf 'フィン作成,,1001,,100,5,15,15,5\r\nend\r\n' | iconv -f UTF-8 -t CP932 > "$root/w/exchanger.kzt"
printf 'answer open %s\nmenu Form1 QvOvant1\nshow Form1\nidle\ndump Form1 RfOvant caption\nscreenshot %s Form1\n' \
  "$root/w/small.qui" "$root/w/heatx_read.ppm" > "$root/w/read.steps"
out=$root/w/read.out
"$drive" "$root/w/read.steps" "$root/w/model.dat" "$root/w/exchanger.kzt" "$root/w/list.txt" > "$out" 2> "$root/w/read.err"
rc=$?
check "the driver ran every step (exit $rc)" test $rc = 0
check "the read is complete" grep -qx "Form1.RfOvant.caption=small 読込完了" "$out"
n=$(screen_colours "$root/w/heatx_read.ppm")
check "the main window shows its controls ($n colours)" test "$n" -ge 3
keep=${TOLVA_SCREENSHOTS:-screenshots}
mkdir -p "$keep" && cp "$root/w/heatx_read.ppm" "$keep/heatx_read.ppm"
finish
