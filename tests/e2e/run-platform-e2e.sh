#!/usr/bin/env bash
# The real ruler and what lies under it, under Xvfb and openbox: the environment that a
# program it starts inherits, and a pointer watch whose recording is ended from outside.
# Arguments: the ruler binary, the end_recording tool.
set -euo pipefail
RULER_BIN=$(realpath "$1")
END_RECORDING=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1024 768

# Moves the pointer to column $2 of row 700, through XTest when $1 is xte and by a warp
# otherwise, copies the reading with Ctrl+C and prints what the clipboard holds.
reading_at() {
  if [[ $1 == xte ]]; then xte "mousemove $2 700"; else xdotool mousemove "$2" 700; fi
  sleep 0.2
  xdotool key ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}

echo "# The browser opened from the logo gets the user's environment; the ruler keeps to device pixels"
mkdir "$WORK/env" "$WORK/bin"
# Where no desktop is known, Qt hands a web address to the first xdg-open on the PATH.
cat >"$WORK/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
env >"$BROWSER_ENV.part" && mv "$BROWSER_ENV.part" "$BROWSER_ENV"
SCRIPT
chmod 755 "$WORK/bin/xdg-open"
PATH="$WORK/bin:$PATH" BROWSER_ENV="$WORK/browser.env" QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2 \
  QT_SCREEN_SCALE_FACTORS=2 QT_ENABLE_HIGHDPI_SCALING=1 QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_NO_GLIB= \
  start_ruler "$WORK/env"
expect_eq "geometry in device pixels" "$(window_geometry)" "437 354 300 90"
xdotool mousemove 467 382 click --repeat 2 --delay 100 1
for _ in $(seq 50); do [[ -e $WORK/browser.env ]] && break; sleep 0.1; done
[[ -e $WORK/browser.env ]] || fail "a double click on the logo started no browser"
expect_eq "Qt's variables as the browser sees them" "$(grep '^QT_' "$WORK/browser.env" | sort | tr '\n' ' ')" \
  "QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=1 QT_NO_GLIB= QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=2 "
stop_ruler TERM

echo "# After its recording is ended from outside, the readout still follows the pointer, and says so once"
mkdir "$WORK/watch"
start_ruler "$WORK/watch"
xdotool windowactivate --sync "$RULER_WIN"
expect_eq "reading while recorded" "$(reading_at xte 500)" "63 pixels"
"$END_RECORDING" >/dev/null || fail "the ruler was recording nothing"
sleep 0.3
expect_eq "reading after a move" "$(reading_at xte $((437 + 137)))" "137 pixels"
expect_eq "reading after a warp" "$(reading_at warp $((437 - 12)))" "-12 pixels"
expect_eq "what standard error says of the pointer" "$(grep -i pointer "$WORK/watch/stderr.log")" \
  "Lintro ruler: pointer watch lost; reading the pointer every 10 ms."
stop_ruler TERM

echo "platform end-to-end: all checks passed"
