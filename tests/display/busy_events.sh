#!/usr/bin/env bash
# While a long operation runs, real input reaches only the stop button, and the same events
# queued by the driver's post steps leave the same windows:
# - a script run: a click on the view control window (locked by the run) turns nothing, the
#   window manager's close button of the main window (its Close item greyed) neither asks nor
#   closes, and the stop button ends the run;
# - a band contour plot of a result (a slab of bricks, big enough that the stop lands while the
#   faces are painted): the same events; the stop ends the plot before its last face, the status
#   text stays, the progress bar and stop button go and the window is free; outside the model the
#   stopped pictures of both ways agree;
# - the same plot again with the close button only: the close is refused and the plot runs to its
#   end (the stop left no stop request behind); both ways' pictures are byte for byte the same.
#   bash tests/display/busy_events.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
# A loop that only the stop button ends within the test's time.
printf '%s\r\n' "loop1,i=1,i=2000000000" "temp,a,i" "loopend1" "end" > "$w/long.kzt"
# A slab 45 x 30 x 1 of nx x ny x 1 bricks with its nodal stresses in CalculiX's result format,
# and its input deck: sxx grows along x, so that von Mises (|sxx|) bands run across the slab. The
# bricks are many enough that the plot lasts seconds in an optimised build when every look at the
# messages between its faces copies the windows to the screen (the driver's "pumps whole"; the
# program paces them and paints the slab in milliseconds): real events made once the stop button
# shows land while the faces are painted.
python3 - 120 80 "$w/slab.frd" <<'PY'
import sys
nx, ny, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
idx = lambda i, j, k: 1 + i + (nx + 1) * (j + (ny + 1) * k)
nodes = [(idx(i, j, k), 45.0 * i / nx, 30.0 * j / ny, k) for k in range(2) for j in range(ny + 1) for i in range(nx + 1)]
out = ["    1C", "    1Uslab"] + ["    1U%-14s" % k for k in ("USER", "DATE", "TIME", "HOST", "PGM", "VERSION", "DIR", "DBN")]
out.append("    2C%30d%38d" % (len(nodes), 1))
out += [" -1%10d%12.5E%12.5E%12.5E" % n for n in nodes]
out += [" -3", "    3C%30d%38d" % (nx * ny, 1)]
for j in range(ny):
    for i in range(nx):
        c = [idx(i, j, 0), idx(i + 1, j, 0), idx(i + 1, j + 1, 0), idx(i, j + 1, 0),
             idx(i, j, 1), idx(i + 1, j, 1), idx(i + 1, j + 1, 1), idx(i, j + 1, 1)]
        out += [" -1%10d%5d%5d%5d" % (1 + i + nx * j, 1, 0, 1), " -2" + "".join("%10d" % n for n in c)]
step = lambda k: ["    1PSTEP%25d           1           1" % k,
                  "  100CL  101 1.000000000%12d                     0    1           1" % len(nodes)]
out += [" -3"] + step(1) + [" -4  DISP        4    1", " -5  D1          1    2    1    0",
        " -5  D2          1    2    2    0", " -5  D3          1    2    3    0", " -5  ALL         1    2    0    0    1ALL"]
out += [" -1%10d%12.5E%12.5E%12.5E" % (n, 0, 0, 0) for n, x, y, z in nodes]
out += [" -3"] + step(2) + [" -4  STRESS      6    1"]
out += [" -5  %-4s        1    4    %d    %d" % c for c in
        (("SXX", 1, 1), ("SYY", 2, 2), ("SZZ", 3, 3), ("SXY", 1, 2), ("SYZ", 2, 3), ("SZX", 3, 1))]
out += [" -1%10d%12.5E%12.5E%12.5E%12.5E%12.5E%12.5E" % (n, 100.0 * x, 0, 0, 0, 0, 0) for n, x, y, z in nodes]
out += [" -3", " 9999"]
open(path, "w").write("\n".join(out) + "\n")
# The input deck the result belongs to, read with it.
inp = ["*NODE, NSET=NALL"] + ["%d, %g, %g, %g" % n for n in nodes] + ["*ELEMENT, TYPE=C3D8, ELSET=EALL"]
inp += [line[3:].split()[0] + ", " + ", ".join(line2[3:].split()) for line, line2 in zip(out, out[1:])
        if line.startswith(" -1") and line2.startswith(" -2")]
open(path[:-4] + ".inp", "w").write("\n".join(inp) + "\n")
PY
# pixels.py <folder>: for each way, the number of pixels of the stopped and of the whole plot's
# picture (every second row and column) that are neither white nor grey, "<way> <stopped> <whole>";
# then the number of pixels outside the model (its box in the real way's whole picture) in
# which the two ways' stopped pictures differ other than by one having painted more of the plot.
cat > "$w/pixels.py" <<'PY'
import struct, sys
def load(path):  # rows of (blue, green, red) byte strings, top row first
    b = open(path, "rb").read()
    off, = struct.unpack_from("<I", b, 10)
    W, H = struct.unpack_from("<ii", b, 18)
    bpp = struct.unpack_from("<H", b, 28)[0] // 8
    stride = (W * bpp + 3) // 4 * 4
    at = lambda y: off + (abs(H) - 1 - y if H > 0 else y) * stride
    rows = [b[at(y):at(y) + W * bpp] for y in range(abs(H))]
    return [(r[0::bpp], r[1::bpp], r[2::bpp]) for r in rows]
def coloured(row, step=1):  # the columns of a row that are neither white nor grey
    return [x * step for x, (b, g, r) in enumerate(zip(row[0][::step], row[1][::step], row[2][::step])) if not b == g == r]
pics = {n: load("%s/%s.bmp" % (sys.argv[1], n)) for n in
        ("real.stopped", "real.whole", "driver.stopped", "driver.whole")}
for way in ("real", "driver"):
    print(way, *(sum(len(coloured(r, 2)) for r in pics[way + k][::2]) for k in (".stopped", ".whole")))
# The model: the rows with many scale colours (the legend's boxes are narrower), and the columns
# coloured in most of them.
full = [coloured(r) for r in pics["real.whole"]]
rows = [y for y, c in enumerate(full) if len(c) >= 100]
count = {}
for y in rows:
    for x in full[y]: count[x] = count.get(x, 0) + 1
cols = sorted(x for x, n in count.items() if n >= 50)
if not rows or not cols:
    print("outside no model")
    sys.exit(0)
y0, y1, x0, x1 = rows[0] - 2, rows[-1] + 2, cols[0] - 2, cols[-1] + 2
# Outside the box a pixel may still differ where the way whose stop came later had painted more
# of the slab's slanted corners: there that way's pixel is a colour of its whole plot's.
px = lambda pic, y, x: (pic[y][0][x], pic[y][1][x], pic[y][2][x])
painted = {n: sum(len(coloured(r)) for r in pics[n + ".stopped"]) for n in ("real", "driver")}
later = max(painted, key=painted.get)
differ = 0
for y, (a, b) in enumerate(zip(pics["real.stopped"], pics["driver.stopped"])):
    if a == b: continue
    for x in range(len(a[0])):
        if (y0 <= y <= y1 and x0 <= x <= x1) or px(pics["real.stopped"], y, x) == px(pics["driver.stopped"], y, x):
            continue
        p = px(pics[later + ".stopped"], y, x)
        if p == px(pics[later + ".whole"], y, x) and not p[0] == p[1] == p[2]: continue
        differ += 1
print("outside", differ)
PY

# 2 and 3 (below): the plot's state, and its picture.
plot_state() {
  for line in "idle" "dump Form7 Edit1 text" "dump Form1 StatusBar1 items[0]" "dump Form1 ProgressBar1 visible" \
    "dump Form1 File1 visible" "dump Form1 settei visible" "dump Form11 b_button enabled"; do
    step "$line"
  done
}
# marked: waits until the driver has answered the steps sent so far.
marked() { ask idle; }
# save_picture <name>: the picture saved by the image copy window as w/<name>.bmp (through one
# file name for both ways, so that the status text that names it is the same).
save_picture() {
  step "answer save $w/picture.bmp"
  step "menu Form8 BMP1"
  marked
  mv "$w/picture.bmp" "$w/$1.bmp" || check "$1: the picture was saved" false
}
for way in real driver; do
  busy_start $way
  step "pumps whole"
  # 1. A script run.
  for line in "show Form2" "answer open $w/long.kzt" "menu Form2 macro1" "menu Form2 macrok1" "show Form7" "idle" \
    "dump Form7 Edit1 text"; do
    step "$line"
  done
  busy_events $way "menu Form2 Trace_draw" "click Form7 Panel09" close stop
  # A run the stop did not end would go on for hours: busy_ended ends the driver and says so.
  busy_ended $way
  for line in "idle" "dump Form7 Edit1 text" "dump Form1 Button1 visible" "dump Form7" "dump Form1"; do
    step "$line"
  done
  marked
  cp "$out" "$w/$way.dump"
  ran=$(wc -l < "$out")
  # 2. A band plot stopped; 3. the plot again, drawn whole with a refused close.
  for line in "hide Form2" "answer open $w/slab.frd" "menu Form1 Dread" "set Form11 Node_Elem text 節点" \
    "set Form11 post_koumoku_combo text ミーゼス" "click Form11 BitBtn16" "set Form11 Edit1 text 3" \
    "set Form11 Edit2 text 0" "set Form11 Edit3 text 1000" "set Form11 CheckBox1 checked true" \
    "set Form7 Edit1 text 0" "set Form7 Edit2 text 0" "set Form7 Edit3 text 0" "set Form7 Edit4 text 15" \
    "set Form7 Edit5 text 10" "set Form7 Edit6 text 20" "click Form7 Panel16" "idle"; do
    step "$line"
  done
  plot_state
  marked || check "$way: the result was read" false
  busy_events $way "click Form11 b_button" "click Form7 Panel09" close stop
  busy_ended $way.stop
  plot_state
  save_picture $way.stopped
  busy_events $way "click Form11 b_button" "click Form7 Panel09" close
  busy_ended $way.whole
  plot_state
  save_picture $way.whole
  step "dump Form1"
  stop_driver
  tail -n +$((ran + 1)) "$out" > "$w/$way.plots"
  # A stopped run ends the program with its own code, not a step's failure (2) or a crash (4).
  check "$way: the driver ran every step (rc $rc)" test "$rc" != 2 -a "$rc" != 4
done
state() { grep -E '^Form[0-9]+\.' "$w/$1.dump"; }
for way in real driver; do
  check "$way: the locked view window turned nothing during the run" \
    test "$(grep '^Form7.Edit1.text=' "$w/$way.dump" | sort -u | wc -l)" = 1
  check "$way: the run was stopped and the window is free again" \
    test "$(grep '^Form1.Teisi.visible=' "$w/$way.dump" | head -1)" = "Form1.Teisi.visible=false"
  check "$way: the main window stayed, not finishing" bash -c "! grep -q '^Form1.caption=Finish Tolvanrix' '$w/$way.dump'"
done
check "real events and the driver's queued events leave the same windows after the run" diff <(state real) <(state driver)
# plot_lines <file> <n>: the n-th block of plot_state's lines in a driver's output.
plot_lines() {
  grep -E '^Form(7\.Edit1\.text|1\.(StatusBar1\.items\[0\]|ProgressBar1\.visible|File1\.visible|settei\.visible)|11\.b_button\.enabled)=' "$1" |
    sed -n "$((($2 - 1) * 6 + 1)),$(($2 * 6))p"
}
for way in real driver; do
  before=$(plot_lines "$w/$way.plots" 1)
  stopped=$(plot_lines "$w/$way.plots" 2)
  whole=$(plot_lines "$w/$way.plots" 3)
  check "$way: the stop left the windows as before the plot (status text kept, progress bar and stop button gone, window free)" \
    test "$stopped" = "$before"
  check "$way: the stop came before the last face (the status text is not the finished plot's)" \
    bash -c "! grep -q '分布図描画' <<< '$stopped'"
  check "$way: the plot after the stop ran to its end despite the close" grep -q '^Form1.StatusBar1.items\[0\]= ミーゼス　分布図描画$' <<< "$whole"
  check "$way: after the whole plot the window is free and the view window untouched" \
    test "$(grep -v StatusBar1 <<< "$whole")" = "$(grep -v StatusBar1 <<< "$before")"
  check "$way: the main window stayed" bash -c "! grep -qE '^Form1\.(caption=Finish Tolvanrix|visible=false)' '$w/$way.plots'"
done
python3 "$w/pixels.py" "$w" > "$w/pixels.txt"
for way in real driver; do
  read -r _ part whole <<< "$(grep "^$way " "$w/pixels.txt")"
  check "$way: the stopped picture is only partly painted ($part of $whole coloured samples)" test "${part:-0}" -lt "${whole:-0}"
done
check "both ways' whole plots are the same picture" cmp "$w/real.whole.bmp" "$w/driver.whole.bmp"
check "outside the model both ways' stopped pictures agree" grep -qx "outside 0" "$w/pixels.txt"
check "real events and the driver's queued events leave the same windows after the plots" \
  diff <(grep -E '^Form[0-9]+\.' "$w/real.plots" | grep -v '^Form1.ProgressBar1.position=') \
  <(grep -E '^Form[0-9]+\.' "$w/driver.plots" | grep -v '^Form1.ProgressBar1.position=')
finish
