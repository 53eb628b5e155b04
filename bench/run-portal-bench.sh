#!/usr/bin/env bash
# Measure mode's opening through the screenshot portal, on a 1920 x 1080 headless sway
# with XWayland (tests/e2e/sway.sh): M typed through the VNC server, timed by open_timer
# on the XWayland display from the X server's key press to measure mode's window mapped.
# Prints the least of five openings: other tenants only ever add time.
# Usage: bench/run-portal-bench.sh [build-dir]
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
BUILD=$(realpath "${1:-$HERE/../build}")
source "$HERE/../tests/e2e/lib.sh"
source "$HERE/../tests/e2e/sway.sh"
cmake --build "$BUILD" --target ruler open_timer vnc_input -j2 >/dev/null
VNC_INPUT=$BUILD/tests/vnc_input

SWAY_SIZE=1920x1080
picture=$(mktemp --suffix=.png)
convert -size 1920x1080 xc:'#336699' -fill '#C03070' -draw 'rectangle 100,150 299,249' "$picture"
start_sway_session "$picture"
rm -f "$picture"
wait_for_screenshot_portal

mkdir "$WORK/ruler"
cp "$BUILD/ruler" "$BUILD/bench/open_timer" "$WORK/ruler/"
chown -R "${SESSION_IDS[0]}:${SESSION_IDS[1]}" "$WORK/ruler"
(cd / && in_session "$WORK/ruler/ruler" >"$WORK/ruler.log" 2>&1) &
ruler=$(wait_for_x_window '"Lintro ruler": ("ruler"') ||
  fail "no ruler window appeared: $(cat "$WORK/ruler.log")"
read -r rx ry _ <<<"$ruler"
sleep 1

# One opening of measure mode, in milliseconds; it is closed again after.
open_measure_mode() {
  local timed ms
  coproc timer { in_session "$WORK/ruler/open_timer"; }
  # Bash drops the coprocess's descriptors once it ends: the figure is read from a copy.
  exec {timed}<&"${timer[0]}"
  read -r _ <&"$timed" || fail "open_timer did not start"
  vnc move $((rx + 150)) $((ry + 40)) key m
  read -r ms <&"$timed" || fail "open_timer saw no opening"
  exec {timed}<&-
  vnc sleep 500 key Escape sleep 500
  echo "$ms"
}

opens=()
for _ in 1 2 3 4 5; do opens+=("$(open_measure_mode)"); done
echo "measure mode's opening through the portal, 1920 x 1080, least of five: $(printf '%s\n' "${opens[@]}" | sort -n | head -n1) ms (all: ${opens[*]})"
