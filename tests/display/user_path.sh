#!/usr/bin/env bash
# The user's path through the windows with real events on a screen, as tests/e2e/user_path.sh
# walks it through the driver, from a fresh home folder with nothing set: the start (the capacity
# panel's Start clicked when the start shows it), the example cantilever opened in the script
# window and run with its build button, the model drawn on the screen, a drag on the picture that
# turns it, the view window's top view, the deck saved from the Output menu (which registers it in
# the batch panel) and solved with its start button by the ccx the start found on the PATH (no shell),
# the .frd loaded from the result menu and its von Mises contour on the screen (band colours on
# the beam, legend labels that differ), and the image copy window's BMP, which holds what the
# screen shows. Buttons, the drag and the Output and result menus are
# xdotool's; the other menus, the file dialogs' answers and the contour item's choice are the
# driver's steps.
#   bash tests/display/user_path.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
pictures=$src/tests/e2e/user_path_pictures.py
if ! command -v ccx > /dev/null; then
  echo "FAIL ccx is not installed"
  exit 1
fi
cp "$src/examples/cantilever.kzt" "$w/"
look() { python3 "$pictures" "$@"; }

# A new user: a home folder of their own, nothing set.
export HOME=$root/home
mkdir -p "$HOME"
start_driver path
# click_real <form> <control>: a real click in the middle of the shown control, its window raised
# above the others first, taken in by the program before the next step.
click_real() {
  raise_form "$1"
  click_on "$1" "$2" || return 1
  taken_in
}
# picture NAME: the whole picture as w/NAME.bmp (the image copy window's BMP save while that
# window is closed saves the whole picture).
picture() { ask "answer save $w/$1.bmp" "menu Form8 BMP1"; }
# shown NAME REF [faces]: screenshots of the main window until its picture's place (below the menu
# bar, the size of w/NAME.bmp; kept as w/NAME_shown.ppm) shows w/NAME.bmp wherever no control lies
# over it, and with "faces" the model's faces whole. The controls' place is where the screen of
# the picture REF differed from it (REF NAME: where this screen differs, a fifth of it at most);
# the main window's controls change with its mode (the result's panels come with the contour).
crop_picture() { convert "$1" -crop "$(identify -format '%wx%h' "$w/$2.bmp")+0+25" +repage "$w/$2_shown.ppm"; }
shows() {
  crop_picture "$4" "$1" 2>/dev/null &&
    look shown "$w/$1.bmp" "$w/$1_shown.ppm" "$w/$2.bmp" "$w/$2_shown.ppm" > "$w/$1.shown" &&
    { [ "$3" != faces ] || look faces "$w/$1.bmp" "$w/$1_shown.ppm" >> "$w/$1.shown"; }
}
shown() {
  local ok=0
  : > "$w/$1.shown"
  shot_until "$w/$1_screen.ppm" Form1 shows "$1" "$2" "${3:-}" || ok=1
  cat "$w/$1.shown"
  return $ok
}

# pick_real <menu> <item> <items before it...>: a real pick of the item from the main window's menu
# bar: Down passes over the items before it that are shown and enabled, as a user's keys pass them.
pick_real() {
  local menu=$1 downs=1 k
  shift 2
  for k in "$@"; do
    ask "dump Form1 $k visible" "dump Form1 $k enabled"
    [ "$(grep -c '=true$' <<< "$answer")" = 2 ] && downs=$((downs + 1))
  done
  menu_pick_real Form1 "$menu" "$downs" Return
  taken_in
}

# 1. The start: the capacity panel, when the start leaves it to the user, is started with its
# button; then the menus of the main window are there.
ask "dump Form1 Capa_set_panel visible" "dump Form1 Capa_set_panel enabled"
if grep -qx 'Form1.Capa_set_panel.visible=true' <<< "$answer" && grep -qx 'Form1.Capa_set_panel.enabled=true' <<< "$answer"; then
  click_real Form1 Capa_Start
  ask "dump Form1 Capa_set_panel enabled"
  check "the capacity panel's Start started the program" grep -qx 'Form1.Capa_set_panel.enabled=false' <<< "$answer"
fi
ask "dump Form1 File1 visible" "dump Form1 settei visible" "dump Form1 hyouji visible" "dump Form1 Dread visible"
check "the menus of the main window are shown after the start" \
  test "$(grep -c '\.visible=true$' <<< "$answer")" = 4
picture start
check "the start's picture shows on the screen about the controls" shown start start

# 2. The example opened in the script window and run with its build button: the model is drawn.
step "show Form2"
step "answer open $w/cantilever.kzt"
click_real Form2 open_btn
ask "dump Form2 memo_macro lines"
check "the open button loaded the example" grep -q "^Form2.memo_macro.lines\[0\]=! A steel cantilever" <<< "$answer"
click_real Form2 Sakusei_Start
ask "dump Form1 StatusBar1 items[0]"
picture run
check "the run draws the model" look model "$w/run.bmp"
check "the screen shows the drawn model" shown run run faces

# 3. A drag on the picture: the frame while the mouse is held, the faces again at the release,
# turned. The drag is made where no control covers the picture (left of the right-hand column,
# whose area panel shows once faces are drawn).
locate_of Form1 > /dev/null
main=$place
read -r _ _ mw mh <<< "$main"
x0=$((mw - 200)) y0=460
raise_form Form1
read -r wx wy _ _ <<< "$main"
xdo_at $((wx + x0)) $((wy + 25 + y0)) mousedown 1
taken_in
for k in 1 2 3 4; do
  xdo_at $((wx + x0 - 15 * k)) $((wy + 25 + y0 + 5 * k))
  taken_in
done
picture drag
check "the drag shows the frame while the mouse is held" look frame "$w/drag.bmp"
check "the screen shows the frame" shown drag run
xdotool mouseup 1
taken_in
picture release
ask "dump Form7 Edit2 text"
check "the drag turned the view about Y" grep -qE '^Form7.Edit2.text=.+' <<< "$answer"
check "the release draws the faces again" look model "$w/release.bmp"
check "turned: the picture differs from the one before the drag" look differ "$w/run.bmp" "$w/release.bmp"
check "the screen shows the turned model" shown release run faces

# 4. The view window's top view, clicked.
step "show Form7"
click_real Form7 Panel09
picture top
ask "dump Form7 Edit1 text"
check "the top view's angle about X" grep -qx 'Form7.Edit1.text=-90' <<< "$answer"
check "the top view is drawn" look model "$w/top.bmp"
check "the top view changes the picture" look differ "$w/release.bmp" "$w/top.bmp"
check "the screen shows the top view" shown top run faces

# 5. The deck saved from the Output menu (a new file: the question is answered Yes), which
# registers it in the batch panel's first slot, and solved with the panel's start button: the ccx
# that the start found on the PATH runs, nothing set by hand, and the slot reports the result.
ask "answer save $w/cant1.inp" "answer box Yes"
pick_real Output Output_2 out_kinkyuu
check "the deck is written" test -s "$w/cant1.inp"
ask "dump Form1 Batch_Panel visible" "dump Form1 bfe1 text" "dump Form1 cdata_1 checked"
check "the save registered the deck in the batch panel, ticked" \
  test "$(grep -cx -e 'Form1.Batch_Panel.visible=true' -e 'Form1.bfe1.text=cant1.inp' -e 'Form1.cdata_1.checked=true' <<< "$answer")" = 3
click_real Form1 B_Start
# The run: the start button comes back when the batch has ended.
for _ in $(seq 600); do
  ask "dump Form1 B_Start visible"
  grep -qx 'Form1.B_Start.visible=true' <<< "$answer" && break
  sleep 0.1
done
ask "dump Form1 bfe1 text" "dump Form1 bfe1 color" "dump Form1 E_CAL text"
ccx_shown=Z:$(command -v ccx | tr / '\\')
check "ccx solves the deck and writes stresses" grep -q "^ -4  STRESS" "$w/cant1.frd"
check "the batch panel shows the run: deck and result in the slot" grep -qx 'Form1.bfe1.text=cant1.inp→cant1.frd' <<< "$answer"
check "the batch panel shows the run: the slot done (aqua)" grep -qx 'Form1.bfe1.color=RGB(0,255,255)' <<< "$answer"
check "the solver panel names the ccx found on the PATH" grep -qxF "Form1.E_CAL.text=$ccx_shown" <<< "$answer"

# 6. The .frd from the result menu and its von Mises contour, drawn with the contour button.
ask "answer open $w/cant1.frd"
pick_real File1 Dread read_nisa_nas Read Read_Tvx
ask "set Form11 post_koumoku_combo text ミーゼス"
click_real Form11 b_button
ask "dump Form1 StatusBar1 items[0]" "dump Form11 Edit3 text"
check "the contour is drawn" grep -qx "Form1.StatusBar1.items\[0\]= ミーゼス　分布図描画" <<< "$answer"
check "the first contour of the result takes the automatic range" bash -c "! grep -qx 'Form11.Edit3.text=0' <<< '$answer'"
picture contour
# The post panel, the view window and the filter bar stand above the main window on the screen:
# none of them covers its menu bar, tool rows or picture.
locate_of Form1 > /dev/null
main_place=$place
apart() {  # apart "x y w h" "x y w h": the two rectangles do not overlap
  local ax ay aw ah bx by bw bh
  read -r ax ay aw ah <<< "$1"
  read -r bx by bw bh <<< "$2"
  [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] || [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
for tool in Form11 Form7 Form4; do
  locate_of "$tool" > /dev/null
  check "$tool does not cover the main window ($place / $main_place)" apart "$place" "$main_place"
done
check "the screen shows the contour" shown contour contour
check "the beam on the screen shows at least 8 band colours" look bands "$w/contour_shown.ppm" 8
check "the legend's labels on the screen differ" look labels "$w/contour_shown.ppm" 8

# 7. The image copy window's BMP holds what the screen shows.
ask "menu Form1 gcopy" "dump Form8 Edit1 text" "dump Form8 Edit2 text" "answer save $w/copy.bmp" "menu Form8 BMP1"
x1=$(sed -n 's/^Form8.Edit1.text=//p' <<< "$answer")
y1=$(sed -n 's/^Form8.Edit2.text=//p' <<< "$answer")
check "the image copy window's BMP holds what the screen shows" look same "$w/copy.bmp" "$w/contour_shown.ppm" "$x1" "$y1"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
finish
