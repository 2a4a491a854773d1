#!/usr/bin/env bash
# The layer checks of CI on small trees with deliberate faults: each fault is named and fails the
# run, and a clean tree passes.
#   bash tests/e2e/layer_checks.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
t=$root/tree
mkdir -p "$t/src/core" "$t/src/mesh" "$t/src/post" "$t/src/ui/forms" "$t/src/app"
printf '#include <string>\n#include <sys/stat.h>\n#include "gui/widgets.h"\n' > "$t/src/core/ok.h"
printf '#include "core/ok.h"\n#include <core/ok.h>\n#include "ui/forms/TForm1.h"\n' > "$t/src/mesh/ok.cpp"
printf '#include "mesh/ok.h"\n#include "ui/forms/forms.h"\n' > "$t/src/app/ok.cpp"
layers() { out=$root/layers.out; bash "$src/scripts/check_layers.sh" "$t" > "$out" 2> "$root/layers.err"; rc=$?; }
layers
check "a clean tree passes (exit $rc)" test "$rc" = 0
check "a clean tree says so" has "layers: every include points down"

# Each fault alone: the file holding it and the line the check prints.
while IFS='|' read -r file text line; do
  mkdir -p "$(dirname "$t/$file")"
  printf '%b' "$text" > "$t/$file"
  layers
  check "$file fails the check (exit $rc)" test "$rc" = 1
  check "$file: $line" has "$line"
  check "$file: the closing line" has "layers: includes pointing up the layers found"
  rm "$t/$file"
done <<'CASES'
src/core/up.h|#include "mesh/ok.h"\n|layers: src/core/up.h includes "mesh/ok.h" (mesh is not below core)
src/core/angle.h|#include <post/x.h>\n|layers: src/core/angle.h includes <post/x.h> (post is not below core)
src/mesh/sibling.cpp|  #  include <post/x.h>\n|layers: src/mesh/sibling.cpp includes <post/x.h> (post is not below mesh)
src/ui/forms/up.h|#include "core/ok.h"\n|layers: src/ui/forms/up.h includes "core/ok.h" (core is not below ui/forms)
src/mesh/macro.cpp|#include <string>\n#include TOLVA_HEADER // picked by the build\n|layers: src/mesh/macro.cpp:2 includes TOLVA_HEADER, which is not a literal path
src/mesh/nowhere.cpp|#include "vendor/x.h"\n|layers: src/mesh/nowhere.cpp includes "vendor/x.h" (vendor is not below mesh)
src/extra/x.cpp|\n|layers: src/extra/x.cpp is in a folder without a layer
CASES
finish
