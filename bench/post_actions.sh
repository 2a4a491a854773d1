#!/usr/bin/env bash
# Speed of what a user does with a loaded result: a generated .frd of the EDGE^3 hexahedron block
# (98: 970,299 nodes, 941,192 elements, two steps of displacements and stresses) is loaded through
# the result menu by the window-step driver, then each post-processing action runs as the panel's
# buttons run it, the contour held through the view changes: von Mises with its automatic range
# and the contour (after the set button took the step the load shows, the last); the contour
# again; the colour count 8; the step up; the first step made current; the deformed shape and the
# original one; a drag's release, a zoom step and the front view; the filter bar's coordinate
# slot run on the nodes and on the elements; then the same result loaded a
# second time; then the reader alone reads step 1 and the last step again (the step change's
# read). Each action is timed from the driver's output
# line before it to the one after it (the whole action a user waits for; goal 0.1 s on 4 cores),
# best of RUNS runs, each from the start-up settings. Prints one line an action and the checks of
# the model and the contour; then (not in the smoke run, when Xvfb is installed) the same with the
# windows shown on a virtual X server of its own; then (not in the smoke run) the same on a smooth
# field of values.
# With BENCH_SMOKE=1 (CI) the block is 8^3 and runs once: a crash or a wrong count fails, never a time.
#   bench/post_actions.sh [path/to/build] [EDGE]
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
smoke=${BENCH_SMOKE:-0}
edge=${2:-$([ "$smoke" = 1 ] && echo 8 || echo 98)}
runs=${RUNS:-$([ "$smoke" = 1 ] && echo 1 || echo 3)}
gen=$build/bench_frd_load
drive=$build/tolvanrix-drive
. "$(dirname "$0")/frd_block.sh"
frd_block_setup "$edge"
"$gen" gen "$edge" "$work/big.frd" "$work/big.inp" 2
# act <name> <steps...>: the steps of one action between its two marks.
steps=$work/post.steps
: > "$steps"
act() {
  local name=$1
  shift
  printf 'echo begin %s\n' "$name" >> "$steps"
  printf '%s\n' "$@" >> "$steps"
  printf 'echo end %s\n' "$name" >> "$steps"
}
act load "answer open $work/big.frd" "menu Form1 Dread"
echo "dump Form13 Model_info_NE text" >> "$steps"
act step_set "click Form11 Panel5"
act component "set Form11 post_koumoku_combo text ミーゼス" "click Form11 BitBtn16" "click Form11 b_button"
echo "dump Form1 StatusBar1 items[0]" >> "$steps"
act contour_again "click Form11 b_button"
act colour_count "set Form11 Edit1 text 8" "click Form11 b_button"
act step_up "click Form11 BitBtn9" "click Form11 b_button"
act step_change "set Form11 Iter text 1" "click Form11 Panel5" "click Form11 b_button"
act deformed "click Form11 Panel1"
act original "click Form11 Panel2"
act contour_back "click Form11 b_button"
act drag_release "mouse Form1 down 700 500" "mouse Form1 move 740 500" "mouse Form1 up 740 500"
act zoom_step "click Form1 BitBtn2"
act front_view "click Form7 Panel13"
echo "dump Form11 b_button bevel_width" >> "$steps"
# The filter bar's coordinate slot, X from a tenth of the block to three tenths: its nodes, then
# its elements (the slot is filled in first, as a user types into it, and not timed).
slot_lo=$((edge / 10)) slot_hi=$((3 * edge / 10))
slot_nodes=$(( (slot_hi - slot_lo + 1) * (edge + 1) ** 2 )) slot_elems=$(( (slot_hi - slot_lo) * edge ** 2 ))
printf '%s\n' "set Form4 ComboBox_2 text 座標で選択　X" "set Form4 Edit_min_2 text $slot_lo" "set Form4 Edit_max_2 text $slot_hi" \
  "set Form4 smode_2 text 全体" >> "$steps"
act node_slot "click Form4 nsel_b_2"
echo "dump Form1 StatusBar3 items[1]" >> "$steps"
act elem_slot "click Form4 esel_b_2"
echo "dump Form1 StatusBar1 items[0]" >> "$steps"
act second_load "answer open $work/big.frd" "menu Form1 Dread"
echo "dump Form13 Model_info_NE text" >> "$steps"
# time_actions [DISPLAY]: the steps run RUNS times by the driver (its windows shown on DISPLAY
# when given), each action's best time in best[name], the names in their order in names; then the
# checks of the last run's output.
declare -A best
names=()
time_actions() {
  best=()
  names=()
  for run in $(seq "$runs"); do
    # Each run starts from the start-up settings alone: a run's close saves its view (the last
    # action's front view), and a later run started in it would time smaller pictures.
    find "$TOLVANRIX_ROOT" -name 'Tolva_set_*' -delete
    if ! env -u DISPLAY ${1:+DISPLAY=$1} "$drive" "$steps" 2> "$work/post.err" | stamp > "$work/post.out"; then
      echo "FAILED: the driver stopped:" >&2; cat "$work/post.out" "$work/post.err" >&2; exit 1
    fi
    while read -r t0 _ name; do
      t1=$(awk -v n="$name" '$2 == "end" && $3 == n { print $1; exit }' "$work/post.out")
      [ -n "$t1" ] || { echo "FAILED: the action $name did not end:" >&2; cat "$work/post.out" "$work/post.err" >&2; exit 1; }
      s=$(echo "$t1 - $t0" | bc -l)
      [ "$run" = 1 ] && names+=("$name")
      if [ -z "${best[$name]:-}" ] || (( $(echo "$s < ${best[$name]}" | bc -l) )); then best[$name]=$s; fi
    done < <(awk '$2 == "begin"' "$work/post.out")
  done
  if [ "$(grep -c "Model_info_NE.text= 節点数=$nodes 要素数=$elems " "$work/post.out")" != 2 ]; then
    echo "FAILED: the loads did not give $nodes nodes and $elems elements:" >&2; cat "$work/post.out" "$work/post.err" >&2; exit 1
  fi
  if ! grep -q 'StatusBar1.items\[0\]= ミーゼス　分布図描画' "$work/post.out" ||
     ! grep -q '^[0-9.]* Form11.b_button.bevel_width=1$' "$work/post.out"; then
    echo "FAILED: the contour was not drawn or not held through the view changes:" >&2
    cat "$work/post.out" "$work/post.err" >&2; exit 1
  fi
  if ! grep -q "StatusBar3.items\[1\]= 　選択節点数=　$slot_nodes\$" "$work/post.out" ||
     ! grep -q "StatusBar1.items\[0\]= .* 選択要素数=$slot_elems\$" "$work/post.out"; then
    echo "FAILED: the filter bar's slot did not select $slot_nodes nodes and $slot_elems elements:" >&2
    cat "$work/post.out" "$work/post.err" >&2; exit 1
  fi
  if grep -q "要素面数" "$work/post.err"; then
    echo "FAILED: the face list was cut at the face capacity:" >&2; cat "$work/post.err" >&2; exit 1
  fi
}
time_actions
echo "block=${edge}^3 nodes=$nodes elements=$elems cores=$(nproc) load_average=$(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${names[@]}"; do printf '%-14s %8.3f s\n' "$name" "${best[$name]}"; done
# The same with the windows shown, on a virtual X server of its own (when one is installed): what
# the window adds to each action (the picture and the controls copied to the screen; a driver's
# step waits for the server's answer too).
if [ "$smoke" != 1 ] && command -v Xvfb > /dev/null; then
  Xvfb -displayfd 9 -screen 0 1920x1200x24 -nolisten tcp 9> "$work/display" 2> "$work/xvfb.log" &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 500); do [ -s "$work/display" ] && break; sleep 0.02; done
  if [ -s "$work/display" ]; then
    time_actions ":$(head -1 "$work/display")"
    echo "with the windows shown:"
    for name in "${names[@]}"; do printf '%-14s %8.3f s\n' "$name" "${best[$name]}"; done
  fi
  kill "$xvfb" 2>/dev/null || true
fi
# The step change's own read, apart: a first read of the whole file, then step 1 and the last.
"$gen" steps "$work/big.frd" "$elems" "$([ "$smoke" = 1 ] && echo 1 || echo 5)"
# The values above vary from node to node (every face spans many contour levels, the painting's
# worst case); a solver's result varies smoothly, most faces within one level: the same actions
# on such a field, without the windows.
if [ "$smoke" != 1 ]; then
  "$gen" gen "$edge" "$work/big.frd" "$work/big.inp" 2 smooth
  time_actions
  echo "with a smooth field:"
  for name in "${names[@]}"; do printf '%-14s %8.3f s\n' "$name" "${best[$name]}"; done
fi
