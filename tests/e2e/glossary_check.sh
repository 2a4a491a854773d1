#!/usr/bin/env bash
# The glossary check of CI on a small tree: words of names that the glossary, the code-word list
# or the English word list know pass (also with a one-letter prefix or suffix, or two joined);
# an unknown word of a name fails the run and is named with a name using it; comments and string
# literals are not names; a window table's names (window, parts, controls, groups and their
# controls, fields) and its code lines are judged, its kinds, places and properties are not. The
# repository itself passes.
#   bash tests/e2e/glossary_check.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
t=$root/tree
mkdir -p "$t/src/core" "$t/src/forms" "$t/docs" "$t/scripts"
cp "$src/scripts/check_glossary.sh" "$t/scripts/"
printf '| word | Japanese | meaning | names that use it |\n|---|---|---|---|\n| kyori | 距離 | distance | `nkyori` |\n' > "$t/docs/glossary.md"
printf '# abbreviations\nbuf idx bool\n' > "$t/docs/code_words.txt"
cat > "$t/src/core/ok.cpp" <<'CODE'
// teisi in a comment is no name
int nkyori_max(int buf_idx) { return buf_idx; }  /* hikaku */
const char* kText = "kenti in a string";
int readNodeCount, kyori_x, nodemax;
CODE
# A table whose every name is known; its captions, kinds, places and properties hold unknown words.
cat > "$t/src/forms/TFormK.form" <<'TABLE'
# teisi in a comment
window TFormK FormK caption="teisi"
part nkyori
Panel       kyori_box    nkyori   -          0,0,10,10   caption="waku" font.name="hikaku"  // teisi
group       kyori_marks  -        Image[1]
  kyori_dot              kyori_box           1,1,4,4     visible=false
field       kyori_max    -: int kyori_max = 0
code int nkyori_count() const { return 0; }  // teisi
TABLE
glossary() { out=$root/glossary.out; bash "$t/scripts/check_glossary.sh" "$t" > "$out" 2>&1; rc=$?; }
glossary
check "a clean tree passes (exit $rc)" test "$rc" = 0
check "a clean tree says so" has "glossary: every word of the names is known"

printf 'void Teisi_Push(bool waku);\n' > "$t/src/core/bad.h"
glossary
check "unknown words fail the check (exit $rc)" test "$rc" = 1
check "teisi is named with its name" has "glossary: teisi (src/core/bad.h: Teisi_Push)"
check "waku is named" has "glossary: waku (src/core/bad.h: waku)"
check "the count closes the list" grep -q "^glossary: 2 words of the names are in neither" "$out"
rm "$t/src/core/bad.h"

# Each name of a table is judged: an unknown word in one of them fails and is named.
for c in "kyori_box|waku_box" "part nkyori|part waku" "kyori_marks|waku_marks" "kyori_dot|waku_dot" \
  "field       kyori_max    -: int kyori_max|field       waku_max    -: int waku_max" "nkyori_count|waku_count" \
  "window TFormK|window TWakuK"; do
  IFS='|' read -r from to <<< "$c"
  cp "$t/src/forms/TFormK.form" "$root/table"
  sed -i "s/$from/$to/" "$t/src/forms/TFormK.form"
  glossary
  check "the table's $to is judged (exit $rc)" grep -q "^glossary: waku (src/forms/TFormK.form: .*[Ww]aku" "$out"
  mv "$root/table" "$t/src/forms/TFormK.form"
done

bash "$src/scripts/check_glossary.sh" "$src" > "$root/repo.out" 2>&1
check "the repository's names are all known" test $? = 0
exit $fail
