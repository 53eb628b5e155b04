#!/usr/bin/env bash
# The real ruler through XWayland in a Wayland compositor nested in Xvfb (weston unless
# $2 names mutter or kwin): the X server hears of the pointer only over X11 windows, so
# the readout says "?" for the distance wherever no X11 window sees the pointer, and a
# number again once one does; in measure mode it reads the pointer everywhere. Arguments: the ruler binary, the compositor.
set -euo pipefail
RULER_BIN=$(realpath "$1")
COMPOSITOR=${2:-weston}
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"
source "$HERE/nested.sh"

start_nested_session "$COMPOSITOR"

# The real pointer is the host's; the compositor passes it on to its clients.
move_host_pointer() { DISPLAY=$HOST xte "mousemove $1 $2"; }
# Moves the pointer from ($1, $2) to ($3, $4) in 20 steps, as a hand does.
glide() {
  for i in $(seq 0 20); do
    move_host_pointer $(($1 + ($3 - $1) * i / 20)) $(($2 + ($4 - $2) * i / 20))
    sleep 0.02
  done
  sleep 0.3
}
# The ruler's face as the compositor shows it on the host.
face() { DISPLAY=$HOST import -window root -depth 8 -crop "300x90+$RULER_X+$RULER_Y" +repage "$WORK/$1.png"; }
differ() { [[ $(compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true) != 0 ]]; }
# Takes the face as $1 until it meets the check $2, for at most five seconds.
face_until() {
  for _ in $(seq 25); do
    face "$1"
    eval "$2" && return 0
    sleep 0.2
  done
  return 1
}

mkdir "$WORK/ruler"
printf '[Position]\r\nPositionX=300\r\nPositionY=100\r\n' >"$WORK/ruler/Ruler.ini"
DISPLAY=$XWAYLAND start_ruler "$WORK/ruler"
read -r RULER_X RULER_Y < <(DISPLAY=$XWAYLAND window_origin "$RULER_WIN")

echo "# Started with the pointer over no X11 window: the distance is not known"
# The compositor shows the window a little after XWayland maps it.
face_until unseen '(($(percent_of_colour "$WORK/unseen.png" 0 0 300 90 "#408080") > 50))' ||
  fail "the compositor never showed the ruler"
sleep 0.3
face unseen
echo "# Over the ruler the readout reads the distance"
glide "${OUTSIDE_NESTED[@]}" 450 140
face_until over 'differ unseen over' || fail "the readout did not change when the pointer came over the ruler"
echo "# Gone where no X11 window sees it, the distance shows as unknown, the total stays"
glide 450 140 450 40
face_until gone '! differ unseen gone' || fail "the readout kept a distance after the pointer left every X11 window"
echo "# Back over an X11 window, it reads the distance again"
glide 450 40 480 150
face_until back 'differ gone back' || fail "the readout stayed unknown over the ruler"
echo "# In measure mode its window over the whole desktop sees the pointer: the readout follows it everywhere"
DISPLAY=$HOST xte "mouseclick 1"
DISPLAY=$XWAYLAND xdotool key m
sleep 0.5
glide 480 150 100 500
face_until measuring 'differ unseen measuring' || fail "in measure mode the readout did not read the distance"
glide 100 500 200 500
face_until moved 'differ measuring moved && differ unseen moved' ||
  fail "in measure mode the readout did not follow the pointer over the desktop"
echo "# XWayland's root window holds no picture of the screen: a double click measures no span of its black"
DISPLAY=$HOST xte "mouseclick 1" "usleep 80000" "mouseclick 1"
sleep 0.5
glide 200 500 300 600
DISPLAY=$HOST import -window root -depth 8 "$WORK/span.png"
expect_eq "line colour along the row double-clicked, %" "$(percent_of_colour "$WORK/span.png" 0 500 280 1 "#004040")" 0
DISPLAY=$XWAYLAND xdotool key Escape
stop_ruler
echo "PASS"
