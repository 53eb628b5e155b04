#!/usr/bin/env bash
# The keyboard on the real ruler under Xvfb and openbox: arrows move it, Ctrl with the
# arrows stretches it, Ctrl+C puts the reading on the clipboard, Esc saves the result.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1024 768

mkdir "$WORK/keys"
start_ruler "$WORK/keys"
expect_eq "default geometry" "$(window_geometry)" "437 354 300 90"
xdotool windowactivate --sync "$RULER_WIN"

echo "# Right five times and Shift+Down once move the ruler by 5 and 10 pixels"
xdotool key --delay 50 Right Right Right Right Right shift+Down
sleep 0.3
expect_eq "moved geometry" "$(window_geometry)" "442 364 300 90"

echo "# Ctrl+Right three times and Ctrl+Shift+Left once stretch the right end to 293"
xdotool key --delay 50 ctrl+Right ctrl+Right ctrl+Right ctrl+shift+Left
sleep 0.3
expect_eq "stretched geometry" "$(window_geometry)" "442 364 293 90"

echo "# Ctrl+C copies the reading as the ruler shows it"
xdotool mousemove $((442 + 137)) 600
sleep 0.3
xdotool key ctrl+c
sleep 0.2
expect_eq "clipboard" "$(xclip -o -selection clipboard)" "137 pixels"
xdotool mousemove $((442 - 12)) 600
sleep 0.3
xdotool key ctrl+c
sleep 0.2
expect_eq "clipboard left of the ruler" "$(xclip -o -selection clipboard)" "-12 pixels"

echo "# A held Up key keeps moving the ruler until its release"
xset r rate 200 20
xdotool keydown Up
sleep 1
xdotool keyup Up
sleep 0.3
read -r x y w h <<<"$(window_geometry)"
expect_eq "held key's column and size" "$x $w $h" "442 293 90"
((y < 364 - 5)) || fail "a held Up moved the ruler only to $y"
sleep 0.3
expect_eq "geometry after the release" "$(window_geometry)" "$x $y $w $h"

echo "# Esc saves the place and size the keys gave"
xdotool key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
RULER_PID=
expect_eq "saved file" "$(tr -d '\r' <"$WORK/keys/Ruler.ini" | grep -E '^(PositionX|PositionY|sizew|sizeh)=' | tr '\n' ' ')" \
  "PositionX=$x PositionY=$y sizew=293 sizeh=90 "

echo "PASS"
