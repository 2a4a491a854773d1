#!/usr/bin/env bash
# How many objects a change to one header costs: in a built folder, counts the objects whose
# recorded dependencies (ninja -t deps, written by the compiler at the last build) name the
# header, so nothing is touched or built. A dry run (ninja -n) cannot answer this here: the
# folders' globs are re-checked first and a dry run stops at "Re-running CMake".
# Prints, a header a line, the objects of src/ and all objects (tests too) against the totals.
#   scripts/rebuild_count.sh [BUILD_FOLDER [HEADER...]]   (headers relative to src/)
# Without headers: the main window and its parts, a small window, the state, the widget model and
# the platform. The windows' headers are made from their tables in BUILD_FOLDER/generated (a
# changed row of a table changes only the window's design, forms/<Window>_design.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
headers=("$@")
[ ${#headers[@]} -gt 0 ] ||
  headers=(forms/TForm1.h $(cd "$build/generated" 2>/dev/null && ls forms/TForm1_*.h) forms/TForm3.h core/state.h gui/widgets.h
           platform/platform.h)

[ -f "$build/build.ninja" ] || { echo "rebuild_count: $build is not a configured ninja folder"; exit 2; }
deps=$(mktemp)
trap 'rm -f "$deps"' EXIT
# One line an object and dependency: "<object> <dependency>"; objects are the outputs
# "CMakeFiles/<target>.dir/<path>.cpp.o", those below src/ the program's own, the others tests,
# tools, benchmarks and fuzz harnesses.
ninja -C "$build" -t deps | awk '/^[^ ].*\.cpp\.o: #deps/ { sub(/:.*/, ""); o = $0; next }
                                 /^    / && o != "" { print o, $1 }' > "$deps"
total_all=$(cut -d' ' -f1 "$deps" | sort -u | grep -c .)
total_src=$(cut -d' ' -f1 "$deps" | sort -u | grep -c '\.dir/src/')
printf '%-24s %14s %14s\n' header "src objects" "all objects"
for h in "${headers[@]}"; do
  # Dependencies are recorded relative to the build folder or absolute; a made file is the build's.
  if [ -f "src/$h" ]; then a="../src/$h" b="$PWD/src/$h"
  elif [ -f "$build/generated/$h" ]; then a="generated/$h" b="$(cd "$build" && pwd)/generated/$h"
  else echo "rebuild_count: no src/$h nor $build/generated/$h"; exit 2; fi
  hits=$(awk -v a="$a" -v b="$b" '$2 == a || $2 == b { print $1 }' "$deps" | sort -u)
  n_all=$(printf '%s\n' "$hits" | grep -c . || true)
  n_src=$(printf '%s\n' "$hits" | grep -c '\.dir/src/' || true)
  printf '%-24s %14s %14s\n' "$h" "$n_src/$total_src" "$n_all/$total_all"
done
