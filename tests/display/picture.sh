#!/usr/bin/env bash
# The main window shows the program's picture: a script draws a hexahedron seen straight on (the
# run's end fits the view to it and paints its face in the attribute's colour), the image copy
# window's menu saves the picture as a BMP, and a screenshot of the shown main window has, where
# the face must be, the face's colour (as the saved picture has it), and outside the model the
# white of the picture:
#   bash tests/display/picture.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A unit cube drawn at scale 200, its face z = 1 turned to the viewer (angle 0, 180, 0); the run's
# end fits the view to the cube, so the face, a square, fills more than half the picture's height.
write_cube "$w/cube.kzt" "draw,angle,0,180,0" "draw,scale,200"
# A windowed start runs the script from the script window's first slot; the main window is then
# raised above the script window and its picture saved and shot.
start_driver picture
run_script "$w/cube.kzt" idle "answer save $w/picture.bmp" "menu Form8 BMP1" "dump Form1 StatusBar1 items[0]"
wait_output "^Form1.StatusBar1.items" || echo "the driver did not answer"
# Pixels of both pictures, read here: the BMP (bottom-up rows of blue, green, red) and the PPM.
cat > "$w/pixels.py" <<'PY'
import sys
from pictures import bmp_colours as bmp, ppm_colours as ppm
WHITE, BLACK = 0xFFFFFF, 0
bw, bh, picture = bmp(sys.argv[1])
sw, sh, shot = ppm(sys.argv[2]) if len(sys.argv) > 2 else (0, 0, [])
# The face: the largest connected region of the saved picture in its most frequent colour other
# than the white of the picture and the black of outlines (the attribute colour, which the X
# axis's arrow shares); its bounding box, "box W H".
counts = {}
for c in picture:
    if c != WHITE and c != BLACK: counts[c] = counts.get(c, 0) + 1
colour = max(counts, key=counts.get) if counts else None
face, seen = set(), set()
for start, c in enumerate(picture):
    if c != colour or start in seen: continue
    region, todo = set(), [start]
    seen.add(start)
    while todo:
        i = todo.pop()
        region.add(i)
        x = i % bw
        for j in (i - bw, i + bw, i - 1 if x > 0 else -1, i + 1 if x + 1 < bw else -1):
            if 0 <= j < bw * bh and j not in seen and picture[j] == colour:
                seen.add(j)
                todo.append(j)
    if len(region) > len(face): face = region
rgb = "(%d, %d, %d)" % (colour >> 16, colour >> 8 & 255, colour & 255) if face else "None"
print("face colour", rgb, "pixels", len(face))
if not face: sys.exit(0)
xs, ys = [i % bw for i in face], [i // bw for i in face]
print("box", max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
print("height", bh)
if len(sys.argv) < 3: sys.exit(0)
at = lambda x, y: shot[y * sw + x] if 0 <= x < sw and 0 <= y < sh else None
# The picture's top left in the screenshot: the client area's, below the menu bar; found as the
# row offset at which the screenshot's face colour best lines up with the face (about its box).
x0, x1, y0, y1 = max(min(xs) - 5, 0), min(max(xs) + 6, bw, sw), max(min(ys) - 5, 0), min(max(ys) + 6, bh)
def score(dy):
    total = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            if at(x, y + dy) == colour: total += 1 if y * bw + x in face else -1
    return total
dy = max(range(0, 80), key=score)
print("offset", dy)
# Shown: the face's pixels in its colour in the screenshot. Misplaced: a patch of that colour (9 x 9
# pixels about it) where the picture is white: a face drawn where the picture has none. The
# controls' frames and the gaps between the controls of a coloured panel are narrower.
def patch(x, y):
    return all(at(x + i, y + j) == colour for j in range(-4, 5) for i in range(-4, 5))
shown = misplaced = 0
for y in range(bh):
    for x in range(min(bw, sw)):
        i = y * bw + x
        if i in face:
            shown += at(x, y + dy) == colour
        elif picture[i] == WHITE and at(x, y + dy) == colour and patch(x, y + dy):
            misplaced += 1
print("shown", shown)
print("misplaced", misplaced)
PY
# The main window is raised above the script window and shot until its picture shows a fifth of
# the face (under load it paints late).
face=$(python3 "$w/pixels.py" "$w/picture.bmp" 2>/dev/null | sed -n 's/^face colour (\(.*\)) pixels \([0-9]*\)$/\1 \2/p')
face_rgb=$(echo "${face% *}" | tr -d ' ')
face_n=${face##* }
face_shown() {
  local n
  n=$(convert "$1" -format %c histogram:info:- 2>/dev/null | grep -F "(${face_rgb})" | head -1 | sed 's/:.*//' | tr -d ' ')
  test -n "$face_rgb" -a "${n:-0}" -ge $((${face_n:-0} / 5))
}
shot_until "$w/shot.ppm" Form1 face_shown
stop_driver
check "the driver ran the steps" test "$rc" = 0
check "the picture was saved" test -s "$w/picture.bmp"
check "the screenshot was taken" test -s "$w/shot.ppm"
python3 "$w/pixels.py" "$w/picture.bmp" "$w/shot.ppm" > "$w/pixels.out" 2>&1
value() { sed -n "s/^$1 //p" "$w/pixels.out"; }
face_pixels=$(sed -n 's/^face colour .* pixels //p' "$w/pixels.out")
# The face seen straight on is a square, filled in its colour; fitted, it is more than half the
# picture high (the script's scale 200 would make it 200 pixels).
read -r box_w box_h <<< "$(value box)"
check "the saved picture has the face, a filled square (its outline aside)" \
  test -n "${box_h:-}" -a "$((${box_w:-0} - ${box_h:-0}))" -ge -2 -a "$((${box_w:-0} - ${box_h:-0}))" -le 2 \
  -a "$((${face_pixels:-0} * 100))" -ge "$((${box_w:-0} * ${box_h:-0} * 97))"
check "fitted to the picture: more than half its height" test "$((${box_h:-0} * 2))" -gt "$(value height)"
check "the screenshot shows the picture below the menu bar" test "$(value offset)" = 25
# The controls stand around the picture: the face shows whole (its outline aside).
shown=$(value shown)
check "the face shows in its colour where it is in the picture" test "$((${shown:-0} * 100))" -ge $((${face_pixels:-0} * 95))
check "and nowhere else" test "$(value misplaced)" = 0
[ $fail = 0 ] || cat "$w/pixels.out"
finish
