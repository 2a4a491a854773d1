#!/usr/bin/env bash
# The benchmarks run beside the program that a user keeps open on the same machine: each takes
# a runtime folder of its own, so the open program does not decline their starts ("already
# running"). The open program here is a window start in this test's runtime folder, which the
# scripts find in their environment as they would the user's, and a second task beside it (its
# instance lock held as a second task holds it), so that any start in that folder is declined.
#   bash tests/display/beside_open_window.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

start_driver open
ask idle > /dev/null
locks=$XDG_RUNTIME_DIR/tolvanrix
check "the open window holds an instance lock in the shared runtime folder" test -n "$(ls "$locks" 2> /dev/null)"
# The second task's lock file: its caption's bytes (CP932) in hex, in either language.
second=()
for caption in "表示関連   Task-2" "Set View   Task-2"; do
  second+=("$locks/i-$(printf '%s' "$caption" | iconv -f UTF-8 -t CP932 | od -An -tx1 | tr -d ' \n').lock")
done
python3 -c '
import fcntl, sys, time
held = [open(p, "a+") for p in sys.argv[1:]]
for f in held: fcntl.lockf(f, fcntl.LOCK_SH)
print("held", flush=True)
time.sleep(3600)' "${second[@]}" > "$root/w/second.out" &
second_pid=$!
trap 'kill "$second_pid" 2> /dev/null; [ -n "${KEEP:-}" ] || rm -rf "$root"' EXIT
for _ in $(seq 100); do grep -q held "$root/w/second.out" && break; sleep 0.1; done
# A command-line start in the shared folder is declined: what the scripts must not meet.
printf 'end\n \n' > "$root/w/empty.kzt"
"$bin" "$root/w/out.dat" "$root/w/empty.kzt" "$root/w/list.txt" > /dev/null 2>&1
check "a start in the open program's runtime folder is declined" test $? = 3

# Every benchmark that starts the program gives it a root of its own and a runtime folder of
# its own; the one of command-line starts alone (six starts at the default capacity) runs here
# beside the open program.
for script in "$src"/bench/*.sh; do
  grep -q '^export TOLVANRIX_ROOT' "$script" || continue
  check "bench/$(basename "$script") takes a runtime folder of its own" grep -q 'export.*XDG_RUNTIME_DIR=' "$script"
done
BENCH_SMOKE=1 bash "$src/bench/startup.sh" "$bin" > "$root/w/startup.log" 2>&1
code=$?
check "bench/startup.sh runs beside the open program" test $code = 0
[ $code = 0 ] || tail -5 "$root/w/startup.log"

ask idle > /dev/null
check "the open program is still running" kill -0 "$driver_pid"
stop_driver
finish
