#!/usr/bin/env bash
# Fails when a folder's library needs a symbol that only a library of a higher layer or of a
# sibling command folder defines (and neither the library itself nor a lower layer's does):
# (the layers are in scripts/layer_ranks.awk).
# Such a call links today only because the program lists the libraries once and the higher object
# was already pulled in; the include check does not see it when the declaration is repeated by hand.
#   bash scripts/check_symbols.sh BUILD_DIR
set -euo pipefail
ranks=$(cd "$(dirname "$0")" && pwd)/layer_ranks.awk
build=${1:?usage: check_symbols.sh BUILD_DIR}
shopt -s nullglob
libs=("$build"/libtolva_*.a)
if [ ${#libs[@]} -eq 0 ]; then
  echo "symbols: no libtolva_*.a in $build"
  exit 1
fi

# nm -P: "archive[member]: name type value size"; names stay mangled (no spaces) until the report.
report=$(nm -A -P "${libs[@]}" 2>/dev/null | awk -f "$ranks" -f <(printf '%s\n' '
{
  where = $1
  sub(/:$/, "", where)
  lib = where
  sub(/\[.*$/, "", lib)
  sub(/^.*\//, "", lib)
  folder = lib
  sub(/^libtolva_/, "", folder)
  sub(/\.a$/, "", folder)
  r = rank(folder)
  if (r < 0) next    # not a folder library (test support and the like)
  name = $2
  type = $3
  if (type == "U") {
    n_undef++
    u_lib[n_undef] = lib; u_rank[n_undef] = r; u_name[n_undef] = name; u_where[n_undef] = where
    sub(/^.*\//, "", u_where[n_undef])
  } else if (type ~ /^[TDBRWVGSiu]$/) {
    if (!((name SUBSEP lib) in seen)) {
      seen[name, lib] = 1
      defs[name] = defs[name] " " lib
      if (!(name in low) || r < low[name]) low[name] = r
    }
    own[name, lib] = 1
  }
}
END {
  bad = 0
  for (k = 1; k <= n_undef; k++) {
    name = u_name[k]
    if (!(name in defs)) continue          # a system or third-party symbol
    if ((name SUBSEP u_lib[k]) in own) continue
    if (low[name] < u_rank[k]) continue    # a lower layer defines it
    key = u_lib[k] SUBSEP name
    if (key in said) continue
    said[key] = 1
    by = defs[name]
    sub(/^ /, "", by)
    print "symbols: " u_where[k] " uses " name " defined only in " by
    bad++
  }
  if (bad) exit 1
}') | c++filt) && rc=0 || rc=$?

if [ -n "$report" ]; then printf '%s\n' "$report" | LC_ALL=C sort; fi
if [ "$rc" -ne 0 ]; then
  echo "symbols: $(printf '%s\n' "$report" | grep -c .) uses pointing up or across the layers found"
  exit 1
fi
echo "symbols: every library uses only its own layer and those below"
