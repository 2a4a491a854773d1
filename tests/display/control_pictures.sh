#!/usr/bin/env bash
# What the buttons and strips of the windows show on the screen:
# - the picture buttons draw their pictures (the filter bar's image copy button and slot node and
#   element buttons, the main window's view-moving cross and zoom buttons, the view control
#   window's rotation arrows, the script window's open, save and build buttons, the post panel's
#   step and automatic range buttons): the middle of each holds pixels other than the button's face;
# - the script window's tool bar shows across its top, in its colour, under the top row's buttons;
# - the parameter window in repeat mode shows the repeat panel's heading over the top strip;
# - in English, the captions of the script window's run buttons ("Execute All" ...) fit them: no
#   text at their edges.
#   bash tests/display/control_pictures.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# pixels.py <screen.ppm> <what> <x y w h> [colour...]: "face": the pixels of the middle (5 pixels
# in from each edge) that differ from the most frequent colour there; "colour": the pixels of the
# rectangle in the colour "r,g,b"; "marks": the pixels of the rectangle that differ from its most
# frequent colour; "edges": the same in the 2 columns at each side inside a 2-pixel frame.
cat > "$w/pixels.py" <<'PY'
import sys
from collections import Counter
data = open(sys.argv[1], "rb").read()
parts = data.split(maxsplit=4)
W, H = int(parts[1]), int(parts[2])
pix = parts[4]
what = sys.argv[2]
x, y, w, h = map(int, sys.argv[3:7])
at = lambda c, r: tuple(pix[(r * W + c) * 3:(r * W + c) * 3 + 3])
rgb = tuple(int(v) for v in sys.argv[7].split(",")) if len(sys.argv) > 7 else None
if what == "face":
    inner = [at(c, r) for r in range(y + 5, y + h - 5) for c in range(x + 5, x + w - 5)]
    face = Counter(inner).most_common(1)[0][0] if inner else None
    print(sum(1 for p in inner if p != face))
elif what == "colour":
    print(sum(1 for r in range(y, y + h) for c in range(x, x + w) if at(c, r) == rgb))
elif what == "marks":
    face = Counter(at(c, r) for r in range(y, y + h) for c in range(x, x + w)).most_common(1)[0][0]
    print(sum(1 for r in range(y, y + h) for c in range(x, x + w) if at(c, r) != face))
elif what == "edges":
    face = Counter(at(c, r) for r in range(y, y + h) for c in range(x, x + w)).most_common(1)[0][0]
    cols = list(range(x + 2, x + 4)) + list(range(x + w - 4, x + w - 2))
    print(sum(1 for r in range(y + 2, y + h - 2) for c in cols if at(c, r) != face))
PY
# shot <form>: the form raised and the whole screen in w/screen.ppm.
shot() {
  raise_form "$1"
  ask idle "screenshot $w/screen.ppm"
}
measure() { python3 "$w/pixels.py" "$w/screen.ppm" "$@"; }
rgb_of() {  # rgb_of <form> <control> <property>: "r,g,b" of a colour the driver dumps
  ask "dump $1 $2 $3"
  sed -n 's/.*=RGB(\(.*\))$/\1/p' <<< "$answer"
}
# pictured <form> <control>...: each button's middle shows a picture.
pictured() {
  local form=$1 c
  shift
  shot "$form"
  for c in "$@"; do
    locate_of "$form" "$c" > /dev/null
    check "$form.$c shows its picture" test "$(measure face $place)" -gt 8
  done
}

start_driver pictures
ask "show Form4" idle
pictured Form4 BitBtn1 nsel_b_1 nsel_r_1 esel_r_1 esel_b_1 nsel_b_3 esel_b_3
pictured Form1 BitBtn_hida BitBtn_migi BitBtn_ueue BitBtn_sita BitBtn_chuo BitBtn1 BitBtn2
ask "show Form7" idle
pictured Form7 BitBtn1 BitBtn2 BitBtn3 BitBtn4 BitBtn5 BitBtn6

# The script window's open and save buttons.
ask "show Form2" idle
pictured Form2 open_btn SaveBtn Sakusei_Start
# The post panel's step buttons and its automatic range button.
ask "show Form11" idle
pictured Form11 BitBtn7 BitBtn10 BitBtn8 BitBtn11 BitBtn9 BitBtn12 BitBtn16 BitBtn1 BitBtn2 h_up h_down

# The script window's tool bar: across the top, and its colour between the buttons (right of the
# save button).
ask "show Form2" idle "dump Form2 ToolBar1 placed" "dump Form2 ToolBar1 visible"
check "the script window's tool bar is shown" grep -qx 'Form2.ToolBar1.visible=true' <<< "$answer"
check "the tool bar runs across the top" grep -qE '^Form2.ToolBar1.placed=0 0 [0-9]+ 24$' <<< "$answer"
bar=$(rgb_of Form2 ToolBar1 color)
shot Form2
locate_of Form2 SaveBtn > /dev/null
read -r sx sy sw sh <<< "$place"
check "the tool bar shows in its colour beside the buttons" test "$(measure colour $((sx + sw)) "$sy" 3 "$sh" "$bar")" -gt 30

# The parameter window in repeat mode: the repeat panel's heading shows (its text is drawn).
ask "show Form17" idle "click Form17 Repeat_set" idle "dump Form17 Panel8 visible" "dump Form17 Label1 caption"
check "repeat mode shows the repeat panel" grep -qx 'Form17.Panel8.visible=true' <<< "$answer"
check "the repeat panel has a heading" grep -qE '^Form17.Label1.caption=.+' <<< "$answer"
shot Form17
locate_of Form17 Label1 > /dev/null
check "the repeat panel's heading is not covered by the top strip" test "$(measure marks $place)" -gt 10
stop_driver
check "the driver ran every step" test "$rc" = 0

# English: the run buttons' captions and the picked run mode fit.
make_english_drive
drive=$english_drive
start_driver pictures_english
ask "show Form2" idle
shot Form2
for c in tan_rp ren_RP tan_r6; do
  locate_of Form2 "$c" > /dev/null
  check "English: Form2.$c's caption fits (nothing at its edges)" test "$(measure edges $place)" = 0
  check "English: Form2.$c shows its caption" test "$(measure face $place)" -gt 10
done
stop_driver
check "the English driver ran every step" test "$rc" = 0
finish
