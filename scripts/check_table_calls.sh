#!/usr/bin/env bash
# Counts the calls that a command folder makes through the handler table (core/command_handlers.h)
# into an entry that another command folder or a higher layer fills, or that no folder fills yet
# (a folder still to come), and fails when there is one. The table is the dispatcher's: a command folder calls its own code directly, shares code
# through core and raises what a higher layer must hear through core/notifications.h.
#   bash scripts/check_table_calls.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
folders='mesh|output|view|solver|import|post|heatx|help'

# Every entry, then who fills it: "h.NAME = ..." in a folder's own code, and in the program's
# wiring (app/state.cpp) "handlers.NAME = &namespace::..." by the namespace of the function.
entries=$(sed -n 's/^.*X([A-Za-z]*, \([A-Za-z_0-9]*\)).*$/\1/p' src/core/command_handlers.h)
owners=$(
  grep -rnE '^\s*h\.[A-Za-z_0-9]+\s*=' src --include=*.cpp | grep -v '^src/app/' |
    sed -E 's#^src/([^/]+)/.*h\.([A-Za-z_0-9]+)\s*=.*#\2 \1#'
  grep -nE '^\s*handlers\.[A-Za-z_0-9]+\s*=\s*&?[a-z]+::' src/app/state.cpp |
    sed -E 's#^.*handlers\.([A-Za-z_0-9]+)\s*=\s*&?([a-z]+)::.*#\1 \2#; s# importer$# import#'
)

find src -type f \( -name '*.h' -o -name '*.cpp' \) | grep -E "^src/($folders)/" | LC_ALL=C sort |
  awk -v entries="$entries" -v owners="$owners" '
BEGIN {
  n = split(entries, e, "\n"); for (k = 1; k <= n; k++) entry[e[k]] = 1
  n = split(owners, o, "\n"); for (k = 1; k <= n; k++) { split(o[k], f, " "); owner[f[1]] = f[2] }
}
{
  file = $0
  split(file, parts, "/"); from = parts[2]
  ln = 0
  while ((getline line < file) > 0) {
    ln++
    delete seen
    rest = line
    # h.NAME, handlers.NAME, handlers(st).NAME (the table and its aliases) and
    # CommandHandlers::NAME (a pointer to an entry).
    while (match(rest, /(^|[^A-Za-z_0-9])(h|handlers|handlers\([a-z]*\))\.[A-Za-z_0-9]+|CommandHandlers::[A-Za-z_0-9]+/)) {
      hit = substr(rest, RSTART, RLENGTH)
      after = substr(rest, RSTART + RLENGTH)
      rest = after
      name = hit
      sub(/^.*[.:]/, "", name)
      if (!(name in entry) || (name in seen)) continue
      if (after ~ /^[ \t]*=[^=]/) continue    # filling the entry, not calling it
      seen[name] = 1
      to = (name in owner) ? owner[name] : ""
      if (to == from || to == "script") continue    # its own entry, or one of the layer below
      calls++
      print "table: " file ":" ln " " from " calls " name (to == "" ? ", which no folder fills yet" : " of " to)
    }
  }
  close(file)
}
END {
  if (calls) { print "table: " calls " calls into another folder'"'"'s entries of the handler table"; exit 1 }
  print "table: no command folder calls another through the handler table"
}'
