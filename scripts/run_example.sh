#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds, and runs a command-line start
# of examples/cantilever.kzt (data file, script, list file), which writes the CalculiX deck of a
# meshed cantilever; then solves the deck with ccx when it is installed and shows the tip's
# displacements.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tolvanrix
out=${1:-$PWD/out}
mkdir -p "$out"
export TOLVANRIX_ROOT=${TOLVANRIX_ROOT:-$out/root}
status=0
./build/tolvanrix "$out/cantilever.inp" "$PWD/examples/cantilever.kzt" "$out/cantilever_list.txt" || status=$?
echo "exit code $status; list file $out/cantilever_list.txt (last lines):"
iconv -f CP932 -t UTF-8 "$out/cantilever_list.txt" | tr -d '\r' | tail -3
[ "$status" -eq 0 ] || exit "$status"
echo "deck: $out/cantilever.inp"
if command -v ccx >/dev/null 2>&1; then
  (cd "$out" && ccx -i cantilever >ccx.log 2>&1)
  echo "tip displacements (node, ux, uy, uz) from $out/cantilever.dat:"
  grep -A12 displacements "$out/cantilever.dat" | grep -E '^ +[0-9]'
fi
