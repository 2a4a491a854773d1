#!/usr/bin/env bash
# The main window shows the program's picture: a script draws a hexahedron seen straight on, the
# image copy window's menu saves the picture as a BMP, and a screenshot of the shown main window
# has, where the face must be, the face's colour (as the saved picture has it), and outside the
# model the white of the picture:
#   bash tests/display/picture.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A unit cube at scale 200, its face z = 1 turned to the viewer (angle 0, 180, 0): the face covers
# 200 x 200 pixels about the view centre.
printf '%s\r\n' "node,1,0,0,0" "node,2,1,0,0" "node,3,1,1,0" "node,4,0,1,0" \
  "node,5,0,0,1" "node,6,1,0,1" "node,7,1,1,1" "node,8,0,1,1" \
  "elem,1,2,3,4,5,6,7,8" "elemsel,all" "draw,angle,0,180,0" "draw,scale,200" "draw,3" "end" > "$w/cube.kzt"
# A windowed start runs the script from the script window's first slot; the main window is then
# raised above the script window and its picture saved and shot.
start_driver picture
for line in "show Form2" "answer open $w/cube.kzt" "menu Form2 macro1" "menu Form2 macrok1" "menu Form2 Trace_draw" \
  "idle" "answer save $w/picture.bmp" "menu Form8 BMP1" "dump Form1 StatusBar1 items[0]"; do
  step "$line"
done
wait_output "^Form1.StatusBar1.items" || echo "the driver did not answer"
# Pixels of both pictures, read here: the BMP (bottom-up rows of blue, green, red) and the PPM.
cat > "$w/pixels.py" <<'PY'
import struct, sys
def bmp(path):
    b = open(path, "rb").read()
    off, = struct.unpack_from("<I", b, 10)
    w, h = struct.unpack_from("<ii", b, 18)
    bpp, = struct.unpack_from("<H", b, 28)
    stride = (w * (bpp // 8) + 3) // 4 * 4
    def px(x, y):
        row = (h - 1 - y) if h > 0 else y
        at = off + row * stride + x * (bpp // 8)
        return (b[at + 2], b[at + 1], b[at])
    return abs(w), abs(h), px
def ppm(path):
    b = open(path, "rb").read()
    fields, at = [], 0
    while len(fields) < 4:
        while b[at:at + 1].isspace(): at += 1
        start = at
        while not b[at:at + 1].isspace(): at += 1
        fields.append(b[start:at])
    w, h = int(fields[1]), int(fields[2])
    data = b[at + 1:]
    return w, h, lambda x, y: tuple(data[(y * w + x) * 3:(y * w + x) * 3 + 3])
bw, bh, picture = bmp(sys.argv[1])
sw, sh, shot = ppm(sys.argv[2]) if len(sys.argv) > 2 else (0, 0, None)
# The face: the pixels of the saved picture in the most frequent shade of the solid colour
# (255, 255, 50) times a brightness.
counts = {}
for y in range(bh):
    for x in range(bw):
        r, g, b = picture(x, y)
        if r == g and r > 0 and abs(b - round(50 * r / 255)) <= 1:
            counts[(r, g, b)] = counts.get((r, g, b), 0) + 1
face = max(counts, key=counts.get) if counts else None
print("face colour", face, "pixels", counts.get(face, 0))
if face is None or len(sys.argv) < 3: sys.exit(0)
# The picture's top left in the screenshot: the client area's, below the menu bar; found as the
# row offset at which the screenshot's face colour best lines up with the face (about its box).
xs = [x for y in range(bh) for x in range(bw) if picture(x, y) == face]
ys = [y for y in range(bh) for x in range(bw) if picture(x, y) == face]
x0, x1, y0, y1 = max(min(xs) - 5, 0), min(max(xs) + 6, bw, sw), max(min(ys) - 5, 0), min(max(ys) + 6, bh)
def score(dy):
    total = 0
    for y in range(y0, y1):
        if y + dy >= sh: continue
        for x in range(x0, x1):
            if shot(x, y + dy) == face: total += 1 if picture(x, y) == face else -1
    return total
dy = max(range(0, 80), key=score)
print("offset", dy)
shown = misplaced = 0
for y in range(bh):
    for x in range(min(bw, sw)):
        if y + dy >= sh: continue
        on_face = picture(x, y) == face
        seen = shot(x, y + dy) == face
        shown += on_face and seen
        misplaced += seen and not on_face
print("shown", shown)
print("misplaced", misplaced)
PY
# The main window is raised above the script window and shot until its picture shows a fifth of
# the face (under load it paints late).
face=$(python3 "$w/pixels.py" "$w/picture.bmp" 2>/dev/null | sed -n 's/^face colour (\(.*\)) pixels \([0-9]*\)$/\1 \2/p')
face_rgb=$(echo "${face% *}" | tr -d ' ')
face_shown() {
  local n
  n=$(convert "$1" -format %c histogram:info:- 2>/dev/null | grep -F "(${face_rgb})" | head -1 | sed 's/:.*//' | tr -d ' ')
  test -n "$face_rgb" -a "${n:-0}" -ge $((${face##* } / 5))
}
shot_until "$w/shot.ppm" Form1 face_shown
stop_driver
check "the driver ran the steps" test "$rc" = 0
check "the picture was saved" test -s "$w/picture.bmp"
check "the screenshot was taken" test -s "$w/shot.ppm"
python3 "$w/pixels.py" "$w/picture.bmp" "$w/shot.ppm" > "$w/pixels.out" 2>&1
value() { sed -n "s/^$1 //p" "$w/pixels.out"; }
face_pixels=$(sed -n 's/^face colour .* pixels //p' "$w/pixels.out")
check "the saved picture has the face (200 x 200 pixels, its outline aside)" test "${face_pixels:-0}" -ge 38000
check "the screenshot shows the picture below the menu bar" test "$(value offset)" = 25
# The controls stand around the picture: the face shows whole (its outline aside).
shown=$(value shown)
check "the face shows in its colour where it is in the picture" test "$((${shown:-0} * 100))" -ge $((${face_pixels:-0} * 95))
check "and nowhere else" test "$(value misplaced)" = 0
[ $fail = 0 ] || cat "$w/pixels.out"
finish
