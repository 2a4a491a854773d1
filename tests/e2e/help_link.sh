#!/usr/bin/env bash
# The help window's link to the script window through the window-step driver: the link button
# lowered ticks the script window's "ON" and paints itself (50, 0, 50), raised ticks "OFF"; the
# settings file keeps the state across starts, and a link value in it other than 1 and 2 leaves
# the button as created, which the start then confirms as "OFF":
#   bash tests/e2e/help_link.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"
settings=$root/C/TOLVATEMP/TOLVANRIX
mkdir -p "$settings" "$root/C/scripts"
for k in $(seq 30); do printf 'end\r\n' > "$root/C/scripts/slot$k.kzt"; done

# start_with VALUE: the next start reads the known settings whose help link field (line 18,
# columns 97 to 100) holds VALUE, and no later generation.
start_with() {
  rm -f "$settings"/Tolva_set_V15J1_64_*.ini
  python3 - "$src/tests/data/settings_known.ini" "$settings/Tolva_set_V15J1_64.ini" "$1" <<'PY'
import sys
lines = open(sys.argv[1], 'rb').read().split(b'\r\n')
lines[17] = lines[17][:96] + sys.argv[3].encode() + lines[17][100:]
open(sys.argv[2], 'wb').write(b'\r\n'.join(lines))
PY
}
# saved_link: the help link field of the newest saved generation.
saved_link() { sed -n 18p "$(ls "$settings"/Tolva_set_V15J1_64_*.ini | sort -V | tail -1)" | cut -c97-100; }
# With the filter bar and view control windows up, the close saves the settings.
save='show Form4
show Form7'
dumps='dump HELP BP_R bevel
dump HELP BP_R color
dump HELP BP_R font_color
dump HELP BP_R caption
dump Form2 HELP_REN_ON checked
dump Form2 HELP_REN_OF checked
dump Form4'
not_linked() {
  check "$1: the button is raised" has "HELP.BP_R.bevel=bvRaised"
  check "$1: OFF is ticked" has "Form2.HELP_REN_OF.checked=true"
  check "$1: ON is not" has "Form2.HELP_REN_ON.checked=false"
  check "$1: the caption says not linked" has "HELP.BP_R.caption=連動させない"
  check "$1: black text" has "HELP.BP_R.font_color=RGB(0,0,0)"
}
linked() {
  check "$1: the button is lowered" has "HELP.BP_R.bevel=bvLowered"
  check "$1: ON is ticked" has "Form2.HELP_REN_ON.checked=true"
  check "$1: OFF is not" has "Form2.HELP_REN_OF.checked=false"
  check "$1: the caption says linked" has "HELP.BP_R.caption=連動させる"
  check "$1: white on (50, 0, 50)" bash -c "grep -qxF 'HELP.BP_R.color=RGB(50,0,50)' '$out' &&
    grep -qxF 'HELP.BP_R.font_color=RGB(255,255,255)' '$out'"
}

# Not linked in the file: the start shows the button raised; a click on it links, and the
# settings saved at the close keep the link.
start_with 0002
printf 'menu Form1 SHELP\n%s\n' "$dumps" > "$root/w/start2.steps"
run_steps start2
check "a start with link 2 ends cleanly" test "$rc" = 0
not_linked "link 2"
printf 'menu Form1 SHELP\nclick HELP BP_R\n%s\n%s\n' "$dumps" "$save" > "$root/w/click.steps"
run_steps click
linked "after a click on the button"
check "the close saved the link as 1" test "$(saved_link)" = 0001

# The saved link comes back; the script window's OFF item unlinks, and the close saves that.
printf 'menu Form1 SHELP\n%s\n' "$dumps" > "$root/w/saved.steps"
run_steps saved
linked "the next start"
printf 'menu Form1 SHELP\nmenu Form2 HELP_REN_OF\n%s\n%s\n' "$dumps" "$save" > "$root/w/off.steps"
run_steps off
not_linked "the OFF item"
# The raised button takes the selection filter bar's colour.
bar=$(sed -n 's/^Form4.color=//p' "$out")
check "the OFF item: the filter bar's colour" has "HELP.BP_R.color=${bar:-none}"
check "and the close saved it as 2" test "$(saved_link)" = 0002

# 0 and values other than 1 and 2: the button stays as created, and the start ticks OFF to match
# it; a field that is no whole number is passed over.
for value in 0000 0007 -001 00x1; do
  start_with $value
  printf '%s\n' "$dumps" > "$root/w/odd.steps"
  run_steps odd
  check "a start with link $value ends cleanly" test "$rc" = 0
  not_linked "link $value"
done
finish
