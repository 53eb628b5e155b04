#!/usr/bin/env bash
# Builds the ruler and a bare frameless Qt window and measures them side by side with the
# peers Debian packages (KRuler, GNOME Screen Ruler), each in its own Xvfb (1024 x 768)
# with openbox, beside a desktop holding the ruler with measure mode open (lens on) and one
# with its pointer marker on: start to mapped, resident memory, CPU resting, CPU while
# XTest moves the pointer over each window about 100 and about 1000 times a second, the
# ruler's CPU with the pointer moving elsewhere, the X servers' CPU, and measure mode's
# opening; then on a desktop as large as three 4K monitors (7680 x 4320) measure mode's
# opening, its memory above the ruler's at rest, and a double click's span there
# (span_bench); then the ratios against the goals.
# On a shared machine the same work costs several times more in some stretches of seconds
# than in others, so programs measured one after the other compare nothing: the pointer
# moves over one program for half a second, then over the next, cycle after cycle, and
# each program's CPU is summed over its own slices, so that all are measured in the same
# moments. Starts and openings are the least of five: other tenants only ever add time.
# Each program runs with a home of its own, so that no one's settings take part.
# Usage: bench/run-bench.sh [build-dir]
set -euo pipefail
HERE=$(dirname "$(realpath "$0")")
BUILD=$(realpath "${1:-$HERE/../build}")
source "$HERE/../tests/e2e/lib.sh"
command -v xte >/dev/null || fail "xte is missing: run scripts/install-deps.sh"
for peer in kruler screenruler; do
  command -v "$peer" >/dev/null || fail "$peer is missing: run scripts/install-deps.sh --bench"
done

cmake --build "$BUILD" --target ruler bare_window open_timer span_bench -j2 >/dev/null
WORK=$(mktemp -d)
ALL_PIDS=()
trap 'kill "${ALL_PIDS[@]}" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$WORK"' EXIT
CYCLES=12
# A slice is half a second of motion: 50 moves 10 ms apart, or 500 moves 1 ms apart.
SLICE_MS=500

# Each thread's nanoseconds on a CPU, one "thread nanoseconds" line each: exact where
# clock ticks (10 ms each) would round a resting program to 0 or 0.2 %.
threads_ns() {
  local file ns
  for file in /proc/"$1"/task/*/schedstat; do
    { read -r ns _ <"$file" && echo "${file%/schedstat} $ns"; } 2>/dev/null || true
  done
}
# The nanoseconds the threads of snapshot $2 took since snapshot $1. A thread that ended
# between them (Qt's pooled threads end after 30 s idle) would otherwise take its whole
# life's time out of the sum.
used_ns() { awk 'NR == FNR { before[$1] = $2; next } { s += $2 - before[$1] } END { printf "%.0f\n", s }' <(echo "$1") <(echo "$2"); }
now_ns() { date +%s%N; }
least() { sort -g | head -n1; }
percent() { awk -v ns="$1" -v wall="$2" 'BEGIN { printf "%.3f", 100 * ns / wall }'; }

# Desktops by name, each with its X server, its program and its program's window.
declare -A DISPLAY_OF XVFB_OF PID_OF WIN_OF
# Opens desktop $1, 1024 x 768 unless a width and height follow.
open_desktop() {
  start_desktop "${2:-1024}" "${3:-768}"
  DISPLAY_OF[$1]=$DISPLAY
  XVFB_OF[$1]=$XVFB_PID
  ALL_PIDS+=("$WM_PID" "$XVFB_PID")
  mkdir "$WORK/$1"
}

# Starts $2, a path in the build folder or an absolute one, on desktop $1 and waits until
# its window is viewable; sets LAUNCH_MS.
launch() {
  export DISPLAY=${DISPLAY_OF[$1]}
  local start_ns=$(now_ns) pid win program=$2
  [[ $program == /* ]] || program=$BUILD/$2
  (cd "$WORK/$1" && HOME=$WORK/$1 exec "$program") >/dev/null 2>&1 &
  pid=$!
  until win=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) && [[ -n $win ]]; do
    sleep 0.002
  done
  LAUNCH_MS=$(( ($(now_ns) - start_ns) / 1000000 ))
  PID_OF[$1]=$pid
  WIN_OF[$1]=$win
  ALL_PIDS+=("$pid")
}

end_app() { kill "${PID_OF[$1]}"; wait "${PID_OF[$1]}" 2>/dev/null || true; }

# The least of five starts of $2 on desktop $1, which keeps the last one running; sets MAPPED.
least_start() {
  local starts=() i
  for i in 1 2 3 4 5; do
    launch "$1" "$2"
    starts+=("$LAUNCH_MS")
    ((i == 5)) || end_app "$1"
  done
  MAPPED=$(printf '%s\n' "${starts[@]}" | least)
}

# xte commands that move the pointer every $4 ms (10 unless given), to and fro within
# x0..x0+w at y.
motion() {
  local x0=$1 y=$2 w=$3 step_ms=${4:-10} i
  for ((i = 0; i < SLICE_MS / step_ms; ++i)); do
    echo "mousemove $(( x0 + (i % 2 ? i % w : w - 1 - i % w) )) $y"
    echo "usleep $(( step_ms * 1000 ))"
  done
}

# The motion to and fro across the middle of the program's window on desktop $1, every $2
# ms.
motion_over() {
  read -r wx wy ww wh < <(DISPLAY=${DISPLAY_OF[$1]} xdotool getwindowgeometry --shell "${WIN_OF[$1]}" |
    awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2} END {print ""}')
  motion "$wx" $(( wy + wh / 2 )) "$ww" "$2"
}

# With measure mode's window on desktop $1 mapped, open_timer's figure: from the X server's
# key press M to the window mapped. Measure mode stays open.
open_measure_mode() {
  local timed ms
  xdotool windowactivate --sync "${WIN_OF[$1]}" 2>/dev/null || true
  coproc timer { exec "$BUILD/bench/open_timer"; }
  # Bash drops the coprocess's descriptors once it ends: the figure is read from a copy.
  exec {timed}<&"${timer[0]}"
  read -r _ <&"$timed" || fail "open_timer did not start"
  xdotool key m
  read -r ms <&"$timed" || fail "open_timer saw no opening"
  exec {timed}<&-
  echo "$ms"
}

# The least of five openings of measure mode on desktop $1, which keeps the last one open.
least_opening() {
  export DISPLAY=${DISPLAY_OF[$1]}
  local opens=() i
  for i in 1 2 3 4 5; do
    opens+=("$(open_measure_mode "$1")")
    ((i == 5)) || { xdotool key m; sleep 0.3; }
  done
  printf '%s\n' "${opens[@]}" | least
}

# Sums of CPU and wall time by slice name: the program's and its X server's nanoseconds.
declare -A APP_NS X_NS WALL_NS
# One slice: the xte script $3 moves the pointer on desktop $1; counted under name $2.
slice() {
  local pid=${PID_OF[$1]} xvfb=${XVFB_OF[$1]} a0 x0 t0
  a0=$(threads_ns "$pid"); x0=$(threads_ns "$xvfb"); t0=$(now_ns)
  DISPLAY=${DISPLAY_OF[$1]} xte <"$3"
  WALL_NS[$2]=$(( ${WALL_NS[$2]:-0} + $(now_ns) - t0 ))
  APP_NS[$2]=$(( ${APP_NS[$2]:-0} + $(used_ns "$a0" "$(threads_ns "$pid")") ))
  X_NS[$2]=$(( ${X_NS[$2]:-0} + $(used_ns "$x0" "$(threads_ns "$xvfb")") ))
}

# CPU of every program at rest over the same 5 s: sets REST_OF.
declare -A REST_OF
rest_all() {
  local name t0 wall
  declare -A before
  for name in "$@"; do before[$name]=$(threads_ns "${PID_OF[$name]}"); done
  t0=$(now_ns); sleep 5; wall=$(( $(now_ns) - t0 ))
  for name in "$@"; do
    REST_OF[$name]=$(percent "$(used_ns "${before[$name]}" "$(threads_ns "${PID_OF[$name]}")")" "$wall")
  done
}

PROGRAMS=(bare ruler kruler screenruler)
for name in "${PROGRAMS[@]}" measuring marker; do open_desktop "$name"; done
# A portable copy, which reads the Ruler.ini beside it.
cp "$BUILD/ruler" "$WORK/marker/ruler"
printf '[Readout]\r\nMarker=1\r\n' >"$WORK/marker/Ruler.ini"
declare -A MAPPED_OF RSS_OF
for name in "${PROGRAMS[@]}"; do
  program=$name
  [[ $name == bare ]] && program=bench/bare_window
  [[ $name == kruler || $name == screenruler ]] && program=$(command -v "$name")
  least_start "$name" "$program"
  MAPPED_OF[$name]=$MAPPED
done
launch measuring ruler
launch marker "$WORK/marker/ruler"
sleep 1
for name in "${PROGRAMS[@]}"; do
  RSS_OF[$name]=$(awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/${PID_OF[$name]}/status")
done

for name in "${PROGRAMS[@]}" measuring marker; do
  motion_over "$name" 10 >"$WORK/$name.xte"
  motion_over "$name" 1 >"$WORK/$name.fast.xte"
  DISPLAY=${DISPLAY_OF[$name]} xte "mousemove 1000 10"
done
motion 20 740 300 >"$WORK/elsewhere.xte"
OPEN_MS=$(least_opening measuring)
sleep 0.5
rest_all "${PROGRAMS[@]}"

for ((cycle = 0; cycle < CYCLES; ++cycle)); do
  for name in "${PROGRAMS[@]}"; do
    slice "$name" "$name" "$WORK/$name.xte"
    slice "$name" "$name.fast" "$WORK/$name.fast.xte"
  done
  slice ruler elsewhere "$WORK/elsewhere.xte"
  slice measuring measuring "$WORK/measuring.xte"
  slice marker marker "$WORK/marker.xte"
done

BIG_WIDTH=7680
BIG_HEIGHT=4320
open_desktop big "$BIG_WIDTH" "$BIG_HEIGHT"
launch big ruler
sleep 1
BIG_REST_KB=$(awk '/VmRSS/ {print $2}' "/proc/${PID_OF[big]}/status")
BIG_OPEN_MS=$(least_opening big)
# The picture is painted once the window is mapped.
sleep 2
BIG_COPIES=$(awk -v rest="$BIG_REST_KB" -v screen=$((BIG_WIDTH * BIG_HEIGHT * 4)) \
  '/VmHWM/ {printf "%.2f", ($2 - rest) * 1024 / screen}' "/proc/${PID_OF[big]}/status")
SPAN_MS=$("$BUILD/bench/span_bench" --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"?doubleClickSpan/ {printf "%.1f", $3}')

cpu() { percent "${APP_NS[$1]}" "${WALL_NS[$1]}"; }
xcpu() { percent "${X_NS[$1]}" "${WALL_NS[$1]}"; }
# Motions a second XTest gave in the slices of $1: xte sleeps at least its step.
rate() { awk -v n="$(grep -c mousemove "$WORK/$1.xte")" -v ns="${WALL_NS[$1]}" -v c=$CYCLES \
  'BEGIN { printf "%.0f", n * c * 1e9 / ns }'; }
echo "| % of a core | start to mapped | resident memory | pointer resting | moving over, ~$(rate ruler)/s | moving over, ~$(rate ruler.fast)/s | X server, moving over | moving over, marker on | moving elsewhere |"
echo "|---|---|---|---|---|---|---|---|---|"
declare -A TITLE=([ruler]="this program" [bare]="bare frameless Qt 6 window" [kruler]=KRuler [screenruler]="GNOME Screen Ruler")
for name in ruler bare kruler screenruler; do
  extra="| | |"
  [[ $name == ruler ]] && extra="| $(cpu marker) % | $(cpu elsewhere) % |"
  printf '| %s | %s ms | %s MB | %s %% | %s %% | %s %% | %s %% %s\n' "${TITLE[$name]}" "${MAPPED_OF[$name]}" \
    "${RSS_OF[$name]}" "${REST_OF[$name]}" "$(cpu "$name")" "$(cpu "$name.fast")" "$(xcpu "$name")" "$extra"
done
echo
echo "| measure mode | opening | moving over, lens on |"
echo "|---|---|---|"
printf '| this program | %s ms | %s %% |\n' "$OPEN_MS" "$(cpu measuring)"
echo
echo "| measure mode at ${BIG_WIDTH} x ${BIG_HEIGHT} | opening | memory above resting | double-click span |"
echo "|---|---|---|---|"
printf '| this program | %s ms | %s x the screen | %s ms |\n' "$BIG_OPEN_MS" "$BIG_COPIES" "$SPAN_MS"
echo
awk -v m="${MAPPED_OF[ruler]}" -v bm="${MAPPED_OF[bare]}" -v r="${RSS_OF[ruler]}" -v br="${RSS_OF[bare]}" \
  -v rest="${REST_OF[ruler]}" -v o="$(cpu ruler)" -v bo="$(cpu bare)" -v e="$(cpu elsewhere)" \
  -v fast="$(cpu ruler.fast)" -v ko="$(cpu kruler)" -v so="$(cpu screenruler)" \
  -v x="$(xcpu ruler)" -v bx="$(xcpu bare)" -v open="$OPEN_MS" -v mm="$(cpu measuring)" \
  -v bigopen="$BIG_OPEN_MS" -v copies="$BIG_COPIES" -v span="$SPAN_MS" -v mk="$(cpu marker)" '
function goal(name, value, limit, unit) {
  printf "%-58s %8.2f%s (goal <= %.2f%s) %s\n", name, value, unit, limit, unit, value <= limit ? "met" : "NOT MET"
}
function ratio(a, b) { return a / (b > 0 ? b : 1) }
BEGIN {
  goal("pointer resting, % of a core", rest, 0.005, "")
  goal("moving over, x the cheaper peer", ratio(o, ko < so ? ko : so), 0.8, " x")
  goal("moving over, x bare window", ratio(o, bo), 1.5, " x")
  goal("moving over ~1000/s, x its own figure at ~100/s", ratio(fast, o), 1.3, " x")
  printf "%-58s %8.2f x\n", "moving over with the marker, x without", ratio(mk, o)
  goal("moving elsewhere, x bare window moving over", ratio(e, bo), 1, " x")
  goal("X server moving over, x bare window", ratio(x, bx), 1.5, " x")
  goal("start to mapped, x bare window", ratio(m, bm), 1.2, " x")
  goal("resident memory, x bare window", ratio(r, br), 1.3, " x")
  goal("measure mode opening, ms", open, 100, "")
  goal("measure mode moving over, x this program moving over", ratio(mm, o), 2, " x")
  goal("measure mode opening at 7680 x 4320, ms", bigopen, 300, "")
  goal("its memory above resting, x one copy of the screen", copies, 1.2, " x")
  goal("a double-click span there, ms", span, 200, "")
}'
