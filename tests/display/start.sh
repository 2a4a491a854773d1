#!/usr/bin/env bash
# The windowed start: without arguments the program opens its main window and runs until it is
# closed, and closing it ends the program as the driver's end does; a display that cannot be
# opened ends with the no-display message; a command-line start never opens the display:
#   bash tests/display/start.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
out=$root/w/start.out
err=$root/w/start.err

# answer_box: answers a shown message box with Enter (its first button: Yes, OK); true when one was.
answer_box() {
  local box
  box=$(xdotool search --onlyvisible --class '^tolvanrix-box$' 2>/dev/null | head -1)
  [ -n "$box" ] || return 1
  xdotool windowfocus --sync "$box" 2>/dev/null
  xdotool key Return
  sleep 0.3
}

# 1. The windowed start and its close. The first start of a root tells in boxes which folders it
# makes.
"$bin" > "$out" 2> "$err" &
pid=$!
main=
start_boxes=0
for k in $(seq 600); do
  main=$(xdotool search --onlyvisible --classname "olvanrix-Form1$" 2>/dev/null | head -1)
  [ -n "$main" ] && break
  answer_box && start_boxes=$((start_boxes + 1))
  sleep 0.1
done
check "the main window is shown" test -n "$main"
# What the program said when it ended before its window came (a failed start is read off here).
if [ -z "$main" ] && ! kill -0 $pid 2>/dev/null; then
  wait $pid
  echo "the program ended with exit code $? before its window; its output and errors:"
  cat "$out" "$err"
  echo "the virtual X server of $DISPLAY (pid, log, and whether a client reaches it now):"
  pgrep -a Xvfb | grep -- "-displayfd" || true
  cat "${TOLVA_XVFB_LOG:-/dev/null}"
  xdotool getmouselocation > /dev/null 2>&1 && echo "a client reaches $DISPLAY now" || echo "no client reaches $DISPLAY either"
fi
check "the first start told of its folders in shown boxes ($start_boxes)" test "$start_boxes" -ge 1
import -window root "$root/w/start.png"
check "the screen shows the window's controls" test "$(screen_colours "$root/w/start.png")" -ge 3
check "the program waits for its user" kill -0 $pid
[ -n "$main" ] && close_window "$main"
# A close may ask before it ends (and may tell more): each box is answered with Enter.
boxes=0
for k in $(seq 300); do
  kill -0 $pid 2>/dev/null || break
  answer_box && boxes=$((boxes + 1))
  sleep 0.1
done
if kill -0 $pid 2>/dev/null; then kill $pid; fi
wait $pid
rc=$?
check "closing the main window ends the program (exit code $rc)" test $rc = 0
find "$root/C" -type f | sed "s|^$root/||" | sort > "$root/w/windowed.files"

# The driver's end in a fresh root leaves the same files as the close.
driver_root=$(mktemp -d)
mkdir -m 700 "$driver_root/run"
: > "$root/w/none.steps"
TOLVANRIX_ROOT=$driver_root XDG_RUNTIME_DIR=$driver_root/run "$drive" "$root/w/none.steps" > /dev/null 2>&1
check "the driver's end ends as well" test $? = 0
find "$driver_root/C" -type f | sed "s|^$driver_root/||" | sort > "$root/w/driver.files"
rm -rf "$driver_root"
check "the close wrote what the driver's end writes" diff "$root/w/windowed.files" "$root/w/driver.files"

# 2. A display that cannot be opened: the message and exit code 2, nothing else.
DISPLAY=:9999 "$bin" > "$out" 2> "$err"
check "an unusable display ends with exit code 2" test $? = 2
check "and says why" grep -q "cannot be opened" "$err"
check "and that only command-line starts run" grep -q "only command-line starts run" "$err"

# 3. A command-line start never opens the display, even a broken one.
cp "$src/examples/first.kzt" "$root/w/first.kzt"
DISPLAY=:9999 "$bin" "$root/w/model.dat" "$root/w/first.kzt" "$root/w/list.txt" > "$out" 2> "$err"
check "a command-line start runs with an unusable display" test $? = 0
check "and writes its list" test -s "$root/w/list.txt"

# 4. Two starts sharing one settings folder: the second is declined (exit code 3, said on stderr)
# and ends cleanly with its windows shown (the steps show the script window): its windows go
# while the menus they show are alive (under valgrind when it is installed, which sees a read of
# freed menu items that a release build survives by chance).
shared=$(mktemp -d)
mkdir -m 700 "$shared/run"
export TOLVANRIX_ROOT=$shared XDG_RUNTIME_DIR=$shared/run
mkfifo "$shared/first.steps"
"$drive" "$shared/first.steps" > "$shared/first.out" 2>&1 &
first=$!
exec 7> "$shared/first.steps"
echo "echo first started" >&7
for k in $(seq 600); do grep -q "first started" "$shared/first.out" && break; sleep 0.1; done
printf 'show Form2\nidle\nshow Form7\nidle\n' > "$shared/second.steps"
under=()
# (a sanitizer build sees it itself, and does not run under valgrind)
libraries=$(ldd "$drive" 2> /dev/null)
command -v valgrind > /dev/null && ! grep -q libasan <<< "$libraries" && under=(valgrind -q --error-exitcode=9)
"${under[@]}" "$drive" "$shared/second.steps" > "$shared/second.out" 2> "$shared/second.err"
rc=$?
check "a second start sharing the settings folder is declined cleanly (exit code $rc)" test $rc = 3
check "and says so" grep -q "already running" "$shared/second.err"
# What the second start said, when it was not declined as it should be.
[ "$rc" = 3 ] || { echo "-- second start's output:"; cat "$shared/second.out" "$shared/second.err"; }
exec 7>&-
wait $first
check "the first start ends as usual" test $? = 0
rm -rf "$shared"
export TOLVANRIX_ROOT=$root XDG_RUNTIME_DIR=$root/run
finish
