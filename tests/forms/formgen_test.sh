#!/usr/bin/env bash
# The window tables' generator (tools/formgen): a faulty table fails the build with its file, line
# and the error word, writing nothing; a table's part lines make part headers that bind the named
# controls; a group's indented lines declare its controls, made before the array that holds them;
# code lines stand in the class as written; a changed row rewrites only the window's design, so
# what includes the window's headers is not rebuilt.
#   bash tests/forms/formgen_test.sh FORMGEN
set -uo pipefail
gen=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() { echo "FAIL: $*"; fails=$((fails + 1)); }

good='# A small window.
window TFormT FormT client_w=200 client_h=100
# Its buttons.
part buttons
Panel   Box     -        -    4,4,120,60   caption="枠"
Button  Ok      buttons  Box  4,30,50,24   anchors=akRight|akBottom caption="OK"  // closes
Edit    Name    buttons  Box  4,4,100,21   text="a b" visible=false
MenuItem Quit   -        -    -            caption="終了" short_cut="Ctrl+Q"
group   pair    buttons  Panel[3] - Box Box
field   count   buttons: std::int32_t count = 0
# The marks, hidden until chosen.
group   marks   buttons  Image[2]
  Dot           Box      8,8,16,16      visible=false
  Ring          Box      28,8,16,16     visible=false  // the chosen one
code #define TFORMT_CALLS(X) X(std::function<void()>, done)
code struct Calls {
code   TFORMT_CALLS(std::function<void()> done;)
code } calls;'

# Each faulty table: its text (a line replaced in the good one) and what the message says.
cases=(
  "Button  Ok      buttons  Box  4,30,50,24|Button  Box     buttons  -    4,30,50,24|6:.*ERROR Box is declared twice"
  "Button  Ok      buttons  Box  4,30,50,24|Button  Ok      nopart   Box  4,30,50,24|6:.*ERROR no part nopart"
  "Button  Ok      buttons  Box  4,30,50,24|Button  Ok      buttons  Boks 4,30,50,24|6:.*ERROR the parent Boks"
  "Button  Ok      buttons  Box  4,30,50,24|Button  Ok      buttons  Box  4,30,50|6:.*ERROR bounds are"
  "Button  Ok      buttons  Box  4,30,50,24|Button  Ok      buttons  Box  -|6:.*ERROR a control in a parent has its bounds"
  "group   pair    buttons  Panel[3] - Box Box|group   pair    buttons  Panel[2] - Box Box|9:.*ERROR the group has 3 members"
  "group   pair    buttons  Panel[3] - Box Box|group   pair    buttons  Panel[3] - Box Bax|9:.*ERROR the group names Bax"
  "Edit    Name    buttons  Box  4,4,100,21   text=\"a b\" visible=false|Edit    Name    buttons  Box  4,4,100,21   text|7:.*ERROR a property is key=value"
  "group   marks   buttons  Image[2]|group   marks   buttons  Image[3]|12:.*ERROR the group declares 2 controls, not 3"
  "group   marks   buttons  Image[2]|group   marks   buttons  Image[2] Box Box|13:.*ERROR an indented line declares a control of the group above it"
  "  Ring          Box      28,8,16,16|  Dot           Box      28,8,16,16|14:.*ERROR Dot is declared twice"
  "  Ring          Box      28,8,16,16|  Ring          Boks     28,8,16,16|14:.*ERROR the parent Boks"
  "# A small window.|code int early;|1:.*ERROR the table starts with its \"window\" line"
)
for c in "${cases[@]}"; do
  IFS='|' read -r from to expect <<< "$c"
  printf '%s\n' "${good//"$from"/"$to"}" > "$work/TFormT.form"
  rm -rf "$work/out"
  if msg=$("$gen" "$work/out" "$work/TFormT.form" 2>&1); then
    fail "accepted: $to"
  else
    grep -q "TFormT.form:$expect" <<< "$msg" || fail "for \"$to\" the message was: $msg"
    [ ! -e "$work/out" ] || fail "wrote files for the faulty table \"$to\""
  fi
done

# The good table: the class, the part and its bindings, the design with the row and properties.
printf '%s\n' "$good" > "$work/TFormT.form"
"$gen" "$work/out" "$work/TFormT.form" || fail "refused the good table"
h=$work/out/forms/TFormT.h
grep -q 'gui::Button& Ok = add<gui::Button>("Ok");  // closes' "$h" || fail "no Ok in the class"
grep -q 'gui::Panel\* const pair\[3\] = {nullptr, &Box, &Box};' "$h" || fail "no group in the class"
grep -q 'std::int32_t count = 0;' "$h" || fail "no field in the class"
grep -q '#include <cstdint>' "$h" || fail "the field's header is not included"
grep -q '#include <functional>' "$h" || fail "the code's header is not included"
# The group's controls in table order with its comment above the first, then the array.
grep -A4 '// The marks, hidden until chosen.' "$h" | tr -s ' ' | diff - <(printf '%s\n' \
  ' // The marks, hidden until chosen.' \
  ' gui::Image& Dot = add<gui::Image>("Dot");' \
  ' gui::Image& Ring = add<gui::Image>("Ring"); // the chosen one' \
  ' gui::Image* const marks[2] = {&Dot, &Ring};' \
  '#define TFORMT_CALLS(X) X(std::function<void()>, done)') || fail "the group's controls and array"
grep -q '^  struct Calls {$' "$h" && grep -q '^    TFORMT_CALLS(std::function<void()> done;)$' "$h" && grep -q '^  } calls;$' "$h" ||
  fail "the code lines: $(grep -A3 'struct Calls' "$h")"
grep -q 'gui::Image& Ring;' "$work/out/forms/TFormT_buttons.h" && grep -q 'gui::Image\* const (&marks)\[2\];' "$work/out/forms/TFormT_buttons.h" ||
  fail "the group's part lacks its controls"
grep -q 'Calls' "$work/out/forms/TFormT_buttons.h" && fail "a part holds the code lines"
p=$work/out/forms/TFormT_buttons.h
grep -q 'gui::Button& Ok;' "$p" && grep -q 'gui::Edit& Name;' "$p" && grep -q 'gui::Panel\* const (&pair)\[3\];' "$p" &&
  grep -q 'std::int32_t& count;' "$p" || fail "the part lacks a member: $(cat "$p")"
grep -q 'Box' "$p" && fail "the part holds Box, which is in no part"
grep -q ': Ok(f.Ok),' "$work/out/forms/TFormT_parts.cpp" || fail "the part's binding is missing"
d=$work/out/forms/TFormT_design.cpp
grep -q '{"Ok", "Box", 4, 30, 50, 24, Align::None, akRight|akBottom, true, true},' "$d" || fail "Ok's row: $(grep Ok "$d")"
grep -q '{"Name", "Box", 4, 4, 100, 21, Align::None, akLeft | akTop, false, true},' "$d" || fail "Name's row"
grep -q 'f.Name.set_text("a b");' "$d" || fail "the edit's text is not set through its setter"
grep -q 'f.Quit.short_cut = "Ctrl+Q";' "$d" || fail "the menu item's shortcut"
grep -q 'f.client_w = 200;' "$d" || fail "the window's own property"
grep -q '{"Ring", "Box", 28, 8, 16, 16, Align::None, akLeft | akTop, false, true},' "$d" || fail "the group control's row"

# A changed row: the design is written again, the headers are left as they were.
touch -d '2000-01-01' "$work"/out/forms/*
sed -i 's/4,30,50,24/8,30,50,24/' "$work/TFormT.form"
"$gen" "$work/out" "$work/TFormT.form" || fail "refused the changed table"
for f in TFormT.h TFormT_buttons.h TFormT_parts.cpp; do
  [ "$(date -r "$work/out/forms/$f" +%Y)" = 2000 ] || fail "$f was written again for a changed row"
done
[ "$(date -r "$d" +%Y)" != 2000 ] || fail "the design was not written again"
grep -q '{"Ok", "Box", 8, 30,' "$d" || fail "the design lacks the changed row"

[ "$fails" -eq 0 ] && echo "formgen: all cases passed"
exit $((fails > 0))
