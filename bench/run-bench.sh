#!/usr/bin/env bash
# Starts the real ruler under Xvfb and reports: time from start to the window being
# mapped, peak resident memory, and CPU use of the ruler and of the X server over 10 s,
# first with the pointer resting, then with the pointer moving every 10 ms.
# Usage: bench/run-bench.sh [build/ruler]
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
RULER_BIN=$(realpath "${1:-$HERE/../build/ruler}")
source "$HERE/../tests/e2e/lib.sh"

WORK=$(mktemp -d)
trap 'stop_desktop; rm -rf "$WORK"' EXIT
start_desktop 1024 768
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Percent of one core that processes $1 and $2 spend while "$3" runs for 10 s.
measure_cpu() {
  local ruler_before x_before start end
  ruler_before=$(cpu_ticks "$RULER_PID")
  x_before=$(cpu_ticks "$XVFB_PID")
  start=$(date +%s.%N)
  eval "$1"
  end=$(date +%s.%N)
  awk -v r="$(( $(cpu_ticks "$RULER_PID") - ruler_before ))" -v x="$(( $(cpu_ticks "$XVFB_PID") - x_before ))" \
    -v t="$ticks" -v s="$start" -v e="$end" \
    'BEGIN { printf "ruler %.2f %% of one core, X server %.2f %%\n", 100 * r / t / (e - s), 100 * x / t / (e - s) }'
}

cp "$RULER_BIN" "$WORK/ruler"
start_ns=$(date +%s%N)
(cd / && exec "$WORK/ruler") >/dev/null 2>&1 &
RULER_PID=$!
until RULER_WIN=$(xdotool search --onlyvisible --pid "$RULER_PID" 2>/dev/null | head -n1) && [[ -n $RULER_WIN ]]; do
  sleep 0.002
done
echo "mapped after $(( ($(date +%s%N) - start_ns) / 1000000 )) ms"
sleep 1

xdotool mousemove 10 10
sleep 0.5
echo -n "resting pointer, 10 s: "
measure_cpu "sleep 10"

moves=()
for _ in $(seq 500); do moves+=(mousemove_relative 1 1 sleep 0.01 mousemove_relative -- -1 -1 sleep 0.01); done
echo -n "pointer moving every 10 ms, 10 s: "
measure_cpu 'xdotool "${moves[@]}"'
echo "peak resident memory $(awk '/VmHWM/ {print $2, $3}' "/proc/$RULER_PID/status")"
