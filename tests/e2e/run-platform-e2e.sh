#!/usr/bin/env bash
# The real ruler and what lies under it, under Xvfb and openbox: the environment that a
# program it starts inherits, and a pointer watch whose recording is ended from outside.
# Arguments: the ruler binary, the end_recording tool, the refusing_wm window manager.
set -euo pipefail
RULER_BIN=$(realpath "$1")
END_RECORDING=$(realpath "$2")
REFUSING_WM=$(realpath "$3")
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

# Rows of the ruler's area of a screenshot, which is $2 x $3 at ($4, $5), that hold a
# pixel of the default font colour.
rows_with_text() {
  convert "$1" -crop "${2}x${3}+${4}+${5}" +repage -depth 8 txt:- |
    awk 'NR > 1 && index($0, "#C0C0C0") { split($1, xy, /[,:]/); rows[xy[2]] = 1 } END { print length(rows) }'
}

echo "# The browser opened from the logo gets the user's environment"
mkdir "$WORK/env" "$WORK/bin"
# Where no desktop is known, Qt hands a web address to the first xdg-open on the PATH.
cat >"$WORK/bin/xdg-open" <<'SCRIPT'
#!/bin/sh
env >"$BROWSER_ENV.part" && mv "$BROWSER_ENV.part" "$BROWSER_ENV"
SCRIPT
chmod 755 "$WORK/bin/xdg-open"
PATH="$WORK/bin:$PATH" BROWSER_ENV="$WORK/browser.env" QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2 \
  QT_SCREEN_SCALE_FACTORS=1 QT_ENABLE_HIGHDPI_SCALING=1 QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_NO_GLIB= \
  start_ruler "$WORK/env"
echo "# On a desktop scaled 2x the ruler is twice as large, its ticks stand at device pixels, its text is twice as tall"
# 300 x 90 at the middle of the 512 x 384 desktop that Qt sees, in the screen's pixels.
expect_eq "geometry on the scaled desktop" "$(window_geometry)" "362 324 600 180"
xdotool mousemove 500 700
sleep 0.3
screenshot "$WORK/scaled.png"
expect_eq "ticks along the top edge" "$(pixels_of_colour "$WORK/scaled.png" 362 324 52 1 '#004040')" \
  "5 10 15 20 25 30 35 40 45 50"
expect_eq "long and short ticks" \
  "$(pixels_of_colour "$WORK/scaled.png" 387 324 1 40 '#004040' | wc -w) $(pixels_of_colour "$WORK/scaled.png" 392 324 1 40 '#004040' | wc -w)" \
  "30 20"
SCALED_TEXT_ROWS=$(rows_with_text "$WORK/scaled.png" 600 180 362 324)
xdotool key ctrl+c
sleep 0.2
expect_eq "reading in device pixels" "$(xclip -o -selection clipboard)" "138 pixels"
xdotool mousemove 400 380 click --repeat 2 --delay 100 1
for _ in $(seq 50); do [[ -e $WORK/browser.env ]] && break; sleep 0.1; done
[[ -e $WORK/browser.env ]] || fail "a double click on the logo started no browser"
expect_eq "Qt's variables as the browser sees them" "$(grep '^QT_' "$WORK/browser.env" | sort | tr '\n' ' ')" \
  "QT_AUTO_SCREEN_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=1 QT_NO_GLIB= QT_QPA_PLATFORM=wayland QT_SCALE_FACTOR=2 QT_SCREEN_SCALE_FACTORS=1 "
stop_ruler TERM
mkdir "$WORK/unscaled"
start_ruler "$WORK/unscaled"
xdotool mousemove 500 700
sleep 0.3
screenshot "$WORK/unscaled.png"
UNSCALED_TEXT_ROWS=$(rows_with_text "$WORK/unscaled.png" 300 90 437 354)
(( SCALED_TEXT_ROWS * 10 >= UNSCALED_TEXT_ROWS * 17 && SCALED_TEXT_ROWS * 10 <= UNSCALED_TEXT_ROWS * 23 )) ||
  fail "text rows at 2x: $SCALED_TEXT_ROWS, at 1x: $UNSCALED_TEXT_ROWS; expected about twice as many"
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

echo "# Under a window manager that refuses moves without a word, the readout and the saved place follow the window"
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
"$REFUSING_WM" >"$WORK/wm.log" 2>&1 &
WM_PID=$!
for _ in $(seq 50); do grep -q ready "$WORK/wm.log" && break; sleep 0.1; done
grep -q ready "$WORK/wm.log" || fail "the refusing window manager did not start: $(cat "$WORK/wm.log")"
mkdir "$WORK/refused"
start_ruler "$WORK/refused"
expect_eq "where it starts" "$(window_geometry)" "437 354 300 90"
xdotool windowfocus --sync "$RULER_WIN" key Home
sleep 0.3
expect_eq "after a refused Home" "$(window_geometry)" "437 354 300 90"
expect_eq "reading from where the window is" "$(reading_at xte 500)" "63 pixels"
xdotool windowfocus --sync "$RULER_WIN" key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
RULER_PID=
grep -q $'PositionX=437\r' "$WORK/refused/Ruler.ini" || fail "a place the window never took was saved: $(grep Position "$WORK/refused/Ruler.ini" | tr -d '\r' | tr '\n' ' ')"

echo "platform end-to-end: all checks passed"
