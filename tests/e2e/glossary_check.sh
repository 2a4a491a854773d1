#!/usr/bin/env bash
# The glossary check of CI on a small tree: words of names that the glossary, the code-word list
# or the English word list know pass (also with a one-letter prefix or suffix, or two joined);
# an unknown word of a name fails the run and is named with a name using it; comments and string
# literals are not names. The repository itself passes.
#   bash tests/e2e/glossary_check.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
t=$root/tree
mkdir -p "$t/src/core" "$t/docs" "$t/scripts"
cp "$src/scripts/check_glossary.sh" "$t/scripts/"
printf '| word | Japanese | meaning | names that use it |\n|---|---|---|---|\n| kyori | 距離 | distance | `nkyori` |\n' > "$t/docs/glossary.md"
printf '# abbreviations\nbuf idx bool\n' > "$t/docs/code_words.txt"
cat > "$t/src/core/ok.cpp" <<'CODE'
// teisi in a comment is no name
int nkyori_max(int buf_idx) { return buf_idx; }  /* hikaku */
const char* kText = "kenti in a string";
int readNodeCount, kyori_x, nodemax;
CODE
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

bash "$src/scripts/check_glossary.sh" "$src" > "$root/repo.out" 2>&1
check "the repository's names are all known" test $? = 0
exit $fail
