#!/usr/bin/env bash
# Speed of the shell-to-solid extrusion through a command-line start: a generated script defines
# the nodes of five layers of a 401 x 401 grid (804,005 nodes), the 160,000 shells of a 400 x 400
# plate on the bottom layer, and extrudes the plate into four layers of hexahedra (640,000): the
# first layer in place, each further one by adding the top faces as shells and extruding them.
# Prints the wall time of the start (best of three) beyond the empty start, for the plate alone
# and for the plate with the extrusion, and their difference (the extrusion lines alone).
#   bench/extrusion.sh [path/to/tolvanrix]
set -euo pipefail
prog=${1:-$(dirname "$0")/../build/tolvanrix}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TOLVANRIX_ROOT="$work/root"
mkdir -p "$TOLVANRIX_ROOT"
# A runtime folder of its own: a Tolvanrix open on the machine would decline the starts.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 -p "$XDG_RUNTIME_DIR"

plate='loop1,k=0,k=4
loop2,i=0,i=400
node,k*250000+i*500+1,0,i*0.1,k*0.25,k*250000+i*500+401,40,i*0.1,k*0.25
loopend2
loopend1
loop1,i=0,i=399
loop2,j=0,j=399
elem,i*500+j+1,i*500+j+2,i*500+j+502,i*500+j+501
loopend2
loopend1'
extrusion='elemcopy,shellsolid,250000,1,160000
loop1,k=2,k=4
elemcopy,solidshell5678,0,-160000,,add
elemcopy,shellsolid,250000,-160000
loopend1'
# The last line of a script text never runs, hence the blank line after "end".
printf '%s\nend\n \n' "$plate" > "$work/plate.kzt"
printf '%s\n%s\nend\n \n' "$plate" "$extrusion" > "$work/extrusion.kzt"
printf 'end\n \n' > "$work/empty.kzt"

run() {  # script -> seconds of the command-line start, the best of three
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    if ! "$prog" "$work/out.nas" "$work/$1" "$work/$1.txt" > "$work/console.txt" 2>&1; then
      echo "FAILED: $prog $1" >&2
      iconv -f CP932 -t UTF-8 "$work/$1.txt" 2>/dev/null | grep -iE 'erro|エラ' | head -3 >&2 || true
      exit 1
    fi
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}

empty=$(run empty.kzt)
plate_t=$(run plate.kzt)
total=$(run extrusion.kzt)
if ! iconv -f CP932 -t UTF-8 "$work/extrusion.kzt.txt" | grep -qE 'transported elements=160000|変換要素数=160000'; then
  echo "FAILED: the extrusion lines did not convert the plate" >&2
  exit 1
fi
printf 'empty start:                          %.3f s\n' "$empty"
printf 'plate (804,005 nodes, 160,000 shells): %.3f s beyond the empty start\n' "$(echo "$plate_t - $empty" | bc -l)"
printf 'plate and extrusion (640,000 hexa):    %.3f s beyond the empty start\n' "$(echo "$total - $empty" | bc -l)"
printf 'the extrusion lines alone:             %.3f s\n' "$(echo "$total - $plate_t" | bc -l)"
