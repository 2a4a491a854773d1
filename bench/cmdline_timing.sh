# Shared by the command-line start benchmarks (sourced): run_best SCRIPT prints the seconds of
# the best of three command-line starts of $prog with $work/SCRIPT, writing $work/SCRIPT.txt.
run_best() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    if ! "$prog" "$work/out.nas" "$work/$1" "$work/$1.txt" > "$work/console.txt" 2>&1; then
      echo "FAILED: $prog $1" >&2
      cat "$work/console.txt" >&2
      exit 1
    fi
    t1=$(date +%s.%N)
    t=$(echo "$t1 - $t0" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  echo "$best"
}
