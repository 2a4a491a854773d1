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

# first_paint <program...>: milliseconds from the start of the process to the first paint of its
# main window (window class ...-Form1): the first time a pixel of the window's middle row or middle
# column differs from the black of the empty screen; then the program is ended. A whole row and
# column are read, not one pixel, because the painted picture may itself be black where a single
# sample falls; the toolkit draws a window in one flush, so the first such pixel is the paint.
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
x.XDisplayWidth.argtypes = x.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
# XDestroyImage is a macro calling the image's own destroy function: the second word of its
# function table, which follows the image's fixed fields.
class XImageFuncs(ctypes.Structure):
    _fields_ = [("create_image", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
                ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p), ("sub_image", ctypes.c_void_p),
                ("add_pixel", ctypes.c_void_p)]
class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("f", XImageFuncs)]
def free_image(img):
    XImage.from_address(img).f.destroy_image(img)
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
sw, sh = x.XDisplayWidth(d, 0), x.XDisplayHeight(d, 0)
def strip_has_colour(sx, sy, w, h):
    # The part of the strip on the screen, read in one request.
    x0, y0 = max(sx, 0), max(sy, 0)
    x1, y1 = min(sx + w, sw), min(sy + h, sh)
    if x1 <= x0 or y1 <= y0:
        return False
    img = x.XGetImage(d, root, x0, y0, x1 - x0, y1 - y0, 0xFFFFFFFF, 2)
    if not img:
        return False
    im = XImage.from_address(img)
    data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
    step = im.bits_per_pixel // 8
    found = any(data[j * im.bytes_per_line + i * step:j * im.bytes_per_line + i * step + 3] != b"\0\0\0"
                for j in range(im.height) for i in range(im.width))
    free_image(img)
    return found
def painted(wx, wy, ww, wh):
    return strip_has_colour(wx, wy + wh // 2, ww, 1) or strip_has_colour(wx + ww // 2, wy, 1, wh)
t0 = time.monotonic()
proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
ms = None
while time.monotonic() - t0 < 30 and proc.poll() is None:
    for (wx, wy, ww, wh) in mapped_windows():
        if painted(wx, wy, ww, wh):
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
# answers boxes itself) makes them here, so that the timed starts wait for nothing. Without it
# every start would wait on a box and time out.
drive="$(dirname "$bin")/tolvanrix-drive"
[ -x "$drive" ] || { echo "no driver at $drive (build the tolvanrix-drive target beside the program)" >&2; exit 2; }
: > "$root/none.steps"
"$drive" "$root/none.steps" > /dev/null 2>&1 || true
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
