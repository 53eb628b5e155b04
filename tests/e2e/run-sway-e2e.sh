#!/usr/bin/env bash
# The real ruler through XWayland under a headless sway, with no rule for it in sway's
# configuration, its input through a VNC server: it floats at its own size, also after a
# stretch, drawn at that size; its readout reads a known distance, which Ctrl+C copies;
# Options floats at its own size and measure mode covers the whole desktop, as on a
# stacking desktop. Then, through the screenshot portal, measure mode's lens shows the
# colour of a known box and a double click measures the box's span, which Ctrl+C copies.
# Arguments: the ruler binary, the vnc_input tool.
set -euo pipefail
RULER_BIN=$(realpath "$1")
VNC_INPUT=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"
source "$HERE/sway.sh"

DESKTOP='#336699'
BOX='#C03070'
picture=$(mktemp --suffix=.png)
convert -size 1024x768 "xc:$DESKTOP" -fill "$BOX" -draw 'rectangle 100,150 299,249' "$picture"
start_sway_session "$picture"
rm -f "$picture"
wait_for_screenshot_portal

ruler_window() { x_window '"Lintro ruler": ("ruler" "Lintro ruler")'; }
# Waits up to two seconds for a window ($1, $2 as for x_window) to be $3 wide and high.
expect_size() {
  local size
  for _ in $(seq 40); do
    size=$(x_window "$2" | cut -d' ' -f3-)
    [[ $size == "$3" ]] && break
    sleep 0.05
  done
  expect_eq "$1" "$size" "$3"
}
clipboard() { in_session timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }

mkdir "$WORK/ruler"
cp "$RULER_BIN" "$WORK/ruler/ruler"
printf '[Position]\r\nPositionX=300\r\nPositionY=100\r\n[RulerSize]\r\nsizew=300\r\nsizeh=90\r\n' >"$WORK/ruler/Ruler.ini"
chown -R "${SESSION_IDS[0]}:${SESSION_IDS[1]}" "$WORK/ruler"
(cd / && in_session "$WORK/ruler/ruler" >"$WORK/ruler.log" 2>&1) &
RULER_PID=$!
wait_for_x_window '"Lintro ruler": ("ruler" "Lintro ruler")' >/dev/null ||
  fail "no ruler window appeared: $(cat "$WORK/ruler.log")"

echo "# The ruler floats at its own size, drawn at that size"
expect_size "the ruler's size" '"Lintro ruler": ("ruler"' "300 90"
sleep 0.5
read -r rx ry _ < <(ruler_window)
desktop_shot "$WORK/start.png"
(($(percent_of_colour "$WORK/start.png" "$rx" "$ry" 300 90 "#408080") > 50)) || fail "no ruler face where it floats"
expect_eq "the desktop beside it" "$(pixel_at "$WORK/start.png" 900 100)" "$DESKTOP"

echo "# Its readout reads the pointer's distance, which Ctrl+C copies"
vnc move $((rx + 137)) $((ry + 40)) sleep 300 key ctrl+c
sleep 0.3
expect_eq "the reading copied" "$(clipboard)" "137 pixels"

echo "# Stretched by a key, it floats at its new size"
vnc key ctrl+shift+Right
expect_size "the ruler's size after a stretch" '"Lintro ruler": ("ruler"' "310 90"
sleep 0.5
read -r rx ry _ < <(ruler_window)

echo "# Options floats at the size it holds to"
vnc move $((rx + 150)) $((ry + 40)) click 3 sleep 500 key o
for _ in $(seq 50); do [[ -n $(x_window '"Options...": ("ruler"') ]] && break; sleep 0.1; done
options_id=$(in_session xwininfo -root -tree | awk '/"Options...": \("ruler"/ {print $1; exit}')
[[ -n $options_id ]] || fail "Options did not open"
hints=$(in_session xprop -id "$options_id" WM_NORMAL_HINTS | awk '/minimum size/ {print $(NF-2), $NF}')
expect_size "Options' size" '"Options...": ("ruler"' "$hints"
vnc key Escape
sleep 0.5

echo "# M opens measure mode over the whole desktop"
vnc move $((rx + 150)) $((ry + 40)) key m
overlay=
for _ in $(seq 50); do
  overlay=$(in_session xwininfo -root -tree | awk '/\("ruler" "Lintro ruler"\)  1024x768\+0\+0/ {print $1; exit}')
  [[ -n $overlay ]] && break
  sleep 0.1
done
[[ -n $overlay ]] || fail "measure mode showed no window over the whole desktop: $(in_session xwininfo -root -tree)"
in_session xwininfo -id "$overlay" | grep -q 'Override Redirect State: yes' || fail "measure mode's window is managed"

echo "# Through the portal, the lens shows the box's colour under the pointer"
vnc move 200 200
sleep 1
desktop_shot "$WORK/lens.png"
expect_eq "the lens's middle block in the box's colour, %" "$(percent_of_colour "$WORK/lens.png" 304 304 8 8 "$BOX")" 100

echo "# Through the portal, a double click measures the box's span, which Ctrl+C copies"
# Each vnc_input is a new VNC client: clicks its first move leaves where the pointer already
# stood land elsewhere, so the pointer comes to the box as a hand brings it.
vnc move 210 210 sleep 100 move 200 200 sleep 100 click 1 sleep 80 click 1 sleep 300 move 600 200 sleep 300 key ctrl+c
sleep 0.3
expect_eq "the span copied" "$(clipboard)" "200 × 100 pixels (223.6 pixels)"
vnc key Escape sleep 300 key Escape
wait_for_ruler_end
echo "PASS"
