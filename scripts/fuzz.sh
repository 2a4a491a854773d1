#!/usr/bin/env bash
# Fuzzes every harness of fuzz/ for a bounded time each and fails when one crashed or reported a
# sanitizer error. Usage: scripts/fuzz.sh [seconds-per-harness] [build-folder]
# (defaults: 30, build-san). The harnesses come from the sanitizer build of scripts/test.sh
# --sanitize: libFuzzer's driver around the GCC-built objects, each started from its corpus in
# fuzz/corpus/NAME (real files; fuzz/README.md says how they were made).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build="$(realpath "${2:-build-san}")"
src="$PWD"

shopt -s nullglob
harnesses=("$build"/fuzz_*)
if [ ${#harnesses[@]} -eq 0 ]; then
  echo "fuzz: no harness in $build (build it with scripts/test.sh --sanitize)"; exit 1
fi

# A quarantine of 16 MB, not the 256 MB default: freed memory is still held back long enough to
# catch a use after free within an input (an input is at most 64 KB), but memory comes back warm.
# With 256 MB every allocation landed on cold, freshly mapped pages: page faults and zeroing were
# a third to half of an input's time (a listing input took 2.8 ms of processor time, 1.1 with 16).
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=16
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# One harness a core at a time: each measures its own rate, and the stage takes the time of a
# few harnesses instead of all of them in turn.
jobs=${TOLVA_JOBS:-$(nproc)}
fuzz_one() {
  local h=$1 name=${1##*/fuzz_}
  local work="$build/fuzz/$name"
  rm -rf "$work"; mkdir -p "$work/corpus" "$work/run"
  local seeds=("$src/fuzz/corpus/$name")
  [ -d "${seeds[0]}" ] || seeds=()
  # New inputs go to the work corpus, the committed seeds stay as they are; the harness runs in
  # a folder of its own, as a script may write files. The entropic schedule is off: its count
  # of every edge an input reaches took half the time of an input (thousands of edges a read
  # at -O0), and in a run of seconds twice the inputs found more than the better schedule did.
  if (cd "$work/run" && "$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=65536 -entropic=0 -print_final_stats=1 -artifact_prefix="$work/" \
        "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1); then
    local execs rate
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log")
    echo "fuzz: $name: no crash in ${seconds} s (${execs:-?} inputs, ${rate:-?} a second)" >"$work/result"
  else
    { tail -40 "$work/log"
      echo "fuzz: $name: crash; the input is in $work/ (crash-*, leak-*, timeout-*, oom-*)"; } >"$work/result"
    touch "$work/crashed"
  fi
}

for h in "${harnesses[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$h" &
done
wait
# Reported in the harnesses' order once all have ended, so that no two reports interleave.
failed=0
for h in "${harnesses[@]}"; do
  work="$build/fuzz/${h##*/fuzz_}"
  cat "$work/result" 2>/dev/null || { echo "fuzz: ${h##*/fuzz_}: ended without a report"; failed=1; }
  [ ! -e "$work/crashed" ] || failed=1
done
exit $failed
