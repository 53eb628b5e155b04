#!/usr/bin/env bash
# Optional, not run by CI: starts the ruler through XWayland in a nested weston (inside
# Xvfb) and reports what the README's Wayland table claims for weston: where the window
# lands, whether Home moves it and whether it is kept above. A pointer warp inside
# XWayland is not the real pointer: whether the readout follows the real pointer over
# native Wayland windows needs a hand on a real session. Needs Debian's weston and
# xwayland. Argument: the ruler binary.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

WORK=$(mktemp -d)
stop_weston() {
  kill "${WESTON_PID:-}" 2>/dev/null || true
  wait "${WESTON_PID:-}" 2>/dev/null || true
}
trap 'stop_weston; stop_desktop; rm -rf "$WORK"' EXIT
start_desktop 1280 900

export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --xwayland --width=1024 --height=768 --idle-time=0 \
  --socket=wayland-ruler --log="$WORK/weston.log" &
WESTON_PID=$!
for _ in $(seq 100); do
  grep -q 'xserver listening on display' "$WORK/weston.log" 2>/dev/null && break
  sleep 0.1
done
xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/weston.log" | head -n1)
[[ -n $xwayland ]] || fail "weston started no XWayland: $(cat "$WORK/weston.log")"

mkdir "$WORK/ruler"
printf '[Position]\r\nPositionX=100\r\nPositionY=80\r\n' >"$WORK/ruler/Ruler.ini"
cp "$RULER_BIN" "$WORK/ruler/ruler"
DISPLAY=$xwayland QT_QPA_PLATFORM=xcb "$WORK/ruler/ruler" >"$WORK/ruler.log" 2>&1 &
RULER_PID=$!
export DISPLAY=$xwayland
RULER_WIN=$(timeout 10 xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
[[ -n $RULER_WIN ]] || fail "no ruler window appeared"
sleep 0.5

report() { printf '%-34s %s\n' "$1" "$2"; }
report "asked for" "100 80 300 90"
report "window (XWayland's view)" "$(window_geometry)"
xdotool windowactivate "$RULER_WIN" 2>/dev/null || true
xdotool key Home
sleep 0.5
report "after Home (asks 262 314)" "$(window_geometry)"
report "_NET_WM_STATE" "$(xprop -id "$RULER_WIN" _NET_WM_STATE)"
import -window "$RULER_WIN" -depth 8 "$WORK/a.png"
xdotool mousemove 600 600
sleep 0.5
import -window "$RULER_WIN" -depth 8 "$WORK/b.png"
changed=$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)
report "readout pixels changed by a warp" "$changed (inside XWayland only)"
kill "$RULER_PID"
wait "$RULER_PID" 2>/dev/null || true
RULER_PID=
