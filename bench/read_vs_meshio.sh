#!/usr/bin/env bash
# Speed of reading a model deck on every path a user waits for, against meshio reading the same
# file: Gmsh writes a block of EDGE^3 hexahedra (98: 970,299 nodes, 941,192 elements) as Abaqus
# .inp and as NASTRAN bulk data (.nas), and each is read
#   - by the script's file input (`inputfile,block,.inp`): a command-line start less the same
#     start of an empty script;
#   - by the read menu (Read_ABAQ / Read_nas with the open dialog answered) through the window-step
#     driver: the driver run less a run of no steps;
#   - by the batch run's check read (the nodes only, as a batch run reads the deck it ran): the
#     check program's run less its run on an empty deck.
# Each time is the best of three (BENCH_RUNS sets another count), the clock and the processor
# time each the least of its runs; the peak memory is that of the reading process. Prints the ratio meshio / ours of each path (goal: at least 20), by the clock
# and by the processor time (user and system, all threads: on a machine other work shares, the
# clock ratio varies from run to run, the other much less), both less the same empty run, and
# the processor ratio of the whole run too (its empty start included); meshio's are those of
# meshio.read alone (its clock and its process's processor time, Python's start left out). And
# the peak memory of both (goal: ours below meshio's). Every path's counts are checked against
# the block's. BENCH_BLOCKS names a folder that keeps Gmsh's blocks from run to run
# (gmsh_block.sh).
# With BENCH_SMOKE=1 (CI) the block is 8^3, each path runs once, meshio is not run and no time
# is judged: a crash or a wrong count fails.
#   bench/read_vs_meshio.sh [build-folder] [EDGE]
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../build}")
smoke=${BENCH_SMOKE:-0}
edge=${2:-$([ "$smoke" = 1 ] && echo 8 || echo 98)}
runs=${BENCH_RUNS:-$([ "$smoke" = 1 ] && echo 1 || echo 3)}
prog=$build/tolvanrix
drive=$build/tolvanrix-drive
check_read=$build/bench_deck_read
python=/usr/bin/python3
command -v gmsh > /dev/null || { echo "gmsh is not installed (scripts/deps.sh bench)" >&2; exit 1; }
for b in "$prog" "$drive" "$check_read"; do [ -x "$b" ] || { echo "missing $b" >&2; exit 1; }; done
meshio=1
if [ "$smoke" = 1 ] || ! $python -c 'import meshio' 2> /dev/null; then meshio=0; fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT=$work/root
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
nodes=$(( (edge + 1) ** 3 ))
elems=$(( edge ** 3 ))

. "$(dirname "$0")/gmsh_block.sh"
gmsh_block "$edge" "$work/block.inp"
gmsh_block "$edge" "$work/gmsh.bdf"
# meshio reads bulk data only after a BEGIN BULK line, which Gmsh does not write.
{ echo "BEGIN BULK"; cat "$work/gmsh.bdf"; } > "$work/block.nas"
rm "$work/gmsh.bdf"
printf 'end\n \n' > "$work/empty.kzt"
printf '\n' > "$work/empty.steps"
printf '*HEADING\n' > "$work/empty.inp"

now() { date +%s.%N; }
# The user and system seconds of a /usr/bin/time -v report.
cpu_seconds() {
  awk -F': ' '/User time \(seconds\)|System time \(seconds\)/ { s += $2 } END { printf "%.3f\n", s }' "$1"
}
# best CMD...: the best seconds of $runs runs of a command; its peak memory (kB) in $work/peak
# (that of the best run) and the least processor seconds of the runs in $work/cpu (on a machine
# other work shares, the run best by the clock is not the one that spent least: each is the best
# of its own); the output of the last run in $work/out.
best() {
  local b="" t0 t1 t c cpu=""
  for _ in $(seq "$runs"); do
    t0=$(now)
    if ! /usr/bin/time -v -o "$work/time" "$@" > "$work/out" 2> "$work/err"; then
      echo "FAILED: $*" >&2
      tail -n 5 "$work/out" "$work/err" >&2
      [ -f "$work/list.txt" ] && iconv -f CP932 -t UTF-8 "$work/list.txt" | tail -3 >&2
      exit 1
    fi
    t1=$(now)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$b" ] || [ "$(echo "$t < $b" | bc -l)" = 1 ]; then
      b=$t
      sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time" > "$work/peak"
    fi
    c=$(cpu_seconds "$work/time")
    if [ -z "$cpu" ] || [ "$(echo "$c < $cpu" | bc -l)" = 1 ]; then cpu=$c; fi
  done
  echo "$cpu" > "$work/cpu"
  echo "$b"
}
# The counts as the status bar shows them after a script run.
check_counts() {  # what, file with the dumps
  if ! grep -q "StatusBar1.items\[1\]=節点=$nodes 最大番号=[0-9]* 要素=$elems" "$2"; then
    echo "FAILED: $1: not $nodes nodes and $elems elements:" >&2
    cat "$2" >&2
    exit 1
  fi
}

# The first start in a fresh TOLVANRIX_ROOT creates the work folders (said once: "... を作成します
# 初回のみ"), which costs several times an empty start; a start before the timing makes them, so
# that every timed start (the empty one that is subtracted too) finds them.
"$prog" "$work/out.dat" "$work/empty.kzt" "$work/list.txt" > /dev/null 2>&1 || true
empty_start=$(best "$prog" "$work/out.dat" "$work/empty.kzt" "$work/list.txt")
empty_start_cpu=$(cat "$work/cpu")
empty_drive=$(best "$drive" "$work/empty.steps")
empty_drive_cpu=$(cat "$work/cpu")
empty_check=$(best "$check_read" "$work/empty.inp" 1000000 nodes)
empty_check_cpu=$(cat "$work/cpu")
printf 'block: %d nodes, %d hexahedra; empty start %.3f s (processor %.3f s), empty driver run %.3f s (processor %.3f s), empty check read %.3f s (processor %.3f s)\n' \
  "$nodes" "$elems" "$empty_start" "$empty_start_cpu" "$empty_drive" "$empty_drive_cpu" "$empty_check" "$empty_check_cpu"
for ext in inp nas; do
  file=$work/block.$ext
  echo "== block.$ext ($(du -h "$file" | cut -f1))"
  item=$([ $ext = inp ] && echo Read_ABAQ || echo Read_nas)
  # The script's file input.
  printf 'inputfile,block,.%s\nend\n \n' "$ext" > "$work/read_$ext.kzt"
  t=$(best "$prog" "$work/out.dat" "$work/read_$ext.kzt" "$work/list.txt")
  script_s=$(echo "$t - $empty_start" | bc -l)
  script_whole_cpu=$(cat "$work/cpu")
  script_cpu=$(echo "$script_whole_cpu - $empty_start_cpu" | bc -l)
  script_peak=$(cat "$work/peak")
  iconv -f CP932 -t UTF-8 "$work/list.txt" | grep -q "block.$ext" || { echo "FAILED: the script did not read block.$ext" >&2; exit 1; }
  # The same start with the driver, for the counts.
  printf 'dump Form1 StatusBar1 items[1]\n' > "$work/count.steps"
  "$drive" "$work/count.steps" "$work/out.dat" "$work/read_$ext.kzt" "$work/list.txt" > "$work/count.out" 2>&1 || true
  check_counts "script file input" "$work/count.out"
  # The read menu.
  printf 'answer open %s\nmenu Form1 %s\n' "$file" "$item" > "$work/menu.steps"
  t=$(best "$drive" "$work/menu.steps")
  menu_s=$(echo "$t - $empty_drive" | bc -l)
  menu_whole_cpu=$(cat "$work/cpu")
  menu_cpu=$(echo "$menu_whole_cpu - $empty_drive_cpu" | bc -l)
  menu_peak=$(cat "$work/peak")
  # The menu read shows no counts: it must end well and name the file in the status bar (the
  # counts of the same reader are checked by the check read below).
  printf 'answer open %s\nmenu Form1 %s\ndump Form1 StatusBar1 items[2]\n' "$file" "$item" > "$work/count.steps"
  if ! "$drive" "$work/count.steps" > "$work/count.out" 2>&1 || ! grep -q "block.$ext" "$work/count.out"; then
    echo "FAILED: read menu:" >&2; cat "$work/count.out" >&2; exit 1
  fi
  # The batch run's check read: the nodes only.
  t=$(best "$check_read" "$file" 1000000 nodes)
  check_s=$(echo "$t - $empty_check" | bc -l)
  check_whole_cpu=$(cat "$work/cpu")
  check_cpu=$(echo "$check_whole_cpu - $empty_check_cpu" | bc -l)
  check_peak=$(cat "$work/peak")
  grep -q "^nodes $nodes elements 0 " "$work/out" || { echo "FAILED: check read: $(cat "$work/out")" >&2; exit 1; }
  printf 'script file input: %.3f s (processor %.3f s; whole run %.3f s), peak %d MB\n' "$script_s" "$script_cpu" "$script_whole_cpu" $((script_peak / 1024))
  printf 'read menu:         %.3f s (processor %.3f s; whole run %.3f s), peak %d MB\n' "$menu_s" "$menu_cpu" "$menu_whole_cpu" $((menu_peak / 1024))
  printf 'check read:        %.3f s (processor %.3f s; whole run %.3f s; reader alone: %s), peak %d MB\n' "$check_s" "$check_cpu" "$check_whole_cpu" "$(cat "$work/out")" $((check_peak / 1024))
  [ $meshio = 1 ] || continue
  t="" meshio_cpu=""
  for _ in $(seq "$runs"); do
    /usr/bin/time -v -o "$work/time" $python -c "
import sys, time, meshio
t, cpu = time.perf_counter(), time.process_time()
m = meshio.read(sys.argv[1], file_format=sys.argv[2])
t, cpu = time.perf_counter() - t, time.process_time() - cpu
n = sum(len(c.data) for c in m.cells)
if len(m.points) != $nodes or n != $elems: sys.exit('meshio read %d points, %d cells' % (len(m.points), n))
print(t, cpu)
" "$file" "$([ $ext = inp ] && echo abaqus || echo nastran)" > "$work/out"
    read -r run_t run_cpu < "$work/out"
    if [ -z "$t" ] || [ "$(echo "$run_t < $t" | bc -l)" = 1 ]; then t=$run_t; fi
    if [ -z "$meshio_cpu" ] || [ "$(echo "$run_cpu < $meshio_cpu" | bc -l)" = 1 ]; then meshio_cpu=$run_cpu; fi
    meshio_peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
  done
  printf 'meshio:            %.3f s (processor %.3f s; meshio.read, best), peak %d MB\n' "$t" "$meshio_cpu" $((meshio_peak / 1024))
  for p in script:$script_s:$script_cpu:$script_whole_cpu:$script_peak menu:$menu_s:$menu_cpu:$menu_whole_cpu:$menu_peak \
    check:$check_s:$check_cpu:$check_whole_cpu:$check_peak; do
    IFS=: read -r name s cpu whole peak <<< "$p"
    printf 'ratio meshio / %-6s %5.1f by the clock, %5.1f by processor time (goal >= 20; %5.1f with the empty run'"'"'s); peak %3d%% of meshio'"'"'s (goal < 100%%)\n' \
      "$name:" "$(echo "$t / $s" | bc -l)" "$(echo "$meshio_cpu / $cpu" | bc -l)" "$(echo "$meshio_cpu / $whole" | bc -l)" $((100 * peak / meshio_peak))
  done
done
