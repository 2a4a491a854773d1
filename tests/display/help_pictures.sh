#!/usr/bin/env bash
# The help window's stored pictures on the screen. A run without windows clicks every entry of the
# lists whose topics show pictures and records which pictures each shows: every stored picture
# must be shown by some topic. Then, in real windows, a screenshot per tab and one per topic that
# first shows a picture: inside the part of each shown picture that the picture panel and the
# window let through, the screen's pixels are the picture file's own pixels at the same offsets
# (drawn at natural size from the box's top left, clipped, never stretched). The screenshots are
# kept as help-pictures-*.png:
#   bash tests/display/help_pictures.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
w=$root/w
pictures=$src/data/help/pictures
lists="1 2 3 5 6"

# One run without windows: the number of entries of each list, then every entry clicked and the
# pictures that are visible after each click.
unset DISPLAY
start_driver explore
export DISPLAY=$display
asked=()
for k in $lists; do asked+=("click HELP BP_$k" "dump HELP ListBox$k items"); done
ask "${asked[@]}"
counts=$answer
check "the lists could be read" test -n "$counts"
names=$(ls "$pictures" | grep -E '\.(gif|jpg|png)$' | sed 's/\.[a-z]*$//')
{
  echo "show HELP"
  for k in $lists; do
    n=$(grep -cE "^HELP\.ListBox$k\.items\[[0-9]+\]=" <<< "$counts")
    echo "click HELP BP_$k"
    for i in $(seq 0 $((n - 1))); do
      echo "set HELP ListBox$k item_index $i"
      echo "click HELP ListBox$k"
      echo "# topic $k $i"
      echo "dump HELP Panel1 visible"
      for p in $names; do echo "dump HELP $p visible"; done
    done
  done
} > "$w/explore.steps"
cat "$w/explore.steps" >&7
stop_driver
check "every entry could be clicked" test "$rc" = 0

# The topics to photograph: for each picture, the first topic that shows it (the dump after the
# click; the driver echoes no comments, so the dumps are counted in the steps' order).
python3 - "$w/explore.steps" "$w/explore.out" "$pictures" > "$w/topics.txt" <<'PY'
import os, sys
steps = [l.split()[2:4] for l in open(sys.argv[1], encoding="utf-8") if l.startswith("# topic")]
names = sorted(os.path.splitext(f)[0] for f in os.listdir(sys.argv[3]) if f.endswith((".gif", ".jpg", ".png")))
dumps, cur = [], None
for line in open(sys.argv[2], encoding="utf-8", errors="replace"):
    if line.startswith("HELP.Panel1.visible="):
        cur = set(); dumps.append(cur)
    if cur is not None and line.endswith(".visible=true\n"):
        cur.add(line.split(".")[1])
assert len(dumps) == len(steps), (len(dumps), len(steps))
first = {}
for (k, i), shown in zip(steps, dumps):
    if "Panel1" not in shown: continue
    for n in names:
        if n in shown and n not in first: first[n] = (k, i)
for n in names:
    print(n, *(first.get(n, ("none", "none"))))
PY
check "the topics were read" test $? = 0
check "43 stored pictures" test "$(wc -l < "$w/topics.txt")" = 43
# The window keeps two pictures that no topic shows, and the double-click picture belongs to an
# English topic; these three are shown on the panel directly below.
check "every other stored picture is shown by a Japanese topic" \
  test "$(awk '$2 == "none" {print $1}' "$w/topics.txt" | sort | tr '\n' ' ')" = "Dos Image_dclick_e touroku_3 "

# record_places <screenshot> <picture...>: the window's and the panel's places on the screen, and
# each picture's place and box on the panel as the window gives them (a locate of a picture would
# scroll the window to show all of it, so its place is taken from the panel's).
record_places() {
  local shot=$1 n a asked=("locate HELP" "locate HELP Panel1")
  shift
  for n in "$@"; do asked+=("dump HELP $n bounds"); done
  ask "${asked[@]}"
  a=$answer
  for n in "$@"; do
    echo "$n $shot $(grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' <<< "$a" | tail -2 | tr '\n' ' ')$(grep -E "^HELP\.$n\.bounds=" <<< "$a" | tail -1 | cut -d= -f2)" >> "$w/places.txt"
  done
}
start_driver pictures
step "menu Form1 HELP_EX"
step "idle"
# A screenshot per tab.
for k in 1 2 3 4 5 6; do
  step "click HELP BP_$k"
  shot_until "$w/help-pictures-tab$k.ppm" HELP test -s || check "tab $k is drawn" false
done
# A screenshot per picture topic, with the places of the topic's pictures, the panel and the window.
: > "$w/places.txt"
while read -r k i; do
  step "click HELP BP_$k"
  step "set HELP ListBox$k item_index $i"
  step "click HELP ListBox$k"
  shot="$w/help-pictures-$k-$i.ppm"
  shot_until "$shot" HELP test -s || check "topic $k $i is drawn" false
  record_places "$shot" $(awk -v k="$k" -v i="$i" '$2 == k && $3 == i {print $1}' "$w/topics.txt")
done < <(awk '$2 != "none" {print $2, $3}' "$w/topics.txt" | sort -u)
# The pictures no Japanese topic shows: made visible on the panel of the first tab, and the
# window shown again (its pictures get their pixels when it is shown).
for n in $(awk '$2 == "none" {print $1}' "$w/topics.txt"); do
  step "click HELP BP_1"
  for p in $names; do step "set HELP $p visible false"; done
  step "set HELP Panel1 visible true"
  step "set HELP $n visible true"
  step "hide HELP"
  step "show HELP"
  shot="$w/help-pictures-$n.ppm"
  shot_until "$shot" HELP test -s || check "$n is drawn" false
  record_places "$shot" "$n"
done
stop_driver
check "the driver ran every step" test "$rc" = 0

# Each picture file as PPM, for the comparison (one ImageMagick run for all).
mkdir -p "$w/ref"
mogrify -path "$w/ref" -format ppm -depth 8 "$pictures"/*.gif "$pictures"/*.jpg "$pictures"/*.png
python3 - "$w" "$pictures" <<'PY' > "$w/compare.txt"
import os, sys
w, pictures = sys.argv[1], sys.argv[2]
from pictures import ppm
ext = {os.path.splitext(f)[0]: os.path.splitext(f)[1] for f in os.listdir(pictures)}
for line in open(os.path.join(w, "places.txt")):
    parts = line.split()
    if len(parts) != 14:
        print("FAIL", parts[0], "was not located"); continue
    name, shot = parts[0], parts[1]
    wx, wy, ww, wh, px, py, pw, ph, left, top, iw, ih = map(int, parts[2:])
    ix, iy = px + left, py + top
    sw, sh, window = ppm(shot)
    # The window's screenshot starts at its top left on the screen (or the screen's edge).
    screen = lambda x, y: window(x - max(wx, 0), y - max(wy, 0))
    sw, sh = max(wx, 0) + sw, max(wy, 0) + sh
    rw, rh, ref = ppm(os.path.join(w, "ref", "%s.ppm" % name))
    # What lets the picture through: its natural size from the box's top left, the box, the
    # panel, the window and the screen.
    x0, y0 = max(ix, px, wx, 0), max(iy, py, wy, 0)
    x1 = min(ix + min(iw, rw), px + pw, wx + ww, sw)
    y1 = min(iy + min(ih, rh), py + ph, wy + wh, sh)
    if x1 - x0 < 8 or y1 - y0 < 8:
        # A box that lies wholly outside the window (narrower than the form) shows nothing.
        print("ok   clipped" if x0 >= wx + ww or y0 >= wy + wh else "FAIL", name, "shows no area", x0, y0, x1, y1)
        continue
    # JPEG decoders may round a few levels apart; GIF and PNG pixels are exact.
    tol = 24 if ext.get(name) == ".jpg" else 0
    good = total = 0
    for a in range(16):
        for b in range(16):
            x = x0 + (x1 - x0 - 1) * a // 15
            y = y0 + (y1 - y0 - 1) * b // 15
            s, r = screen(x, y), ref(x - ix, y - iy)
            total += 1
            good += max(abs(s[c] - r[c]) for c in range(3)) <= tol
    # Labels and other pictures of the same topic may lie over a corner of the picture.
    print("ok  " if good >= 0.85 * total else "FAIL", name, "%d of %d samples" % (good, total),
          "area", x1 - x0, "x", y1 - y0, "box", iw, "x", ih, "picture", rw, "x", rh)
PY
cat "$w/compare.txt"
check "every picture was compared" test "$(grep -c . "$w/compare.txt")" = 43
check "at most two pictures lie wholly beyond the window" test "$(grep -c '^ok   clipped' "$w/compare.txt")" -le 2
check "each shown picture has its own pixels at natural size" bash -c "! grep -q '^FAIL' '$w/compare.txt'"
# The screenshots kept small: PNG, the same pixels.
mkdir -p "${TOLVA_SCREENSHOTS:-$root/shots}"
mogrify -path "${TOLVA_SCREENSHOTS:-$root/shots}" -format png "$w"/help-pictures-*.ppm && rm -f "$w"/help-pictures-*.ppm
finish
