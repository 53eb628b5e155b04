#!/usr/bin/env bash
# A see-through ruler on the real program under Xvfb and openbox, over a window of one
# known colour: under the picom compositor a ruler at 50 % shows that colour blended with
# its own, Options sets the opacity live, Esc puts the saved one back and OK saves it;
# without a compositor the ruler stays opaque and keeps the setting.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop

# The default ruler's fill (0x00808040 as 0x00BBGGRR) and the backdrop beneath it.
RULER_FILL='#408080'
BACKDROP='#C00000'
# A point of plain fill on the default ruler, which stands at (437, 354), between the
# top ticks and the labels, right of where Options opens.
FILL_X=$((437 + 280))
FILL_Y=$((354 + 25))

convert -size 800x600 "xc:$BACKDROP" "$WORK/backdrop.png"
display -geometry +0+0 -title backdrop "$WORK/backdrop.png" &
BACKDROP_PID=$!
xdotool search --sync --onlyvisible --name '^backdrop$' >/dev/null

start_compositor() {
  picom --backend xrender --no-vsync >"$WORK/picom.log" 2>&1 &
  PICOM_PID=$!
  sleep 1
}

stop_compositor() {
  kill "$PICOM_PID"
  wait "$PICOM_PID" || true
  sleep 0.5
}

# The colour on screen at the fill point.
fill_shown() {
  xdotool mousemove 900 700
  sleep 0.5
  screenshot "$WORK/shot.png"
  pixel_at "$WORK/shot.png" "$FILL_X" "$FILL_Y"
}

# Fails unless colour $2 lies within 2 of the even mix of $3 and $4 in every channel.
expect_mix() {
  local i shown a b
  for i in 1 3 5; do
    shown=$((16#${2:i:2})) a=$((16#${3:i:2})) b=$((16#${4:i:2}))
    (((2 * shown - a - b) ** 2 <= 16)) || fail "$1: expected the mix of $3 and $4, got $2"
  done
}

# Tabs from OK to the opacity box of the open Options dialog and types $1 there.
type_opacity() {
  xdotool key Tab Tab type "$1"
  sleep 0.5
}

start_compositor

echo "# A file without the opacity key shows the ruler opaque, as before"
mkdir "$WORK/plain"
start_ruler "$WORK/plain"
expect_eq "ruler without the key" "$(fill_shown)" "$RULER_FILL"
xprop -id "$RULER_WIN" | grep -q _NET_WM_WINDOW_OPACITY && fail "an opaque ruler carries an opacity"

echo "# Options: an opacity typed shows at once, Esc puts the saved one back"
open_options
type_opacity 50
expect_mix "while Options is open" "$(fill_shown)" "$RULER_FILL" "$BACKDROP"
xdotool key Escape
sleep 0.3
expect_eq "after Esc" "$(fill_shown)" "$RULER_FILL"
[[ ! -e $WORK/plain/Ruler.ini ]] || fail "Esc saved a file"

echo "# OK saves it in a section of its own, and it lasts through Always on top"
open_options
type_opacity 50
xdotool key Return
sleep 0.3
expect_mix "after OK" "$(fill_shown)" "$RULER_FILL" "$BACKDROP"
grep -q $'^\\[Appearance\\]\r$' "$WORK/plain/Ruler.ini" || fail "no Appearance section was saved"
grep -q $'^Opacity=50\r$' "$WORK/plain/Ruler.ini" || fail "the opacity was not saved"
choose a Return
choose a Return
expect_mix "after Always on top twice" "$(fill_shown)" "$RULER_FILL" "$BACKDROP"
stop_ruler TERM

echo "# A ruler saved at 50 % starts blended with the window beneath"
mkdir "$WORK/half"
printf '[Appearance]\r\nOpacity=50\r\n' >"$WORK/half/Ruler.ini"
start_ruler "$WORK/half"
expect_mix "saved at 50 %" "$(fill_shown)" "$RULER_FILL" "$BACKDROP"
stop_ruler TERM

stop_compositor

echo "# Without a compositor the same ruler stays opaque and OK keeps its setting"
start_ruler "$WORK/half"
expect_eq "no compositor" "$(fill_shown)" "$RULER_FILL"
open_options
xdotool key Return
sleep 0.3
grep -q $'^Opacity=50\r$' "$WORK/half/Ruler.ini" || fail "OK lost the opacity"
stop_ruler TERM
kill "$BACKDROP_PID"

echo "PASS"
