#!/usr/bin/env bash
# Builds the ruler and a bare frameless Qt window, starts each in turn in the same
# Xvfb and openbox, moves the pointer through XTest about 100 times a second and prints
# one table (start to mapped, resident memory, CPU resting, moving over the window,
# moving elsewhere, X server CPU while moving over), then the ruler's measure mode (the
# time from the key press to its window mapped, CPU while the pointer moves with it
# open), with the ratios against the goals.
# Each figure is the least of five: five starts, five 3 s rounds of CPU in % of one core.
# Other tenants of a shared machine only ever add time, so the least is the truest.
# Usage: bench/run-bench.sh [build-dir]
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
BUILD=$(realpath "${1:-$HERE/../build}")
source "$HERE/../tests/e2e/lib.sh"
command -v xte >/dev/null || fail "xte is missing: run scripts/install-deps.sh"

cmake --build "$BUILD" --target ruler bare_window open_timer -j2 >/dev/null
WORK=$(mktemp -d)
trap 'stop_desktop; rm -rf "$WORK"' EXIT
cp "$BUILD/ruler" "$BUILD/bench/bare_window" "$WORK/"
start_desktop 1024 768

# Nanoseconds on a CPU, summed over the process's threads: exact where clock ticks
# (10 ms each) would round a resting program to 0 or 0.2 %.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }
least() { sort -g | head -n1; }

# Starts $1 and waits until its window is viewable; sets APP_PID, APP_WIN and LAUNCH_MS.
launch() {
  local start_ns=$(date +%s%N)
  (cd "$WORK" && exec "./$1") >/dev/null 2>&1 &
  APP_PID=$!
  until APP_WIN=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | head -n1) && [[ -n $APP_WIN ]]; do
    sleep 0.002
  done
  LAUNCH_MS=$(( ($(date +%s%N) - start_ns) / 1000000 ))
}

# xte commands that move the pointer every 10 ms for 3 s, to and fro within x0..x0+w at y.
motion() {
  local x0=$1 y=$2 w=$3 i
  for ((i = 0; i < 300; ++i)); do
    echo "mousemove $(( x0 + (i % 2 ? i % w : w - 1 - i % w) )) $y"
    echo "usleep 10000"
  done
}

# One 3 s round with the pointer moved by the xte script in $1 (or resting when empty):
# prints "app% xserver%".
round() {
  local app0 x0 t0 t1
  app0=$(cpu_ns "$APP_PID"); x0=$(cpu_ns "$XVFB_PID"); t0=$(date +%s.%N)
  if [[ -n $1 ]]; then xte <"$1"; else sleep 3; fi
  t1=$(date +%s.%N)
  awk -v a="$(( $(cpu_ns "$APP_PID") - app0 ))" -v x="$(( $(cpu_ns "$XVFB_PID") - x0 ))" \
    -v s="$t0" -v e="$t1" 'BEGIN { printf "%.3f %.3f\n", 100 * a / 1e9 / (e - s), 100 * x / 1e9 / (e - s) }'
}

# The least over five rounds: field 1 is the program, field 2 the X server.
five_rounds() {
  local out=$(for _ in 1 2 3 4 5; do round "$1"; done)
  echo "$(cut -d' ' -f1 <<<"$out" | least) $(cut -d' ' -f2 <<<"$out" | least)"
}

# Measures one program; sets MAPPED RSS REST OVER ELSEWHERE XOVER.
measure() {
  local starts=() i
  for i in 1 2 3 4 5; do
    launch "$1"
    starts+=("$LAUNCH_MS")
    ((i == 5)) || { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; }
  done
  MAPPED=$(printf '%s\n' "${starts[@]}" | least)
  sleep 1
  RSS=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$APP_PID/status")
  read -r wx wy ww wh < <(xdotool getwindowgeometry --shell "$APP_WIN" |
    awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2} END {print ""}')
  motion "$wx" $(( wy + wh / 2 )) "$ww" >"$WORK/over.xte"
  motion 20 740 300 >"$WORK/elsewhere.xte"
  xte "mousemove 1000 10"
  sleep 0.5
  REST=$(five_rounds "" | cut -d' ' -f1)
  read -r OVER XOVER < <(five_rounds "$WORK/over.xte")
  ELSEWHERE=$(five_rounds "$WORK/elsewhere.xte" | cut -d' ' -f1)
}

end_app() { kill "$APP_PID"; wait "$APP_PID" 2>/dev/null || true; }

# With the ruler measured and still running: the least of five openings of measure mode
# (from the X server's key press M to its window mapped, timed by open_timer), then the
# CPU with the pointer moving over the ruler's place while it is open, lens on; sets
# OPEN_MS and MEASURING.
measure_mode() {
  local opens=() i timed ms
  for i in 1 2 3 4 5; do
    xdotool windowactivate --sync "$APP_WIN" 2>/dev/null || true
    coproc timer { exec "$BUILD/bench/open_timer"; }
    # Bash drops the coprocess's descriptors once it ends: the figure is read from a copy.
    exec {timed}<&"${timer[0]}"
    read -r _ <&"$timed"
    xdotool key m
    read -r ms <&"$timed" || fail "open_timer saw no opening"
    exec {timed}<&-
    opens+=("$ms")
    ((i == 5)) || { xdotool key m; sleep 0.3; }
  done
  OPEN_MS=$(printf '%s\n' "${opens[@]}" | least)
  MEASURING=$(five_rounds "$WORK/over.xte" | cut -d' ' -f1)
  xdotool key m
}

measure bare_window
B=("$MAPPED" "$RSS" "$REST" "$OVER" "$ELSEWHERE" "$XOVER")
end_app
measure ruler
R=("$MAPPED" "$RSS" "$REST" "$OVER" "$ELSEWHERE" "$XOVER")
measure_mode
end_app

echo "| | start to mapped | resident memory | pointer resting | moving over the window | moving elsewhere | X server, moving over |"
echo "|---|---|---|---|---|---|---|"
printf '| this program | %s ms | %s MB | %s %% | %s %% | %s %% | %s %% |\n' "${R[@]}"
printf '| bare frameless Qt 6 window | %s ms | %s MB | %s %% | %s %% | %s %% | %s %% |\n' "${B[@]}"
echo
echo "| measure mode | opening | moving over, lens on |"
echo "|---|---|---|"
printf '| this program | %s ms | %s %% |\n' "$OPEN_MS" "$MEASURING"
awk -v m="${R[0]}" -v bm="${B[0]}" -v r="${R[1]}" -v br="${B[1]}" -v rest="${R[2]}" -v o="${R[3]}" \
  -v bo="${B[3]}" -v e="${R[4]}" -v x="${R[5]}" -v bx="${B[5]}" -v open="$OPEN_MS" -v mm="$MEASURING" '
function goal(name, value, limit, unit) {
  printf "%-58s %8.2f%s (goal <= %.2f%s) %s\n", name, value, unit, limit, unit, value <= limit ? "met" : "NOT MET"
}
BEGIN {
  goal("pointer resting, % of a core", rest, 0.1, "")
  goal("moving over, x bare window", o / bo, 1.5, " x")
  goal("moving elsewhere, x bare window moving over", e / bo, 1, " x")
  goal("X server moving over, x bare window", x / (bx > 0 ? bx : 0.001), 1.5, " x")
  goal("start to mapped, x bare window", m / bm, 1.2, " x")
  goal("resident memory, x bare window", r / br, 1.3, " x")
  goal("measure mode opening, ms", open, 100, "")
  goal("measure mode moving over, x this program moving over", mm / (o > 0 ? o : 0.001), 2, " x")
}'
