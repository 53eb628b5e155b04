#!/usr/bin/env bash
# Measure mode's lens on the real ruler under Xvfb and openbox, over a window of one known
# colour: the pixel under the pointer fills the lens's outlined middle block, Z hides the
# lens and saves [Measure] Magnifier=0, and the next Z brings it back; under picom the lens
# reads the screen beneath the see-through overlay, whose own marks keep clear of what it reads.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
trap 'kill "${PICOM_PID:-}" "${FIXTURE_PID:-}" 2>/dev/null || true; stop_desktop; rm -rf "$WORK"' EXIT
start_desktop 1024 768
xsetroot -solid '#336699'

LINE='#004040'
FIXTURE='#C03070'
convert -size 200x200 "xc:$FIXTURE" "$WORK/fixture.png"
display -geometry +100+100 -title fixture "$WORK/fixture.png" &
FIXTURE_PID=$!
fixture_win=$(xdotool search --sync --onlyvisible --name '^fixture$' | head -n1)
read -r fx fy < <(window_origin "$fixture_win")
# The pointer over the fixture's middle; the lens stands 24 pixels below and right of it,
# its middle 8 × 8 block 80 pixels further in, with an outline one pixel round it.
px=$((fx + 100)) py=$((fy + 100))
block_x=$((px + 24 + 80)) block_y=$((py + 24 + 80))

SAVED=$'[Position]\r\nPositionX=437\r\nPositionY=600\r\n[Orientation]\r\nStartRuler=1\r\nStartMes=3\r\n[Ontop]\r\nOntop=1\r\n[RulerSize]\r\nsizew=300\r\nsizeh=90\r\n'
mkdir "$WORK/lens"
printf '%s' "$SAVED" >"$WORK/lens/Ruler.ini"
start_ruler "$WORK/lens"

shown_windows() { xdotool search --onlyvisible --pid "$RULER_PID" | wc -l; }
glide_to() { xte "mousemove $1 $2"; sleep 0.3; }
open_measure() {
  xdotool windowactivate --sync "$RULER_WIN"
  xdotool key m
  for _ in $(seq 50); do (($(shown_windows) == 2)) && break; sleep 0.1; done
  expect_eq "windows with measure mode open" "$(shown_windows)" 2
  sleep 0.3
}
close_measure() {
  xdotool key Escape
  for _ in $(seq 50); do (($(shown_windows) == 1)) && break; sleep 0.1; done
  expect_eq "windows once measure mode closed" "$(shown_windows)" 1
}
# The lens's middle block, the outline's corners and the caption band, in a screenshot $1.
expect_lens_of() {
  expect_eq "middle block in the colour under the pointer, %" \
    "$(percent_of_colour "$1" "$block_x" "$block_y" 8 8 "$2")" 100
  expect_eq "outline above left of it" "$(pixel_at "$1" $((block_x - 1)) $((block_y - 1)))" "$LINE"
  expect_eq "outline below right of it" "$(pixel_at "$1" $((block_x + 8)) $((block_y + 8)))" "$LINE"
}
lens_area() { convert "$1" -crop "168x188+$((px + 24))+$((py + 24))" +repage "$2"; }
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1 || true) == 0 ]]; }

echo "# Without a compositor the lens magnifies the still picture"
glide_to "$px" "$py"
screenshot "$WORK/before.png"
open_measure
glide_to $((px + 5)) "$py"
glide_to "$px" "$py"
screenshot "$WORK/lens.png"
expect_lens_of "$WORK/lens.png" "$FIXTURE"

echo "# Z hides the lens and saves the choice in a section of its own"
xdotool key z
sleep 0.5
screenshot "$WORK/hidden.png"
lens_area "$WORK/before.png" "$WORK/before-area.png"
lens_area "$WORK/hidden.png" "$WORK/hidden-area.png"
same "$WORK/before-area.png" "$WORK/hidden-area.png" || fail "the lens's place does not show the picture again"
cmp -s "$WORK/lens/Ruler.ini" <(printf '%s[Measure]\r\nMagnifier=0\r\n' "$SAVED") || fail "Z saved $(cat -A "$WORK/lens/Ruler.ini")"
close_measure

echo "# The next opening keeps it hidden; under picom Z shows it, reading the screen beneath"
picom --backend xrender --no-vsync >"$WORK/picom.log" 2>&1 &
PICOM_PID=$!
for _ in $(seq 50); do xwininfo -root -tree | grep -q picom && break; sleep 0.1; done
sleep 1
# picom paints the bare desktop grey, whatever colour the root has.
glide_to "$px" "$py"
screenshot "$WORK/composited-before.png"
lens_area "$WORK/composited-before.png" "$WORK/composited-before-area.png"
open_measure
glide_to $((px + 5)) "$py"
glide_to "$px" "$py"
screenshot "$WORK/still-hidden.png"
lens_area "$WORK/still-hidden.png" "$WORK/still-hidden-area.png"
same "$WORK/composited-before-area.png" "$WORK/still-hidden-area.png" || fail "the lens showed though Z had hidden it"
xdotool key z
sleep 0.5
glide_to $((px + 5)) "$py"
glide_to "$px" "$py"
screenshot "$WORK/composited.png"
expect_lens_of "$WORK/composited.png" "$FIXTURE"
cmp -s "$WORK/lens/Ruler.ini" <(printf '%s[Measure]\r\nMagnifier=1\r\n' "$SAVED") || fail "Z saved $(cat -A "$WORK/lens/Ruler.ini")"
close_measure

stop_ruler TERM
echo "PASS"
