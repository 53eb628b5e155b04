#!/usr/bin/env bash
# Measure mode on a screen so large (16384 x 16384) that reading it takes seconds: the
# program goes on answering meanwhile. Esc right after M closes measure mode, never the
# program, and a termination signal while the screen is read saves the ruler's state
# and ends the run at once.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 16384 16384
mkdir "$WORK/big"
printf '[Position]\r\nPositionX=100\r\nPositionY=100\r\n' >"$WORK/big/Ruler.ini"
start_ruler "$WORK/big"
xdotool windowactivate --sync "$RULER_WIN"
shown_windows() { xdotool search --onlyvisible --pid "$RULER_PID" | wc -l; }

echo "# Esc right after M closes measure mode; the ruler stays and answers its keys"
xdotool key --delay 30 m Escape
sleep 3
kill -0 "$RULER_PID" 2>/dev/null || fail "the program ended"
expect_eq "windows after M and Esc" "$(shown_windows)" 1
xdotool key Right
sleep 0.3
expect_eq "the ruler after Right" "$(window_geometry)" "101 100 300 90"

echo "# A signal while the screen is read saves the state and ends the run at once"
xdotool key m
sleep 1
kill -TERM "$RULER_PID"
start=$(date +%s%N)
code=0
wait "$RULER_PID" || code=$?
RULER_PID=
ms=$((($(date +%s%N) - start) / 1000000))
expect_eq "exit code" "$code" 0
((ms < 2000)) || fail "the run took $ms ms to end after the signal"
grep -q $'^PositionX=101\r$' "$WORK/big/Ruler.ini" || fail "the moved place was not saved: $(cat "$WORK/big/Ruler.ini")"
echo "PASS"
