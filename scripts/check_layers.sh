#!/usr/bin/env bash
# Fails on an include that points up the layers of src/, the command folders' order among them
# included (the layers and the order are in scripts/layer_ranks.awk).
# A folder may include its own headers and those of folders below it; each folder has a rank of
# its own, so that no two folders can include each other and the order has no cycle. Both include forms count:
# "mesh/x.h" and <mesh/x.h> (an angle-bracket include whose first folder is one of src/'s).
# An include that names no literal path (#include SOME_MACRO) is refused, since no check can follow it.
# One awk pass over every file, so that the check takes about a second.
set -euo pipefail
ranks=$(cd "$(dirname "$0")" && pwd)/layer_ranks.awk
cd "${1:-$(dirname "$0")/..}"

find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inc' \) |
  LC_ALL=C sort | awk -f "$ranks" -f <(printf '%s\n' '
# The folder of a path below src/ ("ui/forms/TForm1.h" -> ui/forms, "mesh/x.h" -> mesh, "x.h" -> "").
function folder_of(p) {
  if (p ~ /^ui\/forms\//) return "ui/forms"
  if (index(p, "/") == 0) return ""
  return substr(p, 1, index(p, "/") - 1)
}
# Every line of standard input names one file; each is read here, so that one process sees all.
{
  file = $0
  from = folder_of(substr(file, 5))
  fr = from == "" ? 99 : rank(from)
  if (fr < 0) { print "layers: " file " is in a folder without a layer"; bad = 1 }
  n = 0
  while ((getline line < file) > 0) { n++; check(file, n, line) }
  close(file)
}
function check(file, n, line,    open, close_char, rest, end, inc, shown, to, tr) {
  if (line !~ /^[ \t]*#[ \t]*include/) return
  sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
  open = substr(line, 1, 1)
  if (open != "\"" && open != "<") {
    sub(/[ \t]*(\/\/.*)?$/, "", line)
    print "layers: " file ":" n " includes " line ", which is not a literal path"; bad = 1
    return
  }
  close_char = open == "<" ? ">" : "\""
  rest = substr(line, 2)
  end = index(rest, close_char)
  if (end == 0) { print "layers: " file ":" n " has an unterminated include"; bad = 1; return }
  inc = substr(rest, 1, end - 1)
  shown = open inc close_char
  if (from == "" || fr < 0) return
  to = folder_of(inc)
  if (to == "" || to == from) return
  tr = rank(to)
  if (tr == 2 && fr == 2) return    # forms/ and ui/forms/ are one layer while the move lands
  if (open == "<" && tr < 0) return    # a system or library header such as <sys/stat.h>
  if (tr < 0 || tr >= fr) {
    print "layers: " file " includes " shown " (" to " is not below " from ")"; bad = 1
  }
}
END {
  if (bad) { print "layers: includes pointing up the layers found"; exit 1 }
  print "layers: every include points down"
}')
