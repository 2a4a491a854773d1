# The set-up every end-to-end test shares; each test sources it with its own arguments:
#   source "$(dirname "$0")/common.sh"   (the test's arguments: <tolvanrix-binary> <source-dir>)
# It gives: bin, src, drive (the window-step driver built beside the program), a fresh
# TOLVANRIX_ROOT in root (removed at exit unless KEEP is set) with an empty work folder root/w,
# no display, and check with the failure count in fail. Not a test of its own.
set -uo pipefail
bin=$1
src=${2:-}
drive=$(dirname "$bin")/tolvanrix-drive
root=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$root"' EXIT
export TOLVANRIX_ROOT=$root
# Running instances are found per user; a private registry keeps other runs on the machine (other
# tests, other builds) from making a window start here a second task.
export XDG_RUNTIME_DIR=$root/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset DISPLAY
fail=0
check() {  # check <description> <condition...>
  local what=$1
  shift
  if "$@"; then echo "ok   $what"; else echo "FAIL $what"; fail=1; fi
}
mkdir -p "$root/w"
