#!/usr/bin/env bash
# The real ruler and what lies under it, under Xvfb and openbox: the environment that a
# program it starts inherits. Argument: the ruler binary.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1024 768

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

echo "platform end-to-end: all checks passed"
