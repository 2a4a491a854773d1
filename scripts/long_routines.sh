#!/usr/bin/env bash
# Lists the functions longer than N lines (default 150) in src/ (or in the files and folders
# given), longest first, and prints how many there are on the last line:
#   bash scripts/long_routines.sh [N] [PATH...]
# A heuristic on braces, not a parser: comments, strings and character literals are skipped;
# a brace opened outside every other body (namespaces and class bodies aside) after a
# parenthesis, with no "=" outside the parentheses, opens a function. A function's length
# runs from the line of its name's parenthesis to its closing brace, both counted.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=150
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then limit=$1; shift; fi
[ $# -gt 0 ] || set -- src

find "$@" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print0 | sort -z |
  xargs -0 awk -v limit="$limit" '
    function reset_pending() { pending = ""; paren_line = 0 }
    # The kind of body a brace opens, from the text before it: n(amespace), c(lass), f(unction), o(ther).
    function kind(text,    flat, prev) {
      if (text ~ /(^|[^A-Za-z0-9_])namespace([^A-Za-z0-9_]|$)/ || text ~ /extern[ \t]*"C"/) return "n"
      if (text ~ /(^|[^A-Za-z0-9_])(struct|class|union|enum)([^A-Za-z0-9_]|$)/ && text !~ /\(/) return "c"
      if (text !~ /\(/) return "o"
      flat = text
      do { prev = flat; gsub(/\([^()]*\)/, "", flat) } while (flat != prev)
      if (flat ~ /=/ && text !~ /operator/) return "o"
      return "f"
    }
    # The name before the first parenthesis of a signature.
    function name_of(text,    head) {
      head = substr(text, 1, index(text, "(") - 1)
      sub(/[ \t]+$/, "", head)
      if (match(head, /[A-Za-z0-9_:~<>=!+*\/&|\[\]-]+$/)) return substr(head, RSTART, RLENGTH)
      return "?"
    }
    FNR == 1 { depth = 0; in_comment = 0; outer_f = 0; directive = 0; reset_pending() }
    {
      line = $0
      # Preprocessor lines, with their continuations, hold no bodies.
      if (directive || (!in_comment && line ~ /^[ \t]*#/)) { directive = (line ~ /\\$/); next }
      clean = ""
      n = length(line)
      for (p = 1; p <= n; p++) {
        ch = substr(line, p, 1)
        if (in_comment) {
          if (ch == "*" && substr(line, p + 1, 1) == "/") { in_comment = 0; p++ }
          continue
        }
        two = substr(line, p, 2)
        if (two == "//") break
        if (two == "/*") { in_comment = 1; p++; continue }
        if (ch == "\"" || ch == "\047") {
          # Skip the literal, escapes included; a quote between digits is a digit separator.
          if (ch == "\047" && substr(line, p - 1, 1) ~ /[0-9A-Fa-f]/ && substr(line, p + 1, 1) ~ /[0-9A-Fa-f]/) continue
          for (p++; p <= n; p++) {
            c2 = substr(line, p, 1)
            if (c2 == "\\") { p++; continue }
            if (c2 == ch) break
          }
          clean = clean " "
          continue
        }
        clean = clean ch
      }
      n = length(clean)
      for (p = 1; p <= n; p++) {
        ch = substr(clean, p, 1)
        if (ch == "{") {
          if (outer_f > 0) k = "o"
          else k = kind(pending)
          depth++
          stack[depth] = k
          if (k == "f") { start[depth] = (paren_line ? paren_line : FNR); name[depth] = name_of(pending) }
          if (k == "f" || k == "o") outer_f++
          reset_pending()
        } else if (ch == "}") {
          if (depth > 0) {
            k = stack[depth]
            if (k == "f") {
              len = FNR - start[depth] + 1
              if (len > limit) printf "%5d  %s:%d  %s\n", len, FILENAME, start[depth], name[depth]
            }
            if (k == "f" || k == "o") outer_f--
            depth--
          }
          reset_pending()
        } else if (ch == ";") {
          reset_pending()
        } else {
          if (ch == "(" && paren_line == 0 && outer_f == 0) paren_line = FNR
          pending = pending ch
        }
      }
      pending = pending " "
    }
  ' |
  sort -k1,1nr -k2 | awk -v limit="$limit" '{ print } END { printf "%d functions over %d lines\n", NR, limit }'
