#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Tolvanrix. Idempotent.
#   scripts/deps.sh          everything
#   scripts/deps.sh build    what the build needs (compiler, libraries, headers)
#   scripts/deps.sh run      what only the tests run (solvers, X server, fonts, input method)
#   scripts/deps.sh bench    what only the benchmarks run besides (Gmsh writes their inputs)
# scripts/test.sh installs the second group while the build runs.
set -euo pipefail
group=${1:-all}
case "$group" in
  all|build|run|bench) ;;
  *) echo "usage: scripts/deps.sh [build|run|bench]" >&2; exit 2 ;;
esac

build=(g++ cmake ninja-build ccache lld libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev zlib1g-dev)
# The canvas: glyphs through FreeType, the face found by fontconfig. The windows: FLTK, the
# picture through the X shared-memory extension (libxext-dev).
build+=(libfreetype-dev libfontconfig-dev libfltk1.3-dev libxext-dev)
# The peers the tests run: CalculiX, meshio, OpenFOAM.
run=(calculix-ccx python3-meshio openfoam)
# A Japanese face for the canvas; ImageMagick reads its pictures back in the tests.
run+=(fonts-ipafont-gothic imagemagick)
# Xvfb with xdotool for the window tests.
run+=(xvfb xauth xdotool)
# An input method for the test of Japanese typed into the script window: uim's XIM bridge and Anthy;
# the bridge serves Japanese locales only, made by the test with localedef (locales); xprop
# (x11-utils) sees the bridge announce itself.
run+=(uim-xim uim-anthy anthy locales x11-utils)

bench=(gmsh time bc)
case "$group" in
  all) pkgs=("${build[@]}" "${run[@]}") ;;
  bench) pkgs=("${bench[@]}") ;;
  build) pkgs=("${build[@]}") ;;
  run) pkgs=("${run[@]}") ;;
esac
# Installed, not merely known: a package removed but not purged keeps its configuration files,
# and dpkg -s answers for it as for an installed one.
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]; }
missing=()
for p in "${pkgs[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  # The package lists once an hour at most: the second group, installed right after the first,
  # uses the lists that the first fetched.
  if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages*' -mmin -60 2>/dev/null | head -1)" ]; then
    $sudo_cmd apt-get update -qq
  fi
  # Without a sync after every file that dpkg writes: on a fresh machine the installs are most of
  # the wait, and an interrupted install is run again anyway. Without the packages' recommended
  # ones: nothing here uses them (meshio's HDF5 and netCDF, OpenFOAM's examples, the docs), and
  # they were over half of what a fresh machine installed.
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi
