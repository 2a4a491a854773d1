# The set-up every window-display test shares; each test sources it with its own arguments:
#   source "$(dirname "$0")/common.sh"   (the test's arguments: <tolvanrix-binary> <source-dir>)
# The test runs on a virtual X server of its own (Xvfb): a test never draws on the screen of
# the person who runs it, and tests in parallel do not click into each other's windows. It gives
# what tests/e2e/common.sh gives (bin, src, drive, root, check, fail) and, on the X server,
# screen_colours FILE (the number of distinct colours of a picture), start_driver / step /
# stop_driver for a driver that takes its steps from a pipe while the test acts on the windows,
# and close_window ID (the window manager's close button).
# The server picks a free display number itself and writes it to us once it takes connections
# (-displayfd): two tests started together never race for one number, as xvfb-run -a can.
if [ -z "${TOLVA_ON_XVFB:-}" ]; then
  export TOLVA_ON_XVFB=1
  xdir=$(mktemp -d)
  Xvfb -displayfd 9 -screen 0 1920x1200x24 -nolisten tcp 9> "$xdir/display" 2> "$xdir/log" &
  xpid=$!
  trap 'kill "$xpid" 2>/dev/null; wait "$xpid" 2>/dev/null; rm -rf "$xdir"' EXIT
  trap 'exit 143' TERM INT
  for k in $(seq 1000); do
    [ "$(wc -l < "$xdir/display")" -ge 1 ] && break
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.02
  done
  if [ "$(wc -l < "$xdir/display")" -lt 1 ]; then
    echo "FAIL the virtual X server did not start"
    cat "$xdir/log"
    exit 1
  fi
  # The server's own log, for a test to show when the program could not open its display.
  DISPLAY=:$(head -1 "$xdir/display") TOLVA_XVFB_LOG=$xdir/log bash "$0" "$@"
  exit $?
fi
# The shared end-to-end set-up unsets DISPLAY; these tests keep the virtual server's.
display=$DISPLAY
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/common.sh" "$@"
export DISPLAY=$display
# The sanitizer build's leak check leaves out the X libraries' own lifetime caches.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
screen_colours() { identify -format '%k' "$1" 2>/dev/null || echo 0; }

# start_driver <name> [ARGS...]: the driver reads its steps from a pipe; its output goes to
# root/w/<name>.out. step <line> sends one step; wait_output <pattern> waits for a line of output;
# ask sends steps and reads their answers. The waits run no program while they poll (a process
# start costs tens of milliseconds on a loaded machine): the output is read through a file
# descriptor of its own (6) and the pauses are reads that time out on an idle pipe (8).
start_driver() {
  local name=$1
  shift
  out=$root/w/$name.out
  err=$root/w/$name.err
  mkfifo "$root/w/$name.pipe"
  : > "$out"
  "$drive" "$root/w/$name.pipe" "$@" > "$out" 2> "$err" &
  driver_pid=$!
  exec 7> "$root/w/$name.pipe"
  exec 6< "$out"
  [ -p "$root/w/.pause" ] || mkfifo "$root/w/.pause"
  exec 8<> "$root/w/.pause"
}
step() { printf '%s\n' "$1" >&7; }
# start_way WAY [ARGS...]: start_driver WAY on a root of its own (root/WAY): a test that walks the
# same path with real events and with the driver's steps starts each way afresh.
start_way() {
  export TOLVANRIX_ROOT=$root/$1
  mkdir -p "$TOLVANRIX_ROOT"
  start_driver "$@"
}
# wait_from <seconds> starts a wait; waiting is true while the driver runs and those seconds
# have not passed, after a pause of 0.02 s (a step's answer comes in milliseconds).
wait_from() { wait_until=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000)); }
waiting() {
  kill -0 "$driver_pid" 2>/dev/null || return 1
  [ "${EPOCHREALTIME//[.,]/}" -lt "$wait_until" ] || return 1
  read -r -t 0.02 -u 8 _ || :
}
wait_output() {  # wait_output <grep -E pattern>: a line of the output, up to 60 s (under load)
  wait_from 60
  until grep -qE "$1" "$out"; do waiting || { grep -qE "$1" "$out"; return; }; done
}
# ask <step>...: sends the steps and puts in answer the driver's output not read by an earlier
# ask, up to their answers (waiting up to 60 s, or ask_wait seconds when set; false if they never
# came): an echo step after them tells when the answers are complete, so the last answer is this
# call's, never a late answer to an earlier step. Call it outside $(...), which would lose answer.
ask() {
  local s line part= word="@answered $EPOCHREALTIME"
  for s in "$@"; do step "$s"; done
  step "echo $word"
  answer=
  wait_from "${ask_wait:-60}"
  while :; do
    while IFS= read -r -u 6 line; do
      line=$part$line part=
      [ "$line" = "$word" ] && return 0
      answer+=$line$'\n'
    done
    part+=$line
    waiting || return 1
  done
}
# xdo_at X Y [XDOTOOL-COMMAND...]: the pointer to X Y, then the commands. mousemove --sync waits
# until the pointer has moved, which takes some 16 s when it stands there already (a second click
# on the same place): then it is not moved.
xdo_at() {
  local x=$1 y=$2
  shift 2
  if [[ "$(xdotool getmouselocation 2>/dev/null)" == "x:$x y:$y "* ]]; then
    [ $# = 0 ] || xdotool "$@"
  else
    xdotool mousemove --sync "$x" "$y" "$@"
  fi
}
# geometry_lines: how many "x y w h" answers the driver's output holds so far (for answers that
# come without an ask, such as a locate posted for the next pump).
geometry_lines() { grep -cE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out"; }
# locate_of <form> [control]: the place on the screen ("x y w h") the driver answers, printed and
# kept in place; nothing when the driver gave none.
locate_of() {
  local line
  place=
  ask "locate $1${2:+ $2}"
  while IFS= read -r line; do
    [[ $line =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] && place=$line
  done <<< "$answer"
  [ -z "$place" ] || echo "$place"
}
# shot_until <file> <form> <command...>: screenshots of the shown form, the form raised above
# the others, until "<command...> <file>" holds (60 tries over about 45 s): under load a window
# maps and paints late, and windows shown earlier may lie over it.
shot_until() {
  local file=$1 form=$2 k id
  shift 2
  for ((k = 0; k < 60; k++)); do
    id=$(xdotool search --onlyvisible --classname "tolvanrix-$form\$" 2>/dev/null)
    [ -n "$id" ] && xdotool windowraise "${id%%$'\n'*}" 2>/dev/null
    # The screenshot is written once the driver answers.
    ask idle "screenshot $file $form" || return 1
    "$@" "$file" && return 0
    sleep 0.5
  done
  return 1
}
# settled FILE (a command for shot_until): the shot is the one before it again, so the window has
# stopped changing (its first paint can come late, and a real resize below a minimum size is
# answered by a second one, whose repaint can come later).
settled() {
  if [ -s "$1" ] && [ -s "$1.prev" ] && cmp -s "$1" "$1.prev"; then return 0; fi
  cp "$1" "$1.prev" 2> /dev/null
  return 1
}
# centre_colour <picture>: the most frequent colour of the middle half of a picture, "(r,g,b)":
# a sample inside the window's own client area, away from its edges.
centre_colour() {
  convert "$1" -gravity center -crop 50%x50%+0+0 +repage -format %c histogram:info:- 2>/dev/null |
    sort -rn | head -1 | grep -oE '\( *[0-9]+, *[0-9]+, *[0-9]+\)' | head -1 | tr -d ' '
}
stop_driver() {
  exec 7>&-
  wait "$driver_pid"
  rc=$?
}
# close_window <window id>: asks the window to close as a window manager does (WM_DELETE_WINDOW).
# With the closer started (closer_start) the request goes to it and is sent at once; otherwise a
# process of its own sends it, which on a loaded machine takes seconds to start.
closer_script='
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
def close(window):
    e = Event()
    e.xclient.type = 33  # ClientMessage
    e.xclient.window = window
    e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
    e.xclient.format = 32
    e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(d, window, 0, 0, ctypes.byref(e))
    x.XFlush(d)
if sys.argv[1] == "-":
    close(int(sys.argv[2]))
else:
    with open(sys.argv[1]) as requests:
        for line in iter(requests.readline, ""):
            if line.strip(): close(int(line))
'
close_window() {
  if [ -n "${closer_pid:-}" ]; then
    echo "$1" >&5
  else
    python3 -c "$closer_script" - "$1"
  fi
}
# closer_start: the closer, a process that has the display open and sends the close to each window
# whose id close_window gives it, for closes made while an operation runs. It ends with the test.
closer_start() {
  [ -n "${closer_pid:-}" ] && return
  mkfifo "$root/w/.closer"
  python3 -c "$closer_script" "$root/w/.closer" &
  closer_pid=$!
  # Opening the writing end waits until the closer, its display open, reads.
  exec 5> "$root/w/.closer"
}

# click_into <form> <control> [<eighths across>]: with a driver started by start_driver, a real
# click on the shown control (in its middle, or that many eighths from its left edge), and the
# keyboard focus given to its window as a window manager would give it on the click. The place is
# the driver's answer to this very locate, as click_on takes it (an earlier answer in the output
# is another control's place when the driver answers late).
click_into() { click_on "$@"; }

# make_english_drive: a copy of the driver in root/bin that starts with the English interface, which
# the program takes from its start-up settings file when the English sample folders stand beside
# it; its path is in english_drive.
make_english_drive() {
  mkdir -p "$root/bin" "$root/C/TOLVATEMP/TOLVANRIX"
  ln "$drive" "$root/bin/tolvanrix-drive" 2>/dev/null || cp "$drive" "$root/bin/tolvanrix-drive"
  for d in Demo_Script Vaper_CoiL Rainforced_concrete RaiL_Script Molecular_Script Heat_exchanger_e BEARING BGA; do
    mkdir -p "$root/bin/$d"
  done
  printf 'eng\r\nend\r\n' > "$root/C/TOLVATEMP/TOLVANRIX/Tolvanrix_64H.ini"
  english_drive=$root/bin/tolvanrix-drive
}

finish() {
  if [ $fail != 0 ]; then cat "$out" "${err:-/dev/null}"; fi
  exit $fail
}

# Drags on the main window's own surface (the picture), in its client coordinates below the menu
# bar: surface_drag_real <window "x y w h"> X0 Y0 X1 Y1 presses, moves there in four steps and
# releases with xdotool; surface_drag_driver X0 Y0 X1 Y1 sends the driver's mouse steps for the same.
# The driver takes in the window events only at its steps: a real press, move and release queued
# together would reach the toolkit as one batch, which delivers the moves after the release (a
# user's program takes each as it comes), so the driver takes in each before the next is made.
taken_in() { ask idle; }
surface_drag_real() {
  local wx wy ww wh k
  read -r wx wy ww wh <<< "$1"
  local x0=$2 y0=$3 x1=$4 y1=$5 top=$((wy + 25))
  xdo_at $((wx + x0)) $((top + y0)) mousedown 1
  taken_in
  for k in 1 2 3 4; do
    xdo_at $((wx + x0 + (x1 - x0) * k / 4)) $((top + y0 + (y1 - y0) * k / 4))
    taken_in
  done
  xdotool mouseup 1
  taken_in
}
surface_drag_driver() {
  local k
  step "mouse Form1 down $1 $2"
  for k in 1 2 3 4; do step "mouse Form1 move $(($1 + ($3 - $1) * k / 4)) $(($2 + ($4 - $2) * k / 4))"; done
  step "mouse Form1 up $3 $4"
}
# raise_form <form>: the shown window of the form above the others (windows shown beside it may
# lie over what a real event aims at).
raise_form() {
  local id
  id=$(xdotool search --onlyvisible --classname "tolvanrix-$1\$" 2>/dev/null | head -1)
  [ -n "$id" ] && xdotool windowraise "$id" 2>/dev/null
  sleep 0.2
}
# run_script FILE [STEP...]: with a driver started, the script run from the script window's first
# slot (the run leaves the main window free), then the steps given; without steps the script
# window is hidden again.
run_script() {
  local file=$1 line
  shift
  [ $# -gt 0 ] || set -- "hide Form2"
  for line in "show Form2" "answer open $file" "menu Form2 macro1" "menu Form2 macrok1" "menu Form2 Trace_draw" "$@"; do
    step "$line"
  done
}
# click_on <form> <control> [<eighths across>]: click_into with the control's place taken from the
# driver's answer to this very locate (a busy driver answers late; an earlier answer in the
# output is not this control's place).
click_on() {
  local x y w h win
  locate_of "$1" "$2" > /dev/null
  read -r x y w h <<< "$place"
  if [ -z "$x" ]; then
    echo "FAIL $1.$2 was not shown"
    fail=1
    return 1
  fi
  xdo_at $((x + w * ${3:-4} / 8)) $((y + h / 2)) click 1
  win=$(xdotool search --classname "tolvanrix-$1$" 2>/dev/null | head -1)
  [ -n "$win" ] && xdotool windowfocus --sync "$win"
  sleep 0.3
}
# menu_pick_real <form> <menu> <downs> [<keys>...]: a real pick from the menu bar: the menu's
# title clicked, <downs> presses of Down to an item of its list, then the keys given (Right
# opens a submenu on its first item, Return takes an item).
menu_pick_real() {
  local x y cw ch k before
  raise_form "$1"
  read -r x y cw ch <<< "$(locate_of "$1" "$2")"
  before=$(shown_windows)
  xdo_at $((x + cw / 2)) $((y + ch / 2)) click 1
  step idle
  # The menu takes the keys only once it is open (its list a new window of its own): a program
  # under the sanitizers on a busy machine can take seconds for it, and keys sent before go to
  # the window below.
  wait_new_window "$before"
  for k in $(seq "$3"); do xdotool key Down; done
  shift 3
  # A submenu opened by Right is a window of its own too: the keys after it wait for it, or a
  # loaded machine gives them to the menu above.
  for k in "$@"; do
    before=$(shown_windows)
    xdotool key "$k"
    [ "$k" = Right ] && wait_new_window "$before"
  done
  sleep 0.6
}
shown_windows() { xdotool search --onlyvisible --name "" 2>/dev/null | sort; }
# wait_new_window <windows before>: until a window not in the list is shown (30 s at most).
wait_new_window() {
  local k
  for k in $(seq 150); do
    [ -n "$(comm -13 <(echo "$1") <(shown_windows))" ] && break
    sleep 0.2
  done
  sleep 0.3
}

# What a user does while a long operation runs, for the busy tests (busy_events.sh, busy_solver.sh):
#   busy_start <way> [<name>]: a driver of its own for the way "real" or "driver", its files and its
#     root folder named by the name (the way when none is given);
#   busy_events <way> <start step> EVENT...: the step that starts the operation, and the events made
#     while it runs, in order: "click FORM CONTROL" (a control shown before the start), "close"
#     (the window manager's close button of the main window), "stop" (the main window's stop
#     button, shown once the operation has locked the window) or "stop FORM CONTROL" (another
#     button that the operation shows to stop it, an emergency button). Real events are made with
#     xdotool once the busy program has told where that button is; the driver queues the same
#     events for the first pump of the locked window (post steps). In stop_rect: the button's place.
#   busy_ended <way>: waits for the operation's end (the stop button's visibility dumped after it);
#     an operation that never ended ends the driver and fails.
#   next_geometry <count before>: the newest "x y w h" line of the driver's output once there are
#     more than the count (60 s).
busy_start() {
  export TOLVANRIX_ROOT=$root/${2:-$1}
  mkdir -p "$TOLVANRIX_ROOT"
  [ "$1" = real ] && closer_start
  start_driver "${2:-$1}"
}
next_geometry() {
  local k
  for k in $(seq 600); do
    [ "$(geometry_lines)" -gt "$1" ] && break
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ "$(geometry_lines)" -gt "$1" ] && grep -E '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$out" | tail -1
}
click_middle() {  # click_middle "x y w h"
  local x y cw ch
  read -r x y cw ch <<< "$1"
  [ -n "$ch" ] && xdo_at $((x + cw / 2)) $((y + ch / 2)) click 1
}
busy_events() {
  local way=$1 start=$2 ev n main holder k=0 stop="Form1 Teisi"
  local -a rects=()
  shift 2
  stop_rect=
  for ev in "$@"; do
    case $ev in stop\ *) stop=${ev#stop } ;; esac
  done
  if [ "$way" != real ]; then
    for ev in "$@"; do
      case $ev in
        click\ *) step "post ${ev#click }" ;;
        close) step "postclose Form1" ;;
        stop | stop\ *) step "post $stop" ;;
      esac
    done
    step "$start"
    return
  fi
  for ev in "$@"; do
    case $ev in click\ *) rects+=("$(locate_of ${ev#click })") ;; esac
  done
  # The windows are found before the start: once the operation runs every moment counts.
  main=$(xdotool search --classname "tolvanrix-Form1$" 2>/dev/null | head -1)
  holder=$(xdotool search --classname "tolvanrix-${stop%% *}$" 2>/dev/null | head -1)
  n=$(geometry_lines)
  step "postlocate $stop"
  step "$start"
  stop_rect=$(next_geometry "$n")
  check "real: $stop is shown while the operation runs" test -n "$stop_rect"
  for ev in "$@"; do
    case $ev in
      click\ *) click_middle "${rects[k]}"; k=$((k + 1)) ;;
      close) [ -n "$main" ] && close_window "$main" ;;
      # Windows opened over the button's window (the script window over the main one) may cover it.
      stop | stop\ *) [ -n "$holder" ] && xdotool windowraise "$holder"; sleep 0.1; click_middle "$stop_rect" ;;
    esac
    sleep 0.05
  done
}
busy_ended() {
  local k n
  n=$(grep -c '^Form1\.Teisi\.visible=' "$out")
  step "dump Form1 Teisi visible"
  # Up to three minutes: a whole plot that pumps the window between its faces takes over a
  # minute in the sanitizer build on a loaded machine; a run that never ends still fails here.
  for k in $(seq 1800); do
    [ "$(grep -c '^Form1\.Teisi\.visible=' "$out")" -gt "$n" ] && return 0
    kill -0 "$driver_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$driver_pid" 2>/dev/null
  check "$1: the operation ended" false
}
