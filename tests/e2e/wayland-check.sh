#!/usr/bin/env bash
# Optional, not run by CI: starts the ruler through XWayland in a compositor nested in
# Xvfb (weston unless $2 names mutter or kwin) and reports what the README's Wayland
# table claims: where the window lands, whether Home and a drag move it and whether it
# is kept above. Needs the compositor's Debian package and xwayland. Arguments: the
# ruler binary, the compositor.
set -euo pipefail
RULER_BIN=$(realpath "$1")
COMPOSITOR=${2:-weston}
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"
source "$HERE/nested.sh"

start_nested_session "$COMPOSITOR"

mkdir "$WORK/ruler"
printf '[Position]\r\nPositionX=100\r\nPositionY=80\r\n' >"$WORK/ruler/Ruler.ini"
DISPLAY=$XWAYLAND start_ruler "$WORK/ruler"
export DISPLAY=$XWAYLAND
sleep 0.5

# A compositor may frame the window: its place is where its client area stands.
place() { window_origin "$RULER_WIN"; }
report() { printf '%-34s %s\n' "$1" "$2"; }
report "asked for" "100 80"
report "landed at" "$(place)"
DISPLAY=$HOST xte "mousemove 150 120" "mousedown 1"
for x in $(seq 150 10 250); do DISPLAY=$HOST xte "mousemove $x 120"; sleep 0.02; done
DISPLAY=$HOST xte "mouseup 1"
sleep 0.5
report "after a drag of 100 to the right" "$(place)"
xdotool key Home
sleep 0.5
report "after Home (asks 262 314)" "$(place)"
report "_NET_WM_STATE" "$(xprop -id "$RULER_WIN" _NET_WM_STATE)"
stop_ruler
