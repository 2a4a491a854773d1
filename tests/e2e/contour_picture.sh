#!/usr/bin/env bash
# The band contour of a solved cantilever through the windows: ccx solves the C3D8 beam, the
# result menu loads its .frd, von Mises is chosen with three colours from 0, the view window turns
# the beam straight on at scale 100 about its centre, the contour button draws, and the image copy
# window's BMP save writes the picture. Faces whose corners (on both planes z = 0 and z = 1, so
# whichever is in front) all lie inside one band must show, at their projected centres, the colour
# of the band's upper level. Values, bands and colours are computed here from the file.
#   bash tests/e2e/contour_picture.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
solve_deck c3d8_beam
# The file's nodal von Mises values (last stress block, fixed columns), read independently.
cat > "$w/mises.py" <<'PY'
import math, sys
def mises(path):
    out, block, inside = {}, None, False
    for line in open(path):
        if line.startswith(" -4"):
            inside = line.split()[1] == "STRESS"
            if inside: block = {}
        elif line.startswith(" -3"):
            if inside: out = block
            inside = False
        elif inside and line.startswith(" -1"):
            n = int(line[3:13])
            sxx, syy, szz, sxy, syz, szx = (float(line[13 + 12 * k:25 + 12 * k]) for k in range(6))
            block[n] = math.sqrt(0.5 * ((sxx - syy) ** 2 + (syy - szz) ** 2 + (szz - sxx) ** 2)
                                 + 3 * (sxy ** 2 + syz ** 2 + szx ** 2))
    return out
if __name__ == "__main__":
    print("%.3f" % (max(mises(sys.argv[1]).values()) / 2.5))
PY
step=$(python3 "$w/mises.py" "$w/c3d8_beam.frd")
cat > "$w/contour.steps" <<STEPS
answer open $w/c3d8_beam.frd
menu Form1 Dread
set Form11 Node_Elem text 節点
set Form11 post_koumoku_combo text ミーゼス
click Form11 BitBtn16
set Form11 Edit1 text 3
set Form11 Edit2 text 0
set Form11 Edit3 text $step
set Form11 CheckBox1 checked true
set Form7 Edit1 text 0
set Form7 Edit2 text 0
set Form7 Edit3 text 0
set Form7 Edit4 text 2
set Form7 Edit5 text 0.5
set Form7 Edit6 text 100
click Form7 Panel16
click Form11 b_button
dump Form1 StatusBar1 items[0]
answer save $w/contour.bmp
menu Form8 BMP1
STEPS
run_steps contour
if ! grep -qx "Form1.StatusBar1.items\[0\]= ミーゼス　分布図描画" "$out"; then
  check "the contour is drawn" false
  finish
fi
check "the steps ran" test "$rc" = 0
check "the picture is saved" test -s "$w/contour.bmp"
# The colour rule of the scale from lo to hi: blue to cyan to yellow to red over thirds.
cat > "$w/faces.py" <<'PY'
import math, struct, sys
sys.path.insert(0, sys.argv[1])
from mises import mises
values = mises(sys.argv[2])
step = float(sys.argv[3])
b = open(sys.argv[4], "rb").read()
off, = struct.unpack_from("<I", b, 10)
W, H = struct.unpack_from("<ii", b, 18)
bpp, = struct.unpack_from("<H", b, 28)
stride = (W * (bpp // 8) + 3) // 4 * 4
def pixel(x, y):
    at = off + (abs(H) - 1 - y if H > 0 else y) * stride + x * (bpp // 8)
    return (b[at + 2], b[at + 1], b[at])
def colour(v, lo, hi):
    third = (hi - lo) / 3
    t1, t2 = lo + third, lo + 2 * third
    part = lambda d: min(max(d * 255 / third, 0.0), 255.0)
    N = lambda x: int(round(x))
    if v > t2: return (255, N(255 - part(v - t2)), 0)
    if v > t1: return (N(part(v - t1)), 255, N(255 - part(v - t1)))
    return (0, N(part(v - lo)), 255)
m0, hi = 0.0, 3 * step
# The beam's centre (2, 0.5) is drawn at the view centre, x to the left, y upwards, 100 pixels a
# unit. The centre is found in the picture: the beam is the only block of scale colours 400
# pixels wide (the legend's boxes are narrower; the red frame of the extreme-value label, as wide
# as its text, makes single rows only), so the tallest run of such rows is the beam.
def on_scale(c):
    r, g, b = c
    return (r == 0 and b == 255) or (g == 255 and not (r == 255 and b == 255)) or (r == 255 and b == 0)
wide = [y for y in range(abs(H)) if sum(on_scale(pixel(x, y)) for x in range(W)) >= 300]
runs = []
for y in wide:
    if runs and y == runs[-1][-1] + 1: runs[-1].append(y)
    else: runs.append([y])
rows = max(runs, key=len) if runs else []
cols = [x for x in range(W) if sum(on_scale(pixel(x, y)) for y in rows) >= 50]
if not rows or not cols: sys.exit("no beam in the picture")
print("beam drawn over x", cols[0], cols[-1], "y", rows[0], rows[-1])
if abs(cols[-1] - cols[0] + 1 - 400) > 3 or abs(rows[-1] - rows[0] + 1 - 100) > 3:
    sys.exit("the beam is not 400 x 100 pixels")
cx, cy = (cols[0] + cols[-1] + 1) / 2, (rows[0] + rows[-1] + 1) / 2
node = lambda i, y, z: 1 + i + 5 * y + 10 * z
checked = bad = 0
for i in range(4):
    w = [values[node(i + dx, y, z)] for z in (0, 1) for dx in (0, 1) for y in (0, 1)]
    k = math.ceil((max(w) - m0) / step)
    L = m0 + k * step
    margin = 1e-3 * step
    if not (min(w) > L - step + margin and max(w) < L - margin): continue
    px, py = round(cx + (2 - (i + 0.5)) * 100), round(cy + (0.5 - 0.5) * 100)
    want, got = colour(L, m0, hi), pixel(px, py)
    print("face", i, "band up to", L, "at", px, py, "want", want, "got", got)
    checked += 1
    if want != got: bad += 1
print("checked", checked, "wrong", bad)
sys.exit(0 if checked and not bad else 1)
PY
check "faces inside one band show their band's colour" python3 "$w/faces.py" "$w" "$w/c3d8_beam.frd" "$step" "$w/contour.bmp"
finish
