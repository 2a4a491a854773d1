#!/usr/bin/env bash
# Japanese typed through a real input method reaches the script window's memo converted: uim's
# XIM bridge with Anthy; romaji typed with xdotool, converted with Space and committed with
# Return, arrives in the model as the CP932 text of the kanji (the dump shows it back in UTF-8),
# with the plain letters typed before the input method was switched on kept in front of it.
#   bash tests/display/input_method.sh <tolvanrix-binary> <source-dir>
source "$(dirname "$0")/common.sh"

# The XIM bridge serves only the locales of its engines (Japanese): a client in C.UTF-8 gets no
# input method. A private copy of ja_JP.UTF-8 keeps the machine's locales untouched.
mkdir -p "$root/loc" "$root/home"
if ! localedef -i ja_JP -f UTF-8 "$root/loc/ja_JP.UTF-8" > "$root/w/localedef.log" 2>&1; then
  cat "$root/w/localedef.log"
  echo "FAIL the ja_JP.UTF-8 locale could not be made (package locales)"
  exit 1
fi
export LOCPATH=$root/loc LC_ALL=ja_JP.UTF-8 HOME=$root/home
echo "(define default-im-name 'anthy-utf8)" > "$HOME/.uim"
uim-xim --engine=anthy-utf8 > "$root/w/uim.log" 2>&1 &
uim_pid=$!
trap 'kill $uim_pid 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$root"' EXIT
# The bridge announces itself on the server's XIM_SERVERS property; a client started before that
# gets no input method.
for k in $(seq 100); do
  xprop -root XIM_SERVERS 2>/dev/null | grep -q '@server=uim' && break
  sleep 0.1
done
export XMODIFIERS=@im=uim

start_driver ime
step "show Form2"
step idle
# Without a window manager a click gives no keyboard focus: the input method follows the focus
# the window gets (FocusIn), as a window manager gives it on the click.
click_into Form2 memo_macro
xdotool type --delay 60 "ab"
sleep 0.3
xdotool key shift+space  # Anthy on
sleep 0.3
xdotool type --delay 80 "nihongo"
sleep 0.3
xdotool key space        # convert
sleep 0.5
xdotool key Return       # commit
sleep 0.8
step idle
step "dump Form2 memo_macro lines"
stop_driver
check "the driver ended cleanly" test "$rc" = 0
check "the romaji reached the memo as the converted kanji, after the plain letters" \
  grep -qxF 'Form2.memo_macro.lines[0]=ab日本語' "$out"
check "no romaji was left unconverted" bash -c "! grep -q 'nihongo' '$out'"
finish
