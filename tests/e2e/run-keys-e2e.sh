#!/usr/bin/env bash
# The keyboard on the real ruler under Xvfb and openbox: arrows move it, Ctrl with the
# arrows stretches it, Ctrl+C puts the reading on the clipboard, Esc saves the result; the
# Menu key and Shift+F10 open the menu, R turns the ruler and U steps its unit.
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
wait_for_ruler_end
expect_eq "saved file" "$(tr -d '\r' <"$WORK/keys/Ruler.ini" | grep -E '^(PositionX|PositionY|sizew|sizeh)=' | tr '\n' ' ')" \
  "PositionX=$x PositionY=$y sizew=293 sizeh=90 "

echo "# Esc held as a person holds it closes the menu, Options and the colour dialog, not the ruler"
mkdir "$WORK/escape"
start_ruler "$WORK/escape"
hold_escape() {
  xdotool keydown Escape sleep 0.15 keyup Escape
  sleep 0.4
  kill -0 "$RULER_PID" 2>/dev/null || fail "Esc that closed $1 ended the program"
}
# Windows of the ruler's process that are on the screen.
shown_windows() { visible_windows --pid "$RULER_PID" | grep -c . || true; }
xdotool mousemove 500 400 click 3
sleep 0.5
expect_eq "windows with the menu open" "$(shown_windows)" 2
hold_escape "the menu"
expect_eq "windows once the menu closed" "$(shown_windows)" 1
open_options
xdotool mousemove $((OPTIONS_X + 176)) $((OPTIONS_Y + 70)) click 1
wait_for_window --name '^Select Color$'
hold_escape "the colour dialog"
[[ -z $(visible_windows --name '^Select Color$') ]] || fail "Esc left the colour dialog open"
[[ -n $(visible_windows --name '^Options\.\.\.$') ]] || fail "Esc in the colour dialog closed Options"
hold_escape "Options"
expect_eq "windows once Options closed" "$(shown_windows)" 1
xdotool windowactivate --sync "$RULER_WIN"
xdotool keydown Escape sleep 0.15 keyup Escape
wait_for_ruler_end
[[ -f $WORK/escape/Ruler.ini ]] || fail "Esc on the ruler did not save"

echo "# The Menu key opens the menu at the pointer on the ruler, and V in it turns the ruler"
mkdir "$WORK/menu-keys"
start_ruler "$WORK/menu-keys"
xdotool windowactivate --sync "$RULER_WIN"
# Where the open menu's window stands.
menu_origin() { window_origin "$(visible_windows --pid "$RULER_PID" | grep -vx "$RULER_WIN" | head -n1)"; }
xdotool mousemove 500 400
sleep 0.3
xdotool key Menu
sleep 0.5
expect_eq "windows with the Menu key's menu" "$(shown_windows)" 2
expect_eq "menu at the pointer" "$(menu_origin)" "500 400"
xdotool key v
sleep 0.5
RULER_WIN=$(xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
expect_eq "turned by the menu's V" "$(window_geometry)" "437 354 90 300"

echo "# Shift+F10 with the pointer off the ruler opens it inside the corner; Esc closes it alone"
xdotool mousemove 100 100
sleep 0.3
xdotool key shift+F10
sleep 0.5
expect_eq "windows with Shift+F10's menu" "$(shown_windows)" 2
expect_eq "menu inside the ruler's corner" "$(menu_origin)" "441 358"
hold_escape "the menu opened by a key"
expect_eq "windows once Esc closed it" "$(shown_windows)" 1
expect_eq "geometry after Esc" "$(window_geometry)" "437 354 90 300"

echo "# R turns the ruler back; Shift, Ctrl or Alt with R does nothing"
xdotool key r
sleep 0.4
expect_eq "turned by R" "$(window_geometry)" "437 354 300 90"
xdotool key --delay 100 shift+r ctrl+r alt+r
sleep 0.4
expect_eq "geometry after modified R" "$(window_geometry)" "437 354 300 90"

echo "# The menu's Copy reading copies the reading at the pointer"
printf untouched | xclip -selection clipboard
xdotool mousemove $((437 + 137)) 380 click 3
sleep 0.5
xdotool key c
sleep 0.4
expect_eq "clipboard from Copy reading" "$(xclip -o -selection clipboard)" "137 pixels"

echo "# U twice steps the unit to inches; Esc saves the orientation and the unit"
xdotool key --delay 100 u ctrl+u u
sleep 0.4
xdotool key Escape
wait_for_ruler_end
expect_eq "saved orientation and unit" \
  "$(tr -d '\r' <"$WORK/menu-keys/Ruler.ini" | grep -E '^(StartRuler|StartMes)=' | tr '\n' ' ')" \
  "StartRuler=1 StartMes=5 "

echo "PASS"
