#!/usr/bin/env bash
# The layer checks of CI on small trees and libraries with deliberate faults: each fault is named
# and fails the run, and a clean tree passes.
#   bash tests/e2e/layer_checks.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
t=$root/tree
mkdir -p "$t/src/core" "$t/src/mesh" "$t/src/post" "$t/src/ui/forms" "$t/src/app"
printf '#include <string>\n#include <sys/stat.h>\n#include "gui/widgets.h"\n' > "$t/src/core/ok.h"
printf '#include "core/ok.h"\n#include <core/ok.h>\n#include "forms/TForm1.h"\n' > "$t/src/mesh/ok.cpp"
printf '#include "mesh/ok.h"\n#include "forms/forms.h"\n' > "$t/src/app/ok.cpp"
# A command folder calls those before it in the command folders' order.
printf '#include "mesh/ok.h"\n#include <view/ok.h>\n' > "$t/src/post/ok.cpp"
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
src/view/back.cpp|#include "import/x.h"\n|layers: src/view/back.cpp includes "import/x.h" (import is not below view)
src/ui/forms/up.h|#include "core/ok.h"\n|layers: src/ui/forms/up.h includes "core/ok.h" (core is not below ui/forms)
src/mesh/macro.cpp|#include <string>\n#include TOLVA_HEADER // picked by the build\n|layers: src/mesh/macro.cpp:2 includes TOLVA_HEADER, which is not a literal path
src/mesh/nowhere.cpp|#include "vendor/x.h"\n|layers: src/mesh/nowhere.cpp includes "vendor/x.h" (vendor is not below mesh)
src/extra/x.cpp|\n|layers: src/extra/x.cpp is in a folder without a layer
CASES

# The symbol check on libraries of four layers: core calls up into mesh through a declaration
# written by hand, mesh calls across into post; a call down (core into platform), a symbol that
# both a lower and a higher library define, and one of the C library are allowed.
b=$root/libs
mkdir -p "$b"
while IFS='|' read -r lib code; do
  printf '%b' "$code" > "$b/$lib.cpp"
  c++ -c "$b/$lib.cpp" -o "$b/$lib.cpp.o" && ar rcs "$b/libtolva_$lib.a" "$b/$lib.cpp.o"
done <<'LIBS'
platform|int low_fn() { return 1; }\nint shared_fn() { return 2; }\n
core|#include <cstdlib>\nnamespace mesh { int hidden(int); }\nint low_fn();\nint shared_fn();\nint core_fn() { return mesh::hidden(2) + low_fn() + shared_fn() + std::abs(-1); }\n
mesh|namespace post { int x(); }\nnamespace mesh { int hidden(int a) { return a + post::x(); } }\nint core_fn();\nint m2() { return core_fn(); }\nint shared_fn() { return 4; }\n
post|namespace post { int x() { return 3; } }\n
LIBS
symbols() { out=$root/symbols.out; bash "$src/scripts/check_symbols.sh" "$b" > "$out" 2> "$root/symbols.err"; rc=$?; }
symbols
check "upward and sideways uses fail the symbol check (exit $rc)" test "$rc" = 1
check "the use up names library, symbol and definer" \
  has "symbols: libtolva_core.a[core.cpp.o] uses mesh::hidden(int) defined only in libtolva_mesh.a"
check "the use across names library, symbol and definer" \
  has "symbols: libtolva_mesh.a[mesh.cpp.o] uses post::x() defined only in libtolva_post.a"
check "nothing else is reported" test "$(grep -c '^symbols: lib' "$out")" = 2
printf 'int y() { return 3; }\n' > "$b/post.cpp"
c++ -c "$b/post.cpp" -o "$b/post.cpp.o" && rm "$b/libtolva_post.a" && ar rcs "$b/libtolva_post.a" "$b/post.cpp.o"
printf 'int low_fn();\nint core_fn() { return low_fn(); }\n' > "$b/core.cpp"
c++ -c "$b/core.cpp" -o "$b/core.cpp.o" && rm "$b/libtolva_core.a" && ar rcs "$b/libtolva_core.a" "$b/core.cpp.o"
symbols
check "once mended, the symbol check passes (exit $rc)" test "$rc" = 0
check "it says so" has "symbols: every library uses only its own layer and those below"

# The table-call count on a tree whose table has four entries: mesh fills mesh_cmd, script fills
# script_cmd, the wiring fills post_hook with a post function, and view_hook is filled by no one.
t=$root/table
mkdir -p "$t/src/core" "$t/src/script" "$t/src/mesh" "$t/src/post" "$t/src/app"
printf '#define TOLVA_COMMAND_HANDLERS(X) \\\n  X(LineHandler, mesh_cmd) \\\n  X(LineHandler, script_cmd) \\\n  X(StateHandler, post_hook) \\\n  X(StateHandler, view_hook)\n' \
  > "$t/src/core/command_handlers.h"
printf 'void register_handlers(H& h) {\n  h.mesh_cmd = &mesh_cmd;\n}\n' > "$t/src/mesh/register_handlers.cpp"
printf 'void register_handlers(H& h) {\n  h.script_cmd = &script_cmd;\n}\n' > "$t/src/script/table.cpp"
printf '  handlers.post_hook = &post::post_hook;\n' > "$t/src/app/state.cpp"
printf 'void own(State& st) {\n  if (st.handlers.mesh_cmd) st.handlers.mesh_cmd(st, 1);\n  h.script_cmd(st, 2);\n}\n' > "$t/src/mesh/own.cpp"
table() { out=$root/table.out; bash "$src/scripts/check_table_calls.sh" "$t" > "$out" 2> "$root/table.err"; rc=$?; }
table
check "own and lower entries pass the table check (exit $rc)" test "$rc" = 0
check "it says so" has "table: no command folder calls another through the handler table"
printf 'void f(State& st) {\n  script::handlers(st).mesh_cmd(st, 1);\n  if (const auto v = st.handlers.view_hook) v(st);\n}\n' > "$t/src/post/calls.cpp"
printf 'const auto p = &core::CommandHandlers::post_hook;\n' > "$t/src/mesh/pointer.cpp"
table
check "calls into other folders fail the table check (exit $rc)" test "$rc" = 1
check "a call of a sibling's entry" has "table: src/post/calls.cpp:2 post calls mesh_cmd of mesh"
check "a call of an entry no folder fills" has "table: src/post/calls.cpp:3 post calls view_hook, which no folder fills yet"
check "a pointer to an entry that the wiring fills" has "table: src/mesh/pointer.cpp:1 mesh calls post_hook of post"
check "the count" has "table: 3 calls into another folder's entries of the handler table"

# The notifications: news goes up (mesh tells post, the wiring's ui answers), a request down or
# to the side (post asks mesh) fails.
rm "$t/src/post/calls.cpp" "$t/src/mesh/pointer.cpp"
printf '#define TOLVA_NOTIFICATIONS(X) \\\n  X(StateHandler, redraw) \\\n  X(StateHandler, refresh) \\\n  X(StateHandler, mesh_fix)\n' \
  > "$t/src/core/notifications.h"
printf 'void register_handlers(H& h) {\n  h.mesh_cmd = &mesh_cmd;\n  h.mesh_fix = &fix;\n}\n' > "$t/src/mesh/register_handlers.cpp"
printf 'void register_handlers(H& h) {\n  h.redraw = &redraw;\n}\n' > "$t/src/post/register_handlers.cpp"
printf '  handlers.post_hook = &post::post_hook;\n  handlers.refresh = &ui::refresh;\n' > "$t/src/app/state.cpp"
printf 'void g(State& st) {\n  st.handlers.redraw(st);\n  st.handlers.refresh(st);\n  st.handlers.mesh_fix(st);\n}\n' > "$t/src/mesh/news.cpp"
table
check "news going up passes (exit $rc)" test "$rc" = 0
check "it says so" has "notice: every notification a command folder raises goes up"
printf 'void k(State& st) {\n  st.handlers.mesh_fix(st);\n}\n' > "$t/src/post/asks.cpp"
table
check "a request through the notifications fails (exit $rc)" test "$rc" = 1
check "the request is named" has "notice: src/post/asks.cpp:2 post raises mesh_fix, which mesh answers: a request, not news going up"
check "its count" has "notice: 1 requests through the notifications"
finish
