#!/usr/bin/env bash
# The real ruler under the i3 tiling window manager in Xvfb, with no rule for it in i3's
# configuration: it floats at the place and size of its Ruler.ini, drawn at that size,
# keeps floating at each size its stretches by key and by drag and a turn give it, comes
# back to the same place at the next start, and its dialogs and measure mode behave as on
# a stacking desktop. Arguments: the ruler binary.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_x_server 1024 768
# A desktop with a box of known size, for measure mode's span.
DESKTOP='#336699'
convert -size 1024x768 xc:white -fill black -draw 'rectangle 600,400 799,499' "$WORK/desktop.xbm"
xsetroot -bitmap "$WORK/desktop.xbm" -fg '#C03070' -bg "$DESKTOP"
printf '# i3 config file (v4)\nfont pango:monospace 8\n' >"$WORK/i3.conf"
i3 -c "$WORK/i3.conf" >"$WORK/i3.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "i3 did not start: $(tail -n 5 "$WORK/i3.log")"

# Where a window's client area stands and its size: "x y width height".
placed() { xwininfo -id "$1" | awk '/Absolute upper-left [XY]|Width|Height/ {printf "%s ", $NF}' | sed 's/ $//'; }
# Waits up to two seconds for the ruler to stand at $2 ("x y width height").
expect_ruler_at() {
  for _ in $(seq 40); do
    [[ $(placed "$RULER_WIN") == "$2" ]] && break
    sleep 0.05
  done
  expect_eq "$1" "$(placed "$RULER_WIN")" "$2"
}
# Opens the ruler's menu with a right click at ($1, $2) and types the keys after them into it.
menu_keys() { xdotool mousemove "$1" "$2" click 3 sleep 0.5 key "${@:3}"; }
# The dialog named $1 floats at the size it holds to; sets DIALOG.
check_dialog_floats() {
  local hints
  wait_for_window --name "$1"
  DIALOG=$(visible_windows --name "$1" | head -n1)
  sleep 0.5
  hints=$(xprop -id "$DIALOG" WM_NORMAL_HINTS | awk '/minimum size/ {print $(NF-2), $NF}')
  expect_eq "$1: its size" "$(placed "$DIALOG" | cut -d' ' -f3-)" "$hints"
}
expect_closed() {
  sleep 0.3
  [[ -z $(visible_windows --name "$1") ]] || fail "$1 did not close"
}

mkdir "$WORK/ruler"
printf '[Position]\r\nPositionX=300\r\nPositionY=100\r\n[RulerSize]\r\nsizew=300\r\nsizeh=90\r\n' >"$WORK/ruler/Ruler.ini"
start_ruler "$WORK/ruler"

echo "# The ruler floats at its own place and size, drawn at that size over the desktop"
expect_ruler_at "where it starts" "300 100 300 90"
screenshot "$WORK/start.png"
(($(percent_of_colour "$WORK/start.png" 300 100 300 90 "#408080") > 50)) || fail "no ruler face where it floats"
expect_eq "the desktop beside it" "$(pixel_at "$WORK/start.png" 800 200)" "$DESKTOP"

echo "# Stretched by keys and from its start end by a drag, it floats at each new size"
xdotool key ctrl+shift+Right ctrl+shift+Right
expect_ruler_at "stretched by Ctrl+Shift+Right twice" "300 100 320 90"
xte "mousemove 302 140" "mousedown 1"
for x in $(seq 298 -4 262); do
  xte "mousemove $x 140"
  sleep 0.03
done
sleep 0.3
xte "mouseup 1"
expect_ruler_at "stretched from its start end" "263 100 357 90"
screenshot "$WORK/stretched.png"
(($(percent_of_colour "$WORK/stretched.png" 263 100 357 90 "#408080") > 50)) || fail "no face over the stretched ruler"

echo "# Turned with R, it floats upright at its place"
xdotool key r
expect_ruler_at "turned" "263 100 90 357"
xdotool key r
expect_ruler_at "turned back" "263 100 357 90"

echo "# Its dialogs float at their own sizes, as on a stacking desktop"
menu_keys 400 140 o
check_dialog_floats '^Options\.\.\.$'
xdotool key Escape
expect_closed '^Options\.\.\.$'
menu_keys 400 140 a a Return
check_dialog_floats '^About$'
read -r ax ay < <(window_origin "$DIALOG")
xdotool mousemove $((ax + 204)) $((ay + 300)) click 1
expect_closed '^About$'
expect_ruler_at "the ruler after its dialogs" "263 100 357 90"

echo "# Measure mode covers the whole screen and measures the box's span"
xdotool mousemove 100 600 key m
overlay=
for _ in $(seq 50); do
  for window in $(visible_windows --pid "$RULER_PID"); do
    xwininfo -id "$window" | grep -q 'Override Redirect State: yes' && overlay=$window
  done
  [[ -n $overlay ]] && break
  sleep 0.1
done
[[ -n $overlay ]] || fail "measure mode showed no override-redirect window"
expect_eq "measure mode's window" "$(placed "$overlay")" "0 0 1024 768"
sleep 0.5
xdotool mousemove 700 450 click --repeat 2 --delay 80 1
sleep 0.5
xdotool mousemove 100 600 key ctrl+c
sleep 0.3
expect_eq "the span copied" "$(xclip -o -selection clipboard)" "200 × 100 pixels (223.6 pixels)"
xdotool key Escape
sleep 0.5

echo "# Ended and started again, it comes back to the same place"
xdotool key Escape
wait_for_ruler_end
start_ruler "$WORK/ruler"
expect_ruler_at "where it starts again" "263 100 357 90"
stop_ruler
echo "PASS"
