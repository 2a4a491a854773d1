#!/usr/bin/env bash
# Under a tight address space (ulimit -v, 1.15 to 1.6 GB: the model tables of the default
# capacity take most of it) a read takes the memory it can get or refuses with its error word,
# and no action ends the program: a command-line start that reads a small deck, and a result
# load through the result menu, end by themselves, never by an abort.
#   bash tests/e2e/tight_memory.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
# The sanitizers reserve terabytes of address space for their shadow memory. (The libraries are
# listed first: a grep -q that stops early would cut ldd short, and the pipe's status then fail.)
libraries=$(ldd "$bin" 2> /dev/null)
if grep -q 'libasan\|libtsan' <<< "$libraries"; then
  echo "note: a sanitizer build cannot run under a limit of its address space; nothing checked"
  exit 0
fi
cp "$src/tests/fixtures/box_hex8.inp" "$root/w/"
printf 'inputfile,box_hex8,.inp\nend\n \n' > "$root/w/read.kzt"
# The first start makes the work folders, outside the limit.
"$bin" "$root/w/out.dat" "$root/w/read.kzt" "$root/w/list.txt" > /dev/null 2>&1
check "the deck reads without a limit" grep -q "box_hex8.inp" <(iconv -f CP932 -t UTF-8 "$root/w/list.txt")

# A result of ccx for the result menu.
have_ccx=0
cp "$src/tests/data/ccx/c3d8_beam.inp" "$root/w/"
if command -v ccx > /dev/null && (cd "$root/w" && ccx c3d8_beam > ccx.log 2>&1); then have_ccx=1; fi
cat > "$root/w/load.steps" << STEPS
answer open $root/w/c3d8_beam.frd
menu Form1 Dread
list
STEPS

error_word='^(ERROR|Error|エラー)'
for kb in 1150000 1200000 1300000 1400000 1600000; do
  rm -f "$root/w/list.txt"
  (ulimit -v $kb && exec "$bin" "$root/w/out.dat" "$root/w/read.kzt" "$root/w/list.txt") > "$root/w/console.txt" 2>&1
  rc=$?
  check "$kb kB: the command-line start ends by itself (exit $rc)" test $rc -le 1
  last=$(iconv -f CP932 -t UTF-8 "$root/w/list.txt" 2> /dev/null | tr -d '\r' | grep -v '^ *$' | tail -1)
  if [ $rc = 0 ]; then
    check "$kb kB: the deck was read" grep -q "box_hex8.inp" <(iconv -f CP932 -t UTF-8 "$root/w/list.txt")
  else
    check "$kb kB: the refusal begins with its error word ($last)" \
      grep -qE "$error_word" <<< "${last:-$(tail -1 "$root/w/console.txt")}"
  fi
  [ $have_ccx = 1 ] || continue
  (ulimit -v $kb && exec "$drive" "$root/w/load.steps") > "$root/w/load.out" 2> "$root/w/load.err"
  rc=$?
  out=$root/w/load.out
  check "$kb kB: the result load ends by itself (exit $rc)" test $rc -le 1
  if grep -q "std::bad_alloc\|terminate called" "$root/w/load.err"; then
    check "$kb kB: no exception left the load" false
  fi
done
[ $have_ccx = 1 ] || echo "note: ccx is not installed; the result load was not tried"
finish
