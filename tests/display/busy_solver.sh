#!/usr/bin/env bash
# A solver run under real events and under the driver's queued events: the real ccx solves a
# block of 22 x 22 x 22 bricks from the batch panel; while it runs, a click on the view control
# window (locked) turns nothing, the window manager's close button of the main window (its Close
# item greyed) neither asks nor closes, and the stop button ends the run well before the solver
# would. Both runs leave the same windows:
#   bash tests/display/busy_solver.sh <tolvanrix-binary> <source-dir>
if ! command -v ccx > /dev/null; then
  echo "ccx is not installed (scripts/deps.sh installs it): skipped"
  exit 0
fi
source "$(dirname "$0")/common.sh"
w=$root/w
mkdir -p "$w/deck"
python3 - "$w/deck/block.inp" <<'PY'
import sys
n = 22
idx = lambda i, j, k: 1 + i + (n + 1) * (j + (n + 1) * k)
out = ["*HEADING", "block", "*NODE, NSET=NALL"]
out += ["%d, %d, %d, %d" % (idx(i, j, k), i, j, k) for k in range(n + 1) for j in range(n + 1) for i in range(n + 1)]
out.append("*ELEMENT, TYPE=C3D8, ELSET=EALL")
e = 0
for k in range(n):
    for j in range(n):
        for i in range(n):
            e += 1
            c = [idx(i, j, k), idx(i + 1, j, k), idx(i + 1, j + 1, k), idx(i, j + 1, k),
                 idx(i, j, k + 1), idx(i + 1, j, k + 1), idx(i + 1, j + 1, k + 1), idx(i, j + 1, k + 1)]
            out.append("%d, %s" % (e, ", ".join(map(str, c))))
out += ["*NSET, NSET=FIX"] + ["%d," % idx(i, j, 0) for j in range(n + 1) for i in range(n + 1)]
out += ["*MATERIAL, NAME=STEEL", "*ELASTIC", "210000, 0.3", "*SOLID SECTION, ELSET=EALL, MATERIAL=STEEL",
        "*STEP", "*STATIC", "*BOUNDARY", "FIX, 1, 3", "*CLOAD", "%d, 3, -1000" % idx(n, n, n),
        "*NODE FILE", "U", "*EL FILE", "S", "*END STEP"]
open(sys.argv[1], "w").write("\n".join(out) + "\n")
PY
# The script only chooses CalculiX, so that the registration dialog takes .inp decks.
printf '%s\r\n' "solver,calculix,.inp" "end" > "$w/s.kzt"
# solver_left: the processes still working in the deck's folder (the solver the run started).
solver_left() { find /proc/[0-9]*/cwd -maxdepth 0 -lname "$w/deck" 2>/dev/null; }
for way in real driver; do
  rm -f "$w/deck/block.frd"
  busy_start $way
  # The script run chooses the solver and leaves the window free.
  run_script "$w/s.kzt"
  for line in "set Form1 E_CAL text C:\\Program Files\\CalculiX\\ccx_2.19_MT.exe" "set Form1 d_cal text 01-Core" \
    "menu Form1 bpanel_h" "answer open $w/deck/block.inp" "dblclick Form1 bfe1" "show Form7" "idle" "dump Form7 Edit1 text"; do
    step "$line"
  done
  busy_events $way "click Form1 B_Start" "click Form7 Panel10" close stop
  busy_ended $way
  for line in "idle" "dump Form7 Edit1 text" "dump Form7" "dump Form1" \
    "dump Form1 B_Start visible" "dump Form1 B_teisi visible" "dump Form1 bfe1 text" "dump Form1 cdata_1 checked"; do
    step "$line"
  done
  stop_driver
  cp "$out" "$w/$way.dump"
  check "$way: the driver ran every step (rc $rc)" test "$rc" != 2 -a "$rc" != 4
  # The solver needs about 10 s: one still working in the deck's folder, or a result with its
  # displacements, would be a solver left running.
  for k in $(seq 150); do
    [ -z "$(solver_left)" ] && break
    sleep 0.1
  done
  check "$way: the solver was ended with the run" test -z "$(solver_left)"
  check "$way: the solver wrote no result" bash -c "! grep -qs DISP '$w/deck/block.frd'"
done
for way in real driver; do
  check "$way: the locked view window turned nothing" \
    test "$(grep '^Form7.Edit1.text=' "$w/$way.dump" | sort -u | wc -l)" = 1
  check "$way: the run was stopped and the window is free again" \
    test "$(grep -m1 '^Form1.Teisi.visible=' "$w/$way.dump") $(grep -m1 '^Form1.B_Start.visible=' "$w/$way.dump")" = \
    "Form1.Teisi.visible=false Form1.B_Start.visible=true"
  check "$way: the main window stayed open" \
    test "$(grep -E '^Form1\.(caption|visible)=' "$w/$way.dump" | grep -c -e '=Finish Tolvanrix' -e '^Form1.visible=false')" = 0
done
# The windows compared: the view control window and the run's controls of the main window.
state() { grep -E '^(Form7\.|Form1\.(Teisi|B_Start|B_teisi|bfe1|cdata_1|B_shokyo|button7|batch_Panel_n|settei|File1|Output)\.)' "$w/$1.dump"; }
check "real events and the driver's queued events leave the same windows" diff <(state real) <(state driver)
finish
