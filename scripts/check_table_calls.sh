#!/usr/bin/env bash
# Counts the calls that a command folder makes through the handler table (core/command_handlers.h)
# into an entry that another command folder or a higher layer fills, or that no folder fills yet
# (a folder still to come), and fails when there is one. The table is the dispatcher's: a command
# folder calls its own code and that of the folders below it directly (scripts/layer_ranks.awk),
# shares code through core and raises what a higher layer must hear through core/notifications.h.
# A notification that a command folder raises must be answered above it: one that a folder below
# it or beside it answers is a request, which is a direct call instead, and fails the check too.
#   bash scripts/check_table_calls.sh [SOURCE_DIR]
set -euo pipefail
ranks=$(cd "$(dirname "$0")" && pwd)/layer_ranks.awk
cd "${1:-$(dirname "$0")/..}"
folders='mesh|output|view|solver|import|post|heatx|help'

# Every entry, then who fills it: "h.NAME = ..." in a folder's own code, and in the program's
# wiring (app/state.cpp) "handlers.NAME = &namespace::..." by the namespace of the function.
entries=$(sed -n 's/^.*X([A-Za-z]*, \([A-Za-z_0-9]*\)).*$/\1/p' src/core/command_handlers.h)
news=$(test -f src/core/notifications.h && sed -n 's/^.*X([A-Za-z]*, \([A-Za-z_0-9]*\)).*$/\1/p' src/core/notifications.h || true)
owners=$(
  # What the wiring fills with a function of its own or a lambda (first: a named owner below wins).
  grep -rnhE '(^|[^A-Za-z_0-9])handlers\.[A-Za-z_0-9]+\s*=[^=]' src/app --include=*.cpp |
    sed -E 's#^.*handlers\.([A-Za-z_0-9]+)\s*=.*#\1 app#'
  grep -rnE '^\s*h\.[A-Za-z_0-9]+\s*=' src --include=*.cpp | grep -v '^src/app/' |
    sed -E 's#^src/([^/]+)/.*h\.([A-Za-z_0-9]+)\s*=.*#\2 \1#'
  grep -nE '^\s*handlers\.[A-Za-z_0-9]+\s*=\s*&?[a-z]+::' src/app/state.cpp |
    sed -E 's#^.*handlers\.([A-Za-z_0-9]+)\s*=\s*&?([a-z]+)::.*#\1 \2#; s# importer$# import#'
)

find src -type f \( -name '*.h' -o -name '*.cpp' \) | grep -E "^src/($folders)/" | LC_ALL=C sort |
  awk -v entries="$entries" -v news="$news" -v owners="$owners" -f "$ranks" -f <(printf '%s\n' '
BEGIN {
  n = split(entries, e, "\n"); for (k = 1; k <= n; k++) entry[e[k]] = 1
  n = split(news, e, "\n"); for (k = 1; k <= n; k++) if (e[k] != "") notice[e[k]] = 1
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
    # CommandHandlers::NAME or Notifications::NAME (a pointer to an entry).
    while (match(rest, /(^|[^A-Za-z_0-9])(h|handlers|handlers\([a-z]*\))\.[A-Za-z_0-9]+|(CommandHandlers|Notifications)::[A-Za-z_0-9]+/)) {
      hit = substr(rest, RSTART, RLENGTH)
      after = substr(rest, RSTART + RLENGTH)
      rest = after
      name = hit
      sub(/^.*[.:]/, "", name)
      if (!(name in entry || name in notice) || (name in seen)) continue
      if (after ~ /^[ \t]*=[^=]/) continue    # filling the entry, not calling it
      seen[name] = 1
      to = (name in owner) ? owner[name] : ""
      if (name in notice) {
        # News goes up: to a higher layer, or to a command folder after this one.
        if (to == from || rank(to) > rank(from)) continue
        asks++
        print "notice: " file ":" ln " " from " raises " name (to == "" ? ", which no folder answers" : ", which " to " answers: a request, not news going up")
        continue
      }
      if (to == from || to == "script") continue    # its own entry, or one of the layer below
      calls++
      print "table: " file ":" ln " " from " calls " name (to == "" ? ", which no folder fills yet" : " of " to)
    }
  }
  close(file)
}
END {
  if (calls) print "table: " calls " calls into another folder'"'"'s entries of the handler table"
  if (asks) print "notice: " asks " requests through the notifications"
  if (calls || asks) exit 1
  print "table: no command folder calls another through the handler table"
  print "notice: every notification a command folder raises goes up"
}')
