#!/usr/bin/env bash
# Makes the help window's stored pictures from the program's own windows: the window-step driver
# runs under Xvfb with the display backend, builds what each picture shows (a worked example's
# model in the main window, a script in the script window, another window of the program), takes
# a screenshot of the window, and ImageMagick cuts the picture's box out of it and writes it in the
# picture's own format. Run once by hand when a picture should change; the pictures are committed
# in data/help/pictures and embedded by the build (nothing reads them at run time):
#   bash scripts/make_help_pictures.sh <tolvanrix-drive> [out-folder]
set -euo pipefail
if [ -z "${TOLVA_ON_XVFB:-}" ]; then
  export TOLVA_ON_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi
drive=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
out_dir=$(realpath -m "${2:-$here/data/help/pictures}")
mkdir -p "$out_dir"
root=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$root"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; true' EXIT
export TOLVANRIX_ROOT=$root XDG_RUNTIME_DIR=$root/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$root/w"
log=$root/w/drive.out
mkfifo "$root/w/pipe"
"$drive" "$root/w/pipe" > "$log" 2> "$root/w/drive.err" &
pid=$!
exec 7> "$root/w/pipe"
step() { printf '%s\n' "$@" >&7; }
# Waits until the driver has answered every step sent so far (a locate of the main window).
answered=0
sync_driver() {
  answered=$((answered + 1))
  step "locate Form1"
  local k
  for k in $(seq 600); do
    [ "$(grep -cE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$log")" -ge "$answered" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the driver stopped answering:" >&2
  cat "$root/w/drive.err" >&2
  exit 1
}
# shot <form> <file>: the form raised above the others and painted, then its window's screenshot.
shot() {
  local id
  id=$(xdotool search --onlyvisible --classname "tolvanrix-$1\$" 2>/dev/null | head -1 || true)
  [ -n "$id" ] && xdotool windowraise "$id" 2>/dev/null
  step "idle" "idle"
  sync_driver
  sleep 0.3
  step "screenshot $2 $1"
  sync_driver
}
# A script for the script window, CP932 with CR LF.
script_file() {  # script_file <name> <line>...
  local f=$root/w/$1.kzt
  shift
  printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP932 > "$f"
  echo "$f"
}

# The scenes: each leaves one window in the state its pictures show and takes its screenshot.
# A worked example's model: the examples tab's one-click run writes the example as the work
# folder's Test_sample.kzt and builds it; that script, its quit lines left out and a view of every
# element added before its end line, is run again from the script window, and the image copy
# window saves the view's picture (the main window's controls lie over the view in the display's
# flow layout, so the picture is taken from the program's own view rather than the screen).
sample=$root/C/TOLVATEMP/Test_sample.kzt
scene_model() {  # scene_model <shot name> <examples list entry> <view angles x,y,z>
  step "menu Form1 HELP_EX" "set HELP ListBox4 item_index $2" "click HELP ListBox4" "idle" "hide HELP"
  sync_driver
  python3 - "$sample" "$root/w/$1.kzt" "$3" <<'PY'
import sys
lines = open(sys.argv[1], encoding="cp932", newline="").read().split("\r\n")
out = []
for line in lines:
    word = line.strip().split(",")[0].split(" ")[0].lower()
    if word == "quit":
        continue
    if word == "end":
        out += ["elemsel,all", "draw,angle," + sys.argv[3], "draw,scale,auto,2", "draw,focus,auto,2", "draw,3,mat"]
        out.append(line)
        break
    out.append(line)
open(sys.argv[2], "w", encoding="cp932", newline="").write("\r\n".join(out) + "\r\n")
PY
  step "show Form2" "answer open $root/w/$1.kzt" "menu Form2 macro1" "menu Form2 macrok1" "menu Form2 Trace_draw" "idle" \
    "answer save $root/w/$1.bmp" "menu Form8 BMP1" "hide Form2" "hide Form8"
  sync_driver
  convert "$root/w/$1.bmp" "$root/w/$1.ppm"
}
scene_script() {  # scene_script <shot name> <script file>
  step "show Form2" "answer open $2" "menu Form2 macro1" "idle"
  shot Form2 "$root/w/$1.ppm"
}
scene_form() {  # scene_form <shot name> <form>
  step "show $2" "idle"
  shot "$2" "$root/w/$1.ppm"
  step "hide $2"
}

indent=$(script_file indent "! 繰返しと条件" "a=1" "loop,3" "  a=a+1" "  If,a>2" "    節点,a,a,0,0" "  endif" "loopend" "end")
debug=$(script_file debug "! 途中で止めて確かめる" "節点,1,0,0,0" "節点,2,10,0,0" "quit" "節点,3,10,10,0" "end")
plate=$(script_file plate "! 平板" "節点,1,0,0,0" "節点,11,100,0,0" "節点の補間,1,11" "節点のコピー,5,11,1,11,1,0,20,0" \
  "要素,1,2,13,12" "要素コピー,10,1,1" "要素コピー,4,11,-10" "end")
prepost=$(script_file prepost "! 定型処理のボタン" "ボタン名,要素を描く" "アイテム,1,\"材料\",\"属性\",\"タイプ\"" "要素選択,all" "描画,3,mat" "end")

scene_model ex_plate 0 70,20,0
scene_model ex_plate2 1 70,20,0
scene_model ex_solid 3 20,30,0
scene_model ex_shellpipe 5 20,30,0
scene_model ex_shaft 9 20,30,0
scene_model ex_contact 10 20,30,0
scene_model ex_ring 11 20,30,0
scene_model ex_contour 12 0,0,0
scene_model ex_divided 16 0,0,0
scene_model ex_key 17 20,30,0
scene_model ex_hole 18 0,0,0
scene_model ex_fin 22 20,30,0
scene_script sw_indent "$indent"
scene_script sw_debug "$debug"
scene_script sw_plate "$plate"
scene_script sw_prepost "$prepost"
step "hide Form2"
shot Form1 "$root/w/main.ppm"
for f in Form4 Form7 Form13 Form17; do scene_form "$f" "$f"; done
exec 7>&-
wait "$pid" || true
pid=

# The pictures: name, format, shot, where the box is cut (c: about the middle of the window,
# else left,top from the window's top left), box width and height. A window smaller than the
# box gives a smaller picture: the window shows it at that natural size.
while read -r name format from at w h; do
  [ -z "$name" ] && continue
  src=$root/w/$from.ppm
  [ -f "$src" ] || { echo "no screenshot $from for $name" >&2; exit 1; }
  if [ "$at" = c ]; then
    crop=(-gravity center -crop "${w}x${h}+0+0")
  else
    crop=(-crop "${w}x${h}+${at%,*}+${at#*,}")
  fi
  case $format in
    gif) target=$out_dir/$name.gif; opts=(-colors 64 +dither) ;;
    png) target=$out_dir/$name.png; opts=(-colors 64 +dither -define png:color-type=2 -define png:bit-depth=8) ;;
    jpg) target=$out_dir/$name.jpg; opts=(-quality 60 -sampling-factor 2x2) ;;
  esac
  rm -f "$out_dir/$name".*
  convert "$src" "${crop[@]}" +repage "${opts[@]}" -strip "$format:$target"
  echo "$name.$format $(identify -format '%wx%h' "$target") $(stat -c %s "$target") bytes"
done <<'TABLE'
setten_sel_1 gif Form4 0,0 750 190
Image_setten_1 jpg ex_plate2 c 750 345
Image_start gif main 0,0 700 190
Image_click_e gif sw_plate 0,0 880 280
Image_click_e2 png sw_plate 0,40 880 280
Image_dclick_e png sw_indent 0,0 880 280
Image3 jpg Form7 0,0 600 200
Image_touroku gif sw_plate 0,0 428 450
Image_touroku_mis gif sw_debug 0,0 330 150
Main_Top gif ex_plate 0,0 708 410
Image7 gif main 0,190 708 370
Image8 jpg Form7 0,0 708 200
Rcover gif ex_ring c 320 300
Rcover_Rkaku gif ex_hole c 500 340
Rcover_iRA gif ex_ring 0,200 270 300
Rcover_H gif ex_hole 0,200 305 350
Image_elem gif ex_plate c 716 411
Image_nodecopy gif ex_hole c 1000 430
Image_NodeSEL_Image gif ex_solid c 1000 290
Image_shortcut gif ex_contour c 900 430
image_nodefill gif ex_shellpipe c 1000 360
double_click gif sw_plate 0,0 680 162
yomikomi jpg Form17 0,0 441 100
yomikomi_2 gif Form17 0,100 441 120
sansho_para_panel jpg Form17 0,0 570 200
auto_indent jpg sw_indent 0,0 672 231
mesh_kyoukai_setten png ex_divided c 850 169
mesh_kyoukai_batu gif ex_contact c 750 420
copy_paste gif ex_shaft 0,0 750 400
solver_j png main 0,300 750 400
debag_1 jpg sw_debug 0,0 750 400
touroku_3 jpg sw_plate 0,0 750 350
scripw_1 jpg sw_indent 0,0 750 447
Image_Debug_3 jpg sw_debug 0,0 300 400
Image_Debug_2 jpg Form13 0,0 280 200
zahyou_jiku jpg ex_key c 220 250
Image_hyoujikanren_1 png main 0,100 330 120
zokusei_1 gif ex_fin c 370 150
teikei_1 gif sw_prepost 0,0 415 101
teikei_2 jpg sw_prepost 0,100 415 256
Dos gif main 0,580 673 115
kakudai jpg main 0,60 546 101
zahyou_menu jpg main 0,0 340 68
TABLE
echo "total $(du -cb "$out_dir"/* | tail -1 | cut -f1) bytes in $(ls "$out_dir" | wc -l) pictures"
