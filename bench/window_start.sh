#!/usr/bin/env bash
# Start of the windowed program under a virtual X server: from the start of the process to the
# first painted main window (the window's client area on the screen no longer the server's black),
# with start-up settings that offer no capacity choice, so that nothing waits for an answer.
# Prints the median of several starts beside the start of `gmsh -version` when gmsh is installed.
#   bash bench/window_start.sh [path/to/tolvanrix]
set -euo pipefail
bin=$(realpath "${1:-build/tolvanrix}")
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 2; }
if [ -z "${TOLVA_ON_XVFB:-}" ]; then
  export TOLVA_ON_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$bin"
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export TOLVANRIX_ROOT=$root XDG_RUNTIME_DIR=$root/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

# first_paint <program...>: milliseconds from the start of the process to the first pixel of its
# first window drawn in a colour other than the black of the empty screen; then the program is
# ended. The screen is read at the middle of the main window (window class ...-Form1) once mapped.
first_paint() {
  python3 - "$@" <<'PY'
import ctypes, subprocess, sys, time
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.c_void_p
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XGetPixel.restype = ctypes.c_ulong
x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), ctypes.POINTER(ctypes.c_uint)]
class Attrs(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]
x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Attrs)]
class ClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_char_p), ("res_class", ctypes.c_char_p)]
x.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ClassHint)]
d = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(d)
def mapped_windows():
    r, p, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
    kids = ctypes.POINTER(ctypes.c_ulong)()
    x.XQueryTree(d, root, ctypes.byref(r), ctypes.byref(p), ctypes.byref(kids), ctypes.byref(n))
    out = []
    for k in range(n.value):
        a = Attrs()
        h = ClassHint()
        if not (x.XGetWindowAttributes(d, kids[k], ctypes.byref(a)) and a.map_state == 2):
            continue
        if x.XGetClassHint(d, kids[k], ctypes.byref(h)) and b"Form1" in ((h.res_name or b"") + (h.res_class or b"")):
            out.append((a.x, a.y, a.width, a.height))
    return out
t0 = time.monotonic()
proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
ms = None
while time.monotonic() - t0 < 30 and proc.poll() is None:
    for (wx, wy, ww, wh) in mapped_windows():
        img = x.XGetImage(d, root, wx + ww // 2, wy + wh // 2, 1, 1, 0xFFFFFFFF, 2)
        if img and x.XGetPixel(img, 0, 0) & 0xFFFFFF != 0:
            ms = (time.monotonic() - t0) * 1000
            break
    if ms is not None:
        break
    time.sleep(0.001)
proc.terminate()
proc.wait()
print("%.0f" % ms if ms is not None else "none")
PY
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The first start of a root makes its folders and says so in boxes; the driver's start (which
# answers boxes itself) makes them here, so that the timed starts wait for nothing.
: > "$root/none.steps"
"$(dirname "$bin")/tolvanrix-drive" "$root/none.steps" > /dev/null 2>&1 || true
times=()
for i in 1 2 3 4 5; do times+=("$(first_paint "$bin")"); done
ms=$(printf '%s\n' "${times[@]}" | median)
echo "start to the first painted main window under Xvfb: ${ms} ms (runs: ${times[*]}; goal < 500 ms, < 1000 ms with the capacity presets)"
if command -v gmsh > /dev/null; then
  t0=$(date +%s%N)
  gmsh -version > /dev/null 2>&1 || true
  t1=$(date +%s%N)
  echo "gmsh -version on the same machine: $(( (t1 - t0) / 1000000 )) ms"
else
  echo "gmsh -version: gmsh is not installed here (apt-get install gmsh), so no comparison"
fi
