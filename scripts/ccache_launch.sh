#!/bin/sh
# The compiler launcher when ccache is installed: ccache, then, for a precompiled header, its
# checksum beside it (NAME.gch.sum). With CCACHE_PCH_EXTSUM (scripts/ccache_env.sh) ccache
# hashes that small file instead of the 64 MB header for every object that uses the header,
# which was most of the time of a cache hit.
#   ccache_launch.sh <ccache> <compiler> ARGS...
"$@" || exit $?
out=
prev=
for a in "$@"; do
  [ "$prev" = -o ] && out=$a
  prev=$a
done
case $out in
  *.gch) md5sum < "$out" > "$out.sum.tmp" && mv -f "$out.sum.tmp" "$out.sum" ;;
esac
