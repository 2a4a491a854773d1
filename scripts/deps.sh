#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Tolvanrix. Idempotent.
set -euo pipefail
pkgs=(g++ cmake ninja-build ccache lld libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev zlib1g-dev calculix-ccx python3-meshio openfoam)
# The canvas: glyphs through FreeType, the face found by fontconfig, a Japanese face; ImageMagick
# reads its pictures back in the tests.
pkgs+=(libfreetype-dev libfontconfig-dev fonts-ipafont-gothic imagemagick)
# The windows: FLTK, and Xvfb with xdotool for their tests.
pkgs+=(libfltk1.3-dev xvfb xauth xdotool)
# An input method for the test of Japanese typed into the script window: uim's XIM bridge and Anthy;
# the bridge serves Japanese locales only, made by the test with localedef (locales); xprop
# (x11-utils) sees the bridge announce itself.
pkgs+=(uim-xim uim-anthy anthy locales x11-utils)
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  # Without a sync after every file that dpkg writes: on a fresh machine the installs are most of
  # the wait, and an interrupted install is run again anyway.
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq -o Dpkg::Options::=--force-unsafe-io "${missing[@]}"
fi
