#!/usr/bin/env bash
# What measure mode reads and where its keys put the pointer, on the real ruler: under
# picom a see-through ruler lying over a box is not part of what the lens and a double
# click read, while its face stays on show; a span's label stays whole where the lens
# reaches over it; on a desktop scaled 2x each arrow moves the pointer, and the point a
# click places, by one device pixel along its own axis.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
trap 'kill "${PICOM_PID:-}" "${BOX_PID:-}" 2>/dev/null || true; stop_desktop; rm -rf "$WORK"' EXIT

shown_windows() { xdotool search --onlyvisible --pid "$RULER_PID" | wc -l; }
glide_to() { xte "mousemove $1 $2"; sleep 0.3; }
open_measure() {
  xdotool windowactivate --sync "$RULER_WIN" key m
  for _ in $(seq 50); do (($(shown_windows) == 2)) && break; sleep 0.1; done
  expect_eq "windows with measure mode open" "$(shown_windows)" 2
  sleep 0.5
}
close_measure() {
  xdotool key Escape
  for _ in $(seq 50); do (($(shown_windows) == 1)) && break; sleep 0.1; done
  expect_eq "windows once measure mode closed" "$(shown_windows)" 1
}
copied() {
  xdotool key ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}
pointer() { xdotool getmouselocation | awk '{print $1, $2}'; }

echo "# Under picom, a see-through ruler over a 173 x 89 box: the span and the lens read the box"
start_desktop 1024 768
picom --backend xrender --no-vsync >"$WORK/picom.log" 2>&1 &
PICOM_PID=$!
for _ in $(seq 50); do xwininfo -root -tree | grep -q picom && break; sleep 0.1; done
sleep 1
BOX='#C03070'
convert -size 173x89 "xc:$BOX" "$WORK/box.png"
display -geometry +400+300 -title box "$WORK/box.png" &
BOX_PID=$!
box_win=$(xdotool search --sync --onlyvisible --name '^box$' | head -n1)
read -r bx by < <(window_origin "$box_win")
mkdir "$WORK/see-through"
printf '[Position]\r\nPositionX=%s\r\nPositionY=%s\r\n[Appearance]\r\nOpacity=50\r\n' \
  $((bx - 50)) $((by + 30)) >"$WORK/see-through/Ruler.ini"
start_ruler "$WORK/see-through"
glide_to 900 700
screenshot "$WORK/before.png"
blended=$(pixel_at "$WORK/before.png" $((bx + 100)) $((by + 60)))
[[ $blended != "$BOX" ]] || fail "the ruler does not lie over the box"
open_measure
# Within the ruler, clear of its ticks and texts: the lens's middle block shows the box.
glide_to $((bx + 100)) $((by + 60))
glide_to $((bx + 102)) $((by + 60))
screenshot "$WORK/lens.png"
expect_eq "the lens's middle block over the ruler, %" \
  "$(percent_of_colour "$WORK/lens.png" $((bx + 102 + 24 + 80)) $((by + 60 + 24 + 80)) 8 8 "$BOX")" 100
xdotool mousemove $((bx + 100)) $((by + 60)) click --repeat 2 --delay 80 1
sleep 0.6
expect_eq "span of the box under the ruler" "$(copied)" "173 × 89 pixels (194.6 pixels)"
glide_to 900 700
screenshot "$WORK/after.png"
# Off the span's lines, the ruler blends over the box as before.
expect_eq "the ruler's face still on show" "$(pixel_at "$WORK/after.png" $((bx + 22)) $((by + 80)))" \
  "$(pixel_at "$WORK/before.png" $((bx + 22)) $((by + 80)))"
close_measure
stop_ruler TERM
kill "$PICOM_PID" "$BOX_PID"
wait "$PICOM_PID" "$BOX_PID" 2>/dev/null || true
PICOM_PID= BOX_PID=
stop_desktop

echo "# Without a compositor, a span's label the lens reaches over is whole at once"
start_desktop 1024 768
xsetroot -solid '#336699'
mkdir "$WORK/labels"
printf '[Position]\r\nPositionX=300\r\nPositionY=650\r\n' >"$WORK/labels/Ruler.ini"
start_ruler "$WORK/labels"
open_measure
# Down from the top to the ruler: the label of 650 pixels stands beside the line's middle,
# right of it, where the lens below and right of the pointer reaches over it.
xdotool mousemove 500 300 click --repeat 2 --delay 80 1
sleep 0.5
screenshot "$WORK/under-lens.png"
glide_to 900 700
screenshot "$WORK/clear.png"
# Pixels in the font colour round the label's place.
label_ink() {
  convert "$1" -crop 100x36+505+305 +repage -fill black +opaque '#C0C0C0' -fill white -opaque '#C0C0C0' \
    -format '%[fx:int(w*h*mean+0.5)]' info:
}
clear_ink=$(label_ink "$WORK/clear.png")
((clear_ink > 0)) || fail "no label beside the line down"
expect_eq "the label's ink with the lens over it" "$(label_ink "$WORK/under-lens.png")" "$clear_ink"
close_measure
stop_ruler TERM
stop_desktop

echo "# Scaled 2x, the arrows move the pointer by one device pixel, and clicks place points there"
start_desktop 2048 1536
mkdir "$WORK/scaled"
QT_SCALE_FACTOR=2 start_ruler "$WORK/scaled"
open_measure
xdotool mousemove 401 451
sleep 0.3
xdotool click 1 key Right
sleep 0.3
expect_eq "after Right from an odd point" "$(pointer)" "x:402 y:451"
xdotool key Right Right Down
sleep 0.3
expect_eq "after two Rights and a Down" "$(pointer)" "x:404 y:452"
xdotool click 1
sleep 0.3
expect_eq "measured between the two clicks" "$(copied)" "3 × 1 pixels (3.2 pixels)"
xdotool mousemove 600 700
sleep 0.3
xdotool key shift+Right
sleep 0.3
expect_eq "after Shift+Right" "$(pointer)" "x:610 y:700"
close_measure
stop_ruler TERM

echo "PASS"
