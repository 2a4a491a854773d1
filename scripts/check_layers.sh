#!/usr/bin/env bash
# Fails on an include that points up the layers of src/ (or across command folders):
#   platform < gui < forms < core < script < mesh, output, view, solver, import, post, heatx, help
#   < ui < app
# A folder may include its own headers and those of folders below it.
set -euo pipefail
cd "$(dirname "$0")/.."

rank() {
  case "$1" in
    platform) echo 0 ;;
    gui) echo 1 ;;
    forms) echo 2 ;;
    core) echo 3 ;;
    script) echo 4 ;;
    mesh|output|view|solver|import|post|heatx|help) echo 5 ;;
    ui) echo 6 ;;
    app) echo 7 ;;
    *) echo -1 ;;
  esac
}

# The folder of a path below src/ ("forms/TForm1.h" -> forms, "mesh/x.h" -> mesh).
folder_of() {
  case "$1" in
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

bad=0
while IFS= read -r file; do
  rel=${file#src/}
  from=$(folder_of "$rel")
  [ -n "$from" ] || continue
  fr=$(rank "$from")
  if [ "$fr" -lt 0 ]; then
    echo "layers: $file is in a folder without a layer"; bad=1; continue
  fi
  while IFS= read -r inc; do
    to=$(folder_of "$inc")
    [ -n "$to" ] || continue
    [ "$to" = "$from" ] && continue
    tr=$(rank "$to")
    if [ "$tr" -lt 0 ] || [ "$tr" -ge "$fr" ]; then
      echo "layers: $file includes \"$inc\" ($to is not below $from)"; bad=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$bad" -ne 0 ]; then
  echo "layers: includes pointing up the layers found"
  exit 1
fi
echo "layers: every include points down"
