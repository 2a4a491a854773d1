#!/usr/bin/env bash
# Deck writing against Gmsh: a script builds a 98 x 98 x 98 block of hexahedra (970,299 nodes,
# 941,192 elements: a 98 x 98 shell plate extruded layer by layer) and a command-line start saves
# it as a CalculiX deck (nodes and the C3D8 element block), and as a NASTRAN deck (fixed-field
# GRID and CHEXA cards). The saving time is the start minus the same start without output commands.
# Gmsh (Debian's gmsh, needed by this benchmark only) writes the same block, meshed once into
# block.msh, as .inp: its writing time is reading the mesh and writing the deck minus reading the
# mesh alone. Each time is the best of three. Under load those differences of whole runs are
# noisy, so the writing span of each deck (its file's birth to last modification time) is
# printed as well, for both programs. Prints deck bytes per second of both, their ratio
# (goal: ours at least 3 times Gmsh's) and the peak memory of each writing run (/usr/bin/time -v).
#   bench/deck_vs_gmsh.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
command -v gmsh >/dev/null || { echo "gmsh is not installed (apt-get install gmsh)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

n=$([ "${BENCH_SMOKE:-0}" = 1 ] && echo 9 || echo 99)  # nodes along an edge (9 in the smoke run of CI)
e=$((n - 1))            # elements along an edge
layer=$((n * n))        # node number offset of one layer
shells=$((e * e))
nodes=$((n * n * n))
elems=$((e * e * e))
block() {
  printf 'loop1,k=0,k=%d\nloop2,j=0,j=%d\n' "$e" "$e"
  printf 'node,(k*%d+j)*%d+1,0,j,k,(k*%d+j)*%d+%d,%d,j,k\n' "$n" "$n" "$n" "$n" "$n" "$e"
  printf 'loopend2\nloopend1\n'
  printf 'loop1,j=0,j=%d\nloop2,i=0,i=%d\n' $((e - 1)) $((e - 1))
  printf 'elem,j*%d+i+1,j*%d+i+2,j*%d+i+%d,j*%d+i+%d\n' "$n" "$n" "$n" $((n + 2)) "$n" $((n + 1))
  printf 'loopend2\nloopend1\n'
  printf 'elemcopy,shellsolid,%d,1,%d\n' "$layer" "$shells"
  printf 'loop1,k=2,k=%d\nelemcopy,solidshell5678,0,-%d,,add\nelemcopy,shellsolid,%d,-%d\nloopend1\n' \
    "$e" "$shells" "$layer" "$shells"
  printf 'nodesel,all\nelemsel,all\n'
}
# The last line of a script text never runs, hence the blank line after "end".
{ printf 'solver,calculix,.inp\n'; block; printf 'end\n \n'; } > "$work/rebuild_calc.kzt"
{ printf 'solver,calculix,.inp\n'; block
  printf 'output,"*NODE, NSET=NALL"\noutput_node,calc\noutput,"*ELEMENT, TYPE=C3D8, ELSET=EALL"\noutput_elem,calc\nend\n \n'
} > "$work/calc.kzt"
{ printf 'solver,nenas,.nas\nformat,8,1,,8\n'; block; printf 'end\n \n'; } > "$work/rebuild_nas.kzt"
{ printf 'solver,nenas,.nas\nformat,8,1,,8\n'; block
  printf 'output,"BEGIN BULK"\noutput_node,nastran,fix\noutput_elem,hexa\noutput,"ENDDATA"\nend\n \n'
} > "$work/nas.kzt"

# best of three: seconds of a command; the peak memory of the last run goes to $work/peak_kb
best_of_three() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    if ! /usr/bin/time -v -o "$work/time.txt" "$@" > "$work/console.txt" 2>&1; then
      echo "FAILED: $*" >&2
      tail -5 "$work/console.txt" >&2
      exit 1
    fi
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt" > "$work/peak_kb"
  echo "$best"
}

# The writing span of a run: from the deck file's creation to its last write (the file's birth
# and modification times), free of the model building around it. Best of three; "seconds".
span_of_three() {  # file, command...
  local file=$1 best="" t
  shift
  for _ in 1 2 3; do
    rm -f "$file"  # a new file, so that its birth time is this run's
    "$@" > "$work/console.txt" 2>&1 || { echo "FAILED: $*" >&2; exit 1; }
    t=$(stat -c '%.9Y - %.9W' "$file" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

ours() {  # name, script, rebuild script, expected lines -> "seconds bytes peak_kb"
  local rebuild total lines bytes
  rebuild=$(best_of_three "$prog" "$work/out.dat" "$work/$3" "$work/$3.txt")
  total=$(best_of_three "$prog" "$work/out.dat" "$work/$2" "$work/$2.txt")
  lines=$(wc -l < "$work/out.dat")
  if [ "$lines" -ne "$4" ]; then
    echo "FAILED: $1 deck has $lines lines, expected $4" >&2
    iconv -f CP932 -t UTF-8 "$work/$2.txt" | tail -3 >&2
    exit 1
  fi
  bytes=$(stat -c %s "$work/out.dat")
  echo "$(echo "$total - $rebuild" | bc -l) $bytes $(cat "$work/peak_kb")"
}

# Gmsh: the same block (unit cubes, 98 along each edge), hexahedra by a structured extrusion.
cat > "$work/block.geo" <<GEO
Point(1) = {0, 0, 0};
l[] = Extrude {$e, 0, 0} { Point{1}; Layers{$e}; };
s[] = Extrude {0, $e, 0} { Line{l[1]}; Layers{$e}; Recombine; };
v[] = Extrude {0, 0, $e} { Surface{s[1]}; Layers{$e}; Recombine; };
Physical Volume(1) = {v[1]};
GEO
gmsh "$work/block.geo" -3 -format msh4 -o "$work/block.msh" > "$work/gmsh_mesh.txt" 2>&1
read_only=$(best_of_three gmsh "$work/block.msh" -)
with_inp=$(best_of_three gmsh "$work/block.msh" -0 -format inp -o "$work/gmsh.inp")
gmsh_peak=$(cat "$work/peak_kb")
gmsh_bytes=$(stat -c %s "$work/gmsh.inp")
gmsh_s=$(echo "$with_inp - $read_only" | bc -l)
gmsh_rate=$(echo "$gmsh_bytes / $gmsh_s" | bc -l)
gmsh_span=$(span_of_three "$work/gmsh.inp" gmsh "$work/block.msh" -0 -format inp -o "$work/gmsh.inp")

read -r calc_s calc_bytes calc_peak < <(ours CalculiX calc.kzt rebuild_calc.kzt $((nodes + elems + 2)))
read -r nas_s nas_bytes nas_peak < <(ours NASTRAN nas.kzt rebuild_nas.kzt $((nodes + 2 * elems + 2)))
calc_span=$(span_of_three "$work/out.dat" "$prog" "$work/out.dat" "$work/calc.kzt" "$work/calc.kzt.txt")
nas_span=$(span_of_three "$work/out.dat" "$prog" "$work/out.dat" "$work/nas.kzt" "$work/nas.kzt.txt")
calc_rate=$(echo "$calc_bytes / $calc_s" | bc -l)
nas_rate=$(echo "$nas_bytes / $nas_s" | bc -l)

printf 'block: %d nodes, %d hexahedra\n' "$nodes" "$elems"
printf 'Gmsh .inp:          %6.1f MB in %6.3f s = %7.1f MB/s   peak memory %d MB\n' \
  "$(echo "$gmsh_bytes / 1000000" | bc -l)" "$gmsh_s" "$(echo "$gmsh_rate / 1000000" | bc -l)" $((gmsh_peak / 1024))
printf 'Tolvanrix CalculiX: %6.1f MB in %6.3f s = %7.1f MB/s   peak memory %d MB\n' \
  "$(echo "$calc_bytes / 1000000" | bc -l)" "$calc_s" "$(echo "$calc_rate / 1000000" | bc -l)" $((calc_peak / 1024))
printf 'Tolvanrix NASTRAN:  %6.1f MB in %6.3f s = %7.1f MB/s   peak memory %d MB\n' \
  "$(echo "$nas_bytes / 1000000" | bc -l)" "$nas_s" "$(echo "$nas_rate / 1000000" | bc -l)" $((nas_peak / 1024))
printf 'ratio CalculiX / Gmsh bytes per second: %.2f (goal >= 3)\n' "$(echo "$calc_rate / $gmsh_rate" | bc -l)"
printf 'writing spans (file created to last write): Gmsh %.3f s = %.1f MB/s, CalculiX %.3f s = %.1f MB/s, NASTRAN %.3f s = %.1f MB/s\n' \
  "$gmsh_span" "$(echo "$gmsh_bytes / $gmsh_span / 1000000" | bc -l)" "$calc_span" \
  "$(echo "$calc_bytes / $calc_span / 1000000" | bc -l)" "$nas_span" "$(echo "$nas_bytes / $nas_span / 1000000" | bc -l)"
printf 'ratio CalculiX / Gmsh bytes per second over the writing spans: %.2f (goal >= 3)\n' \
  "$(echo "($calc_bytes / $calc_span) / ($gmsh_bytes / $gmsh_span)" | bc -l)"
