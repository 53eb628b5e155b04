#!/usr/bin/env bash
# Measure mode on the real ruler under Xvfb and openbox: M opens a window over the whole
# screen with a crosshair in the line colour, the readout goes on following the pointer,
# two clicks measure and Ctrl+C copies, a double click measures a span of one colour, the
# arrows move the pointer, Esc, a right click and M close it leaving the screen and
# Ruler.ini as they were; under picom it is see-through and reads spans from the screen,
# goes on to a still picture when picom ends while it is open, and back when picom comes.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
trap 'kill "${PICOM_PID:-}" 2>/dev/null || true; stop_desktop; rm -rf "$WORK"' EXIT
start_desktop 1024 768
DESKTOP='#336699'
xsetroot -solid "$DESKTOP"

LINE='#004040'
SAVED=$'[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Orientation]\r\nStartRuler=1\r\nStartMes=3\r\n[Ontop]\r\nOntop=1\r\n[RulerSize]\r\nsizew=300\r\nsizeh=90\r\n'
mkdir "$WORK/measure"
printf '%s' "$SAVED" >"$WORK/measure/Ruler.ini"
start_ruler "$WORK/measure"
xdotool windowactivate --sync "$RULER_WIN"

# The windows of the ruler's process on the screen.
shown_windows() { xdotool search --onlyvisible --pid "$RULER_PID" | wc -l; }
# The ruler's face in a screenshot, to $2.
ruler_face() { convert "$1" -crop 300x90+437+354 +repage "$2"; }
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }
# Moves the pointer through XTest, as a mouse does, and lets the windows follow.
glide_to() { xte "mousemove $1 $2"; sleep 0.3; }
open_measure() {
  xdotool key m
  for _ in $(seq 50); do (($(shown_windows) == 2)) && break; sleep 0.1; done
  expect_eq "windows with measure mode open" "$(shown_windows)" 2
  sleep 0.3
}
# The ruler's override-redirect window, if one is shown.
overlay_window() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$RULER_PID"); do
    if xwininfo -id "$window" | grep -q 'Override Redirect State: yes'; then echo "$window"; fi
  done
}
# A double click on the bare desktop measures its span: across the whole screen, and down
# from the top to where the desktop ends, $2 pixels down. The lines show with the pointer
# gone, and Ctrl+C copies it ($3).
check_span() {
  xdotool mousemove 600 200 click --repeat 2 --delay 80 1
  sleep 0.5
  glide_to 800 600
  xdotool key ctrl+c
  sleep 0.3
  expect_eq "clipboard after a double click ($1)" "$(xclip -o -selection clipboard)" "$3"
  screenshot "$WORK/span.png"
  expect_eq "the line across, % ($1)" "$(percent_of_colour "$WORK/span.png" 0 200 800 1 "$LINE")" 100
  expect_eq "the line down, % ($1)" "$(percent_of_colour "$WORK/span.png" 600 0 1 "$2" "$LINE")" 100
  if (($2 < 768)); then
    expect_eq "past the line's end, % ($1)" "$(percent_of_colour "$WORK/span.png" 600 $(($2 + 3)) 1 20 "$LINE")" 0
  fi
}
# Starts picom and waits until it composites.
start_picom() {
  picom --backend xrender --no-vsync >"$WORK/picom.log" 2>&1 &
  PICOM_PID=$!
  for _ in $(seq 50); do xwininfo -root -tree | grep -q picom && break; sleep 0.1; done
  sleep 1
}
# Ends picom and lets the screen settle without it.
stop_picom() {
  kill "$PICOM_PID"
  wait "$PICOM_PID" 2>/dev/null || true
  PICOM_PID=
  sleep 1
}
expect_closed() {
  sleep 0.5
  expect_eq "windows once measure mode closed ($1)" "$(shown_windows)" 1
}

echo "# The readout before measure mode, at two places of the pointer"
glide_to 300 100
screenshot "$WORK/before.png"
ruler_face "$WORK/before.png" "$WORK/face300.png"
glide_to 400 100
screenshot "$WORK/b.png"
ruler_face "$WORK/b.png" "$WORK/face400.png"
same "$WORK/face300.png" "$WORK/face400.png" && fail "the readout did not change between the two places"

echo "# M opens an override-redirect window over the whole screen"
glide_to 300 100
open_measure
overlay=$(overlay_window)
[[ -n $overlay ]] || fail "no override-redirect window"
expect_eq "overlay geometry" "$(xwininfo -id "$overlay" | awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ {printf "%s ", $NF}')" \
  "0 0 1024 768 "

echo "# The crosshair runs through the pointer across the whole screen in the line colour"
glide_to 150 120
screenshot "$WORK/cross.png"
expect_eq "row through the pointer in the line colour, %" "$(percent_of_colour "$WORK/cross.png" 0 120 1024 1 "$LINE")" 100
expect_eq "column through the pointer in the line colour, %" "$(percent_of_colour "$WORK/cross.png" 150 0 1 768 "$LINE")" 100
expect_eq "a pixel off the crosshair" "$(pixel_at "$WORK/cross.png" 151 121)" "$DESKTOP"
expect_eq "the old row is gone, %" "$(percent_of_colour "$WORK/cross.png" 0 100 1024 1 "$LINE")" 0

echo "# Over the overlay the ruler's readout goes on following the pointer"
glide_to 300 100
screenshot "$WORK/o.png"
ruler_face "$WORK/o.png" "$WORK/open300.png"
glide_to 400 100
screenshot "$WORK/o.png"
ruler_face "$WORK/o.png" "$WORK/open400.png"
same "$WORK/open300.png" "$WORK/face300.png" || fail "the readout over the overlay differs at x 300"
same "$WORK/open400.png" "$WORK/face400.png" || fail "the readout over the overlay did not follow to x 400"

echo "# Two clicks measure; Ctrl+C copies the measurement"
xdotool mousemove 100 100 click 1
sleep 0.2
xdotool mousemove 220 145 click 1
sleep 0.2
xdotool mousemove 600 600
sleep 0.2
xdotool key ctrl+c
sleep 0.3
expect_eq "clipboard" "$(xclip -o -selection clipboard)" "120 × 45 pixels (128.2 pixels)"

echo "# A double click measures a span of one colour; the still picture holds the opaque ruler"
check_span "still picture" 354 "1024 × 354 pixels (1083.5 pixels)"

echo "# The arrows move the pointer by one pixel, Shift by ten"
xdotool key Right Right shift+Down Left
sleep 0.3
expect_eq "pointer" "$(xdotool getmouselocation | awk '{print $1, $2}')" "x:801 y:610"

echo "# Esc closes it and leaves the screen as it was"
xdotool key Escape
expect_closed Esc
glide_to 300 100
screenshot "$WORK/after.png"
same "$WORK/before.png" "$WORK/after.png" || fail "the screen differs from before measure mode"

echo "# A right click, M, and the menu's Measure then Esc close it too"
xdotool windowactivate --sync "$RULER_WIN"
open_measure
xdotool click 3
expect_closed "right click"
open_measure
xdotool key m
expect_closed M
xdotool mousemove 500 400 click 3
sleep 0.5
xdotool key e
for _ in $(seq 50); do (($(shown_windows) == 2)) && break; sleep 0.1; done
expect_eq "windows after the menu's Measure" "$(shown_windows)" 2
xdotool key Escape
expect_closed "Esc after the menu"
cmp -s "$WORK/measure/Ruler.ini" <(printf '%s' "$SAVED") || fail "measure mode changed Ruler.ini"

echo "# Under a compositor the overlay is see-through"
start_picom
glide_to 300 100
screenshot "$WORK/composited.png"
xdotool windowactivate --sync "$RULER_WIN"
open_measure
overlay=$(overlay_window)
expect_eq "overlay depth" "$(xwininfo -id "$overlay" | awk '/Depth/ {print $2}')" 32
glide_to 150 120
screenshot "$WORK/through.png"
# picom paints a desktop without a root picture grey, whatever colour the root has.
desktop=$(pixel_at "$WORK/composited.png" 600 600)
expect_eq "desktop under the overlay" "$(pixel_at "$WORK/through.png" 600 600)" "$desktop"
expect_eq "desktop beside the crosshair" "$(pixel_at "$WORK/through.png" 151 121)" "$desktop"
# The lens reads the screen with the overlay on it, so the marks keep 20 pixels clear of the pointer.
expect_eq "pixels of the row through the pointer in the line colour" \
  "$(pixels_of_colour "$WORK/through.png" 0 120 1024 1 "$LINE" | wc -w)" $((1024 - 41))
expect_eq "row round the pointer in the line colour" "$(pixels_of_colour "$WORK/through.png" 130 120 41 1 "$LINE")" ""
glide_to 300 100
screenshot "$WORK/t.png"
ruler_face "$WORK/t.png" "$WORK/through300.png"
ruler_face "$WORK/composited.png" "$WORK/composited300.png"
same "$WORK/through300.png" "$WORK/composited300.png" || fail "the ruler does not show through the overlay"
# See-through, the span is read from the screen with the overlay's marks and the ruler
# stepped aside: it runs down past the ruler.
check_span "see-through" 768 "1024 × 768 pixels (1280.0 pixels)"
# A still picture would keep the ruler where it was; through the overlay it is seen to move.
xdotool windowmove "$RULER_WIN" 437 500
sleep 0.5
screenshot "$WORK/moved.png"
expect_eq "where the ruler stood before its move" "$(pixel_at "$WORK/moved.png" 500 380)" "$desktop"
xdotool windowmove "$RULER_WIN" 437 354
sleep 0.5

echo "# The compositor gone, measure mode stays open on a still picture, and reads it"
stop_picom
expect_eq "windows with the compositor gone" "$(shown_windows)" 2
glide_to 150 120
screenshot "$WORK/gone.png"
expect_eq "desktop under the overlay, compositor gone" "$(pixel_at "$WORK/gone.png" 700 650)" "$DESKTOP"
expect_eq "row through the pointer in the line colour, compositor gone, %" \
  "$(percent_of_colour "$WORK/gone.png" 0 120 1024 1 "$LINE")" 100
check_span "compositor gone" 354 "1024 × 354 pixels (1083.5 pixels)"

echo "# The compositor back, measure mode is see-through again"
start_picom
check_span "compositor back" 768 "1024 × 768 pixels (1280.0 pixels)"
xdotool key Escape
expect_closed "Esc under picom"
kill "$PICOM_PID"
wait "$PICOM_PID" 2>/dev/null || true
PICOM_PID=

stop_ruler TERM
cmp -s "$WORK/measure/Ruler.ini" <(printf '%s' "$SAVED") || fail "the end of the run saved another state"
echo "PASS"
