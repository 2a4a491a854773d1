#!/usr/bin/env bash
# The user's path through the windows, as a new user walks it, in one session of the window-step
# driver: the start, the example cantilever opened and run in the script window (the model is
# drawn), a drag on the picture (a frame preview while the mouse moves, the faces again at the
# release, turned), the view window's top view, the deck saved from the Output menu, ccx, the .frd
# loaded from the result menu and its von Mises contour (band colours on the beam, legend labels
# that differ), and the image copy window's BMP save, which holds what the picture shows.
#   bash tests/e2e/user_path.sh <tolvanrix-binary> <source-dir>
# tests/display/user_path.sh walks the same path with real events on a screen.
source "$(dirname "$0")/common.sh"
w=$root/w
pictures=$src/tests/e2e/user_path_pictures.py
if ! command -v ccx > /dev/null; then
  echo "FAIL ccx is not installed"
  exit 1
fi
cp "$src/examples/cantilever.kzt" "$w/"

# The driver takes its steps from a pipe, so that ccx can run between them as the user runs it.
mkfifo "$w/steps"
out=$w/path.out
"$drive" "$w/steps" > "$out" 2> "$w/path.err" &
pid=$!
exec 7> "$w/steps"
steps() { printf '%s\n' "$@" >&7; }
# reached TAG: the steps sent before "echo TAG" have run (up to 120 s).
reached() {
  steps "echo $1"
  for _ in $(seq 1200); do
    grep -qx "$1" "$out" && return 0
    kill -0 "$pid" 2> /dev/null || return 1
    sleep 0.1
  done
  return 1
}
# picture NAME: the whole picture as w/NAME.bmp (the image copy window's BMP save while that
# window is closed saves the whole picture).
picture() { steps "answer save $w/$1.bmp" "menu Form8 BMP1"; }
look() { python3 "$pictures" "$@"; }

# The start: the menus of the main window are there (the result menu with them).
steps "dump Form1 File1 visible" "dump Form1 settei visible" "dump Form1 hyouji visible" "dump Form1 Dread visible"
# The example opened in the script window and run with its build button: the model is drawn.
steps "show Form2" "answer open $w/cantilever.kzt" "click Form2 open_btn" "click Form2 Sakusei_Start"
picture run
# A drag on the picture: the frame while the mouse moves, the faces at the release.
steps "mouse Form1 down 500 300" "mouse Form1 move 540 300" "mouse Form1 move 600 320"
picture drag
steps "mouse Form1 up 600 320"
picture release
steps "dump Form7 Edit2 text"
# The view window's top view.
steps "click Form7 Panel09"
picture top
steps "dump Form7 Edit1 text"
# The deck saved from the Output menu (a new file: the question is answered Yes).
steps "answer save $w/cant1.inp" "answer box Yes" "menu Form1 Output_2"
reached saved || { check "the steps up to the save ran" false; finish; }
check "the menus of the main window are shown after the start" \
  bash -c "grep -qx 'Form1.File1.visible=true' '$out' && grep -qx 'Form1.settei.visible=true' '$out' &&
           grep -qx 'Form1.hyouji.visible=true' '$out' && grep -qx 'Form1.Dread.visible=true' '$out'"
check "the run draws the model" look model "$w/run.bmp"
check "the drag shows the frame while the mouse moves" look frame "$w/drag.bmp"
check "the release draws the faces again" look model "$w/release.bmp"
check "turned: the picture differs from the one before the drag" look differ "$w/run.bmp" "$w/release.bmp"
check "the drag turned the view about Y" bash -c "grep -E '^Form7.Edit2.text=' '$out' | grep -qv '=$'"
check "the top view is drawn" look model "$w/top.bmp"
check "the top view changes the picture" look differ "$w/release.bmp" "$w/top.bmp"
check "the top view's angle about X" has "Form7.Edit1.text=-90"
check "the deck is written" test -s "$w/cant1.inp"

# ccx, as the user runs it beside the program.
(cd "$w" && ccx -i cant1 > ccx.log 2>&1)
check "ccx solves the deck and writes stresses" grep -q "^ -4  STRESS" "$w/cant1.frd"

# The .frd from the result menu, its first contour of von Mises; the image copy window's save.
steps "answer open $w/cant1.frd" "menu Form1 Dread" "set Form11 post_koumoku_combo text ミーゼス" \
  "click Form11 b_button" "dump Form1 StatusBar1 items[0]" "dump Form11 Edit3 text"
picture contour
# The post panel shown by the load stands under the view window, above the main window.
steps "dump Form1 bounds" "dump Form11 bounds" "dump Form7 bounds"
# The deformed-shape button draws the model at its displaced nodes.
steps "click Form11 Panel1"
picture deformed
steps "menu Form1 gcopy" "dump Form8 Edit1 text" "dump Form8 Edit2 text" "answer save $w/copy.bmp" "menu Form8 BMP1"
reached plotted || { check "the steps up to the contour ran" false; finish; }
check "the contour is drawn" has "Form1.StatusBar1.items[0]= ミーゼス　分布図描画"
read -r _ main_top _ _ <<< "$(sed -n 's/^Form1.bounds=//p' "$out")"
read -r _ panel_top _ _ <<< "$(sed -n 's/^Form11.bounds=//p' "$out")"
read -r _ view_top _ view_h <<< "$(sed -n 's/^Form7.bounds=//p' "$out")"
check "the deformed-shape button draws the deformed model" look differ "$w/contour.bmp" "$w/deformed.bmp"
check "the deformed model is drawn" look model "$w/deformed.bmp"
check "the post panel stands under the view window" test "$panel_top" = $((view_top + view_h))
check "the main window stands below the post panel ($main_top, $panel_top)" test "$main_top" -ge $((panel_top + 40))
check "the first contour of the result takes the automatic range" bash -c "! grep -qx 'Form11.Edit3.text=0' '$out'"
check "the beam shows at least 8 band colours" look bands "$w/contour.bmp" 8
check "the legend's labels differ" look labels "$w/contour.bmp" 8
x1=$(sed -n 's/^Form8.Edit1.text=//p' "$out")
y1=$(sed -n 's/^Form8.Edit2.text=//p' "$out")
check "the image copy window's BMP holds what the picture shows" look same "$w/copy.bmp" "$w/deformed.bmp" "$x1" "$y1"
exec 7>&-
wait "$pid"
rc=$?
check "the driver ended cleanly" test "$rc" = 0
finish
