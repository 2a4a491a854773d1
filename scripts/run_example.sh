#!/usr/bin/env bash
# The main job on a fresh machine: installs what is missing, builds, and runs a command-line start
# of examples/first.kzt (data file, script, list file), then shows the list file in UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tolvanrix
out=${1:-$PWD/out}
mkdir -p "$out"
export TOLVANRIX_ROOT=${TOLVANRIX_ROOT:-$out/root}
status=0
./build/tolvanrix "$out/first.dat" "$PWD/examples/first.kzt" "$out/first_list.txt" || status=$?
echo "exit code $status; list file $out/first_list.txt:"
iconv -f CP932 -t UTF-8 "$out/first_list.txt" | tr -d '\r'
exit $status
