#!/usr/bin/env bash
# Fails when a function of src/ is longer than 150 lines (scripts/long_routines.sh), unless it is
# one of the known exceptions below, each named with the file it is in; an exception that is no
# longer over the limit fails too, so that the list only shrinks.
#   bash scripts/check_routine_length.sh
set -euo pipefail
cd "$(dirname "$0")/.."
limit=150
# "file function": routines whose split is under way on a branch of its own.
known=(
)
long=$(bash scripts/long_routines.sh "$limit" src | sed '$d')
status=0
while read -r len where name; do
  [ -n "${len:-}" ] || continue
  file=${where%:*}
  if printf '%s\n' "${known[@]}" | grep -qxF "$file $name"; then
    echo "routine length: $where $name has $len lines (a known exception)"
  else
    echo "routine length: ERROR $where $name has $len lines, more than $limit: split it"
    status=1
  fi
done <<< "$long"
for k in "${known[@]}"; do
  if ! awk '{ sub(/:[0-9]+$/, "", $2); print $2 " " $3 }' <<< "$long" | grep -qxF "$k"; then
    echo "routine length: ERROR $k is no longer over $limit lines: take it off the known exceptions"
    status=1
  fi
done
exit $status
