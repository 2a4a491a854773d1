#!/usr/bin/env bash
# How many objects a change to one header costs: in a built folder, touches each header, asks
# ninja what it would rebuild (without building) and puts the header's mtime back, so the folder
# stays up to date. Prints, a header a line, the objects of src/ and all objects (tests too)
# that would be compiled again, against the totals.
#   scripts/rebuild_count.sh [BUILD_FOLDER [HEADER...]]   (headers relative to src/)
# Without headers: the largest and a small window, the state, the widget model and the platform.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
headers=("$@")
[ ${#headers[@]} -gt 0 ] || headers=(forms/TForm1.h forms/TForm3.h core/state.h gui/widgets.h platform/platform.h)

[ -f "$build/build.ninja" ] || { echo "rebuild_count: $build is not a configured ninja folder"; exit 2; }
# Objects are the outputs "CMakeFiles/<target>.dir/<path>.cpp.o"; those below src/ are the
# program's own, the others are tests, tools, benchmarks and fuzz harnesses.
objects() { grep -oE 'CMakeFiles/[^ ]+\.cpp\.o$' || true; }
all_objects=$(ninja -C "$build" -t targets all | sed -n 's/^\(CMakeFiles\/[^:]*\.cpp\.o\): .*/\1/p')
total_all=$(printf '%s\n' "$all_objects" | grep -c .)
total_src=$(printf '%s\n' "$all_objects" | grep -c '\.dir/src/')
# Objects already out of date are left out of every count (and said), so that a partly built
# folder still gives a lower bound.
stale=$(ninja -C "$build" -n | objects | sort)
[ -z "$stale" ] || echo "rebuild_count: $build is not up to date ($(printf '%s\n' "$stale" | grep -c .) objects to build); counts leave them out"

reference=$(mktemp)
trap 'rm -f "$reference"' EXIT
printf '%-24s %14s %14s\n' header "src objects" "all objects"
for h in "${headers[@]}"; do
  file=src/$h
  [ -f "$file" ] || { echo "rebuild_count: no $file"; exit 2; }
  touch -r "$file" "$reference"
  touch "$file"
  rebuilt=$(comm -13 <(printf '%s\n' "$stale") <(ninja -C "$build" -n | objects | sort))
  touch -r "$reference" "$file"
  n_all=$(printf '%s\n' "$rebuilt" | grep -c . || true)
  n_src=$(printf '%s\n' "$rebuilt" | grep -c '\.dir/src/' || true)
  printf '%-24s %14s %14s\n' "$h" "$n_src/$total_src" "$n_all/$total_all"
done
