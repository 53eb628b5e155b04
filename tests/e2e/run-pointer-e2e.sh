#!/usr/bin/env bash
# The ruler's window hears the pointer's motion only over its logos: elsewhere its
# readout's tick follows the pointer. Moves the pointer through XTest, as a mouse does,
# over the real ruler under Xvfb and openbox, and checks that the cursor's shape and the
# logo's hint follow it all the same.
set -euo pipefail
RULER_BIN=$(realpath "$1")
CURSOR_PROBE=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1024 768
mkdir "$WORK/ruler"
printf '[Position]\r\nPositionX=200\r\nPositionY=100\r\n' >"$WORK/ruler/Ruler.ini"
start_ruler "$WORK/ruler"
expect_eq "the ruler's geometry" "$(window_geometry)" "200 100 300 90"

# Moves the pointer to $1 $2 within the ruler from the pixel beside it, and gives the
# readout's next frame time to come.
hover() { xte "mousemove $((199 + $1)) $((100 + $2))" "usleep 20000" "mousemove $((200 + $1)) $((100 + $2))"; sleep 0.1; }

echo "# The cursor's shape tells what a press would do, wherever the pointer rests on the ruler"
hover 150 60
line=$("$CURSOR_PROBE")
hover 2 60
ends=$("$CURSOR_PROBE")
[[ $ends != "$line" ]] || fail "the left end shows the line cursor"
hover 297 60
expect_eq "the right end's cursor" "$("$CURSOR_PROBE")" "$ends"
hover 150 60
expect_eq "the face's cursor once more" "$("$CURSOR_PROBE")" "$line"

echo "# Resting on the logo shows the pointing hand, then brings up its hint"
shown=$(visible_windows --pid "$RULER_PID" | sort)
hover 20 28
hand=$("$CURSOR_PROBE")
[[ $hand != "$line" && $hand != "$ends" ]] || fail "the logo shows the cursor of the face or the ends"
# A hand at rest still stirs a little.
xte "mousemove 222 128" "usleep 50000" "mousemove 223 128"
hint=
for _ in $(seq 150); do
  hint=$(comm -13 <(echo "$shown") <(visible_windows --pid "$RULER_PID" | sort))
  [[ -n $hint ]] && break
  sleep 0.02
done
[[ -n $hint ]] || fail "no hint came up over the logo within 3 s"

echo "# Leaving the logo for the face puts the hint away and shows the line cursor"
hover 150 60
expect_eq "the face's cursor after the logo" "$("$CURSOR_PROBE")" "$line"
for _ in $(seq 100); do
  [[ -z $(comm -13 <(echo "$shown") <(visible_windows --pid "$RULER_PID" | sort)) ]] && break
  sleep 0.02
done
expect_eq "windows once the hint is away" "$(visible_windows --pid "$RULER_PID" | sort)" "$shown"

echo "# Over the ruler beneath measure mode, measure mode's cursor stays; the ruler's comes back after"
xdotool windowactivate --sync "$RULER_WIN" key m
for _ in $(seq 50); do (($(visible_windows --pid "$RULER_PID" | wc -l) == 2)) && break; sleep 0.1; done
hover 150 200
measuring=$("$CURSOR_PROBE")
[[ $measuring != "$line" && $measuring != "$ends" ]] || fail "measure mode shows a cursor of the ruler's"
hover 2 60
expect_eq "measure mode's cursor over the ruler's end" "$("$CURSOR_PROBE")" "$measuring"
hover 150 60
expect_eq "measure mode's cursor over the ruler's face" "$("$CURSOR_PROBE")" "$measuring"
xdotool key Escape
sleep 0.3
hover 2 60
expect_eq "the left end's cursor once measure mode is closed" "$("$CURSOR_PROBE")" "$ends"
echo "PASS"
