#!/usr/bin/env bash
# A von Mises contour stays on the picture through every view change: the view window's top-view
# button, a drag on the picture, the zoom buttons, the View menu's standard views and the view
# window's turn buttons each redraw the bands under the legend, never the plain mesh; closing the
# image copy window gives the contour back as it was; a face-number page puts its own faces in
# the contour's place, and the view changes then draw those. The shape buttons take the contour
# off and draw the shape by the display mode; the contour button then paints it on that shape. Then the item box: UZ drawn with its automatic range, von Mises chosen keeps that range (the boxes and
# the picture's one band colour say so) until the automatic-range button takes von Mises' range.
#   bash tests/e2e/contour_holds.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
solve_deck c3d8_beam
# bands <bmp>: the number of colours other than white, black and pure red (the mesh lines, the
# axes, the extreme label) that cover at least 500 pixels of the picture.
cat > "$w/bands.py" <<'PY'
import collections, struct, sys
b = open(sys.argv[1], "rb").read()
off, = struct.unpack_from("<I", b, 10)
W, H = struct.unpack_from("<ii", b, 18)
n = struct.unpack_from("<H", b, 28)[0] // 8
stride = (W * n + 3) // 4 * 4
count = collections.Counter()
for y in range(abs(H)):
    row = off + y * stride
    for x in range(W):
        i = row + x * n
        count[(b[i + 2], b[i + 1], b[i])] += 1
plain = {(255, 255, 255), (0, 0, 0), (255, 0, 0)}
print(sum(1 for c, k in count.items() if k >= 500 and c not in plain))
PY
bands() { python3 "$w/bands.py" "$w/$1.bmp"; }
save() { printf 'answer save %s\nmenu Form8 BMP1\n' "$w/$1.bmp"; }
{
  echo "answer open $w/c3d8_beam.frd"
  echo "menu Form1 Dread"
  echo "set Form11 post_koumoku_combo text ミーゼス"
  echo "click Form11 BitBtn16"
  echo "click Form11 b_button"
  save before
  # The image copy window shown and closed gives the picture back as it was, the contour button
  # still pressed.
  echo "dump Form11 b_button bevel"
  echo "menu Form1 gcopy"
  echo "idle"
  echo "menu Form8 Close1"
  echo "idle"
  echo "dump Form11 b_button bevel"
  save copy_closed
  echo "click Form7 Panel13"
  echo "idle"
  echo "dump Form11 b_button bevel"
  save top
  # A drag on the picture away from the legend (it starts at 40, 60), released.
  echo "mouse Form1 down 700 500"
  echo "mouse Form1 move 720 500"
  echo "mouse Form1 move 760 500"
  echo "mouse Form1 up 760 500"
  echo "idle"
  save dragged
  echo "click Form1 BitBtn2"
  echo "idle"
  save zoomed_in
  echo "click Form1 BitBtn1"
  echo "idle"
  save zoomed_out
  echo "menu Form1 sokumen_v"
  echo "idle"
  save side
  echo "click Form11 b_button"
  echo "idle"
  save side_drawn
  echo "click Form7 Panel1"
  echo "idle"
  save turned
  # A face-number page shows its own faces in place of the contour, and a zoom then draws those
  # again, not the contour.
  echo "click Form1 me1"
  echo "idle"
  save face_page
  echo "click Form1 BitBtn2"
  echo "idle"
  save face_zoomed
  echo "dump Form11 b_button bevel"
  echo "dump Form11 b_button bevel_width"
} > "$w/holds.steps"
run_steps holds
check "the steps ran" test "$rc" = 0
# The turned start-up view shows 15 such colours (the 16 bands less one, the free end's face
# adding one the long faces lack, and the blue axis); a view of the long faces shows the 13 or 14
# bands on them, the plain mesh one shaded colour. The side view shows the end face turned to the
# viewer, as the contour button paints it there.
check "the contour is drawn in its bands" test "$(bands before)" -ge 14
mapfile -t looks < <(grep -E '^Form11\.b_button\.bevel=' "$out" | cut -d= -f2)
check "the contour button stays pressed through the image copy window (${looks[*]})" \
  test "${looks[0]:-}" = "${looks[1]:-x}" -a "${looks[0]:-}" != bvRaised
check "and the contour comes back as it was" cmp -s "$w/before.bmp" "$w/copy_closed.bmp"
check "the contour button stays pressed while a view change draws the contour again (${looks[2]:-})" \
  test "${looks[2]:-}" = "${looks[0]:-x}"
check "a face page's picture in its place shows it released (${looks[3]:-})" test "${looks[3]:-}" = bvRaised
for p in top dragged zoomed_in zoomed_out turned; do
  check "after the $p view the picture still shows the bands" test "$(bands $p)" -ge 13
done
check "the side view is the contour the button paints there" cmp -s "$w/side.bmp" "$w/side_drawn.bmp"
for p in face_page face_zoomed; do
  check "the $p picture is not the contour" test "$(bands $p)" -le 6
done
check "the contour button still says a contour is on the picture" has "Form11.b_button.bevel_width=1"
cat > "$w/item.steps" <<STEPS
answer open $w/c3d8_beam.frd
menu Form1 Dread
set Form11 post_koumoku_combo text UZ
click Form11 BitBtn16
click Form11 b_button
dump Form11 Edit2 text
dump Form11 Edit3 text
set Form11 post_koumoku_combo text ミーゼス
dump Form11 Edit2 text
dump Form11 Edit3 text
click Form11 b_button
$(save kept)
click Form11 BitBtn16
dump Form11 Edit2 text
dump Form11 Edit3 text
click Form11 b_button
$(save ranged)
STEPS
run_steps item
check "the item steps ran" test "$rc" = 0
mapfile -t boxes < <(grep -E '^Form11\.Edit[23]\.text=' "$out" | cut -d= -f2)
check "UZ's automatic range has a step" test "${boxes[1]:-0.000000}" != 0.000000
check "choosing von Mises keeps the range in the boxes" test "${boxes[*]:0:2}" = "${boxes[*]:2:2}"
check "and its contour on UZ's range is one band" test "$(bands kept)" -le 1
check "the automatic-range button takes von Mises' range" test "${boxes[*]:0:2}" != "${boxes[*]:4:2}"
check "and the contour then shows several bands" test "$(bands ranged)" -ge 4
# A turn paints the held contour as the contour button paints it at the new angles, the end face
# turned into view among the others. The shape buttons draw the shape without the contour; the
# contour button paints it on the deformed shape, and on the undeformed one the first contour again.
angles() { printf 'set Form7 Edit1 text %s\nset Form7 Edit2 text %s\nset Form7 Edit3 text %s\nclick Form7 Panel16\nidle\n' "$@"; }
{
  echo "answer open $w/c3d8_beam.frd"
  echo "menu Form1 Dread"
  echo "set Form11 post_koumoku_combo text ミーゼス"
  echo "click Form11 BitBtn16"
  angles 10 20 30
  echo "click Form11 b_button"
  echo "idle"
  angles 60 -40 10
  save turned_held
  echo "click Form11 b_button"
  echo "idle"
  save plain_shape
  echo "set Form11 heni_e text 2"
  echo "click Form11 Panel1"
  echo "idle"
  echo "dump Form11 b_button bevel"
  save deformed
  echo "click Form11 b_button"
  echo "idle"
  save deformed_drawn
  echo "click Form11 Panel2"
  echo "idle"
  echo "dump Form11 b_button bevel"
  save undeformed
  echo "click Form11 b_button"
  echo "idle"
  save undeformed_drawn
} > "$w/shape.steps"
run_steps shape
check "the shape steps ran" test "$rc" = 0
check "the turned contour is the one the button paints at the new angles" cmp -s "$w/turned_held.bmp" "$w/plain_shape.bmp"
for p in deformed undeformed; do
  check "the $p shape is drawn without the contour" test "$(bands $p)" -le 6
done
check "the contour on the deformed shape shows the bands" test "$(bands deformed_drawn)" -ge 13
check "and it is not the undeformed contour" test "$(cmp -s "$w/plain_shape.bmp" "$w/deformed_drawn.bmp"; echo $?)" = 1
check "the contour on the undeformed shape again is the first one" cmp -s "$w/plain_shape.bmp" "$w/undeformed_drawn.bmp"
# The step and the shell surface hold too: the contour of step 1 of a two-step job, and the one of
# the plate's bottom surface, come back pixel for pixel after the view turns away and back, and
# differ from the contour of step 2 and of the top surface on the same view.
solve_deck two_step
solve_deck shell_plate
turn_and_back() {
  printf 'set Form7 Edit1 text 40\nclick Form7 Panel16\nidle\nset Form7 Edit1 text 10\nclick Form7 Panel16\nidle\n'
}
contour_of() {  # contour_of <file> <step or surface line>
  printf 'answer open %s\nmenu Form1 Dread\n' "$1"
  printf 'set Form7 Edit1 text 10\nset Form7 Edit2 text 20\nset Form7 Edit3 text 30\nclick Form7 Panel16\n'
  printf '%s\n' "$2"
}
{
  contour_of "$w/two_step.frd" $'set Form11 Iter text 1\nclick Form11 Panel5\nset Form11 post_koumoku_combo text UZ'
  printf 'click Form11 BitBtn16\nclick Form11 b_button\n'
  save step1
  turn_and_back
  save step1_back
  printf 'set Form11 Iter text 2\nclick Form11 Panel5\nset Form11 post_koumoku_combo text UZ\nclick Form11 b_button\n'
  save step2
  # The surface picked as a user picks it: its place in the list, then its text, which fires the change.
  contour_of "$w/shell_plate.frd" $'set Form11 ura_omo_combo item_index 1\nset Form11 ura_omo_combo text 裏\nset Form11 post_koumoku_combo text ミーゼス'
  printf 'click Form11 BitBtn16\nclick Form11 b_button\n'
  save bottom
  turn_and_back
  save bottom_back
  printf 'set Form11 ura_omo_combo item_index 0\nset Form11 ura_omo_combo text 表\nclick Form11 b_button\n'
  save top_surface
} > "$w/kept.steps"
run_steps kept
check "the step and surface steps ran" test "$rc" = 0
check "step 1's contour is back after the view turned" cmp -s "$w/step1.bmp" "$w/step1_back.bmp"
check "and it is not step 2's" test "$(cmp -s "$w/step1.bmp" "$w/step2.bmp"; echo $?)" = 1
check "the bottom surface's contour is back after the view turned" cmp -s "$w/bottom.bmp" "$w/bottom_back.bmp"
check "and it is not the top surface's" test "$(cmp -s "$w/bottom.bmp" "$w/top_surface.bmp"; echo $?)" = 1
finish
