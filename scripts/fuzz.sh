#!/usr/bin/env bash
# Fuzzes the script-line harness (fuzz/script_line.cpp) with AFL++ for a bounded time and fails
# when a crash was found. Usage: scripts/fuzz.sh [seconds]  (default 60).
# The harness is built with afl-g++ in its GCC mode; the sources need -fexec-charset=CP932,
# which only GCC has. That mode has AFL++'s fork server but not its persistent loop (see
# fuzz/script_line.cpp), so every input is one fork of the started program.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

if ! command -v afl-g++ >/dev/null || ! command -v afl-fuzz >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq afl++
fi

export AFL_CC_COMPILER=GCC
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=afl-g++ \
  -DTOLVA_TESTS=OFF -DTOLVA_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_script_line -j "${TOLVA_JOBS:-$(nproc)}"

findings="$build/findings"
rm -rf "$findings"
AFL_SKIP_CPUFREQ=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 AFL_NO_UI=1 \
  afl-fuzz -V "$seconds" -t 2000 -i fuzz/corpus -o "$findings" -- "$build/fuzz_script_line" @@ \
  >"$build/afl.log" 2>&1 || { tail -20 "$build/afl.log"; echo "fuzz: afl-fuzz failed"; exit 1; }

stats="$findings/default/fuzzer_stats"
[ -f "$stats" ] && grep -E '^(execs_done|execs_per_sec|corpus_count|saved_crashes|saved_hangs) ' "$stats"
crashes=$(find "$findings" -path '*/crashes/id:*' -type f | wc -l)
if [ "$crashes" -gt 0 ]; then
  echo "fuzz: $crashes crashing input(s) in $findings/default/crashes"
  exit 1
fi
echo "fuzz: no crash in ${seconds} s"
