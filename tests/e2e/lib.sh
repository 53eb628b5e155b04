# Shared helpers of the end-to-end scripts: a private X server with a window manager,
# and the real ruler started in a folder of its own.

fail() { echo "FAIL: $*" >&2; exit 1; }

# xdotool dies of BadWindow when a window goes away while a search walks the window tree
# (a menu or a dialog closing): such a search is made again.
xdotool() {
  [[ $1 == search ]] || { command xdotool "$@"; return; }
  local errors found code
  errors=$(mktemp)
  for _ in $(seq 20); do
    code=0
    found=$(command xdotool "$@" 2>"$errors") || code=$?
    grep -q BadWindow "$errors" || break
  done
  rm -f "$errors"
  [[ -z $found ]] || printf '%s\n' "$found"
  return "$code"
}

# A folder for the script's runs, open to the unprivileged user and removed, with the
# desktop, at exit; sets WORK.
make_work_folder() {
  WORK=$(mktemp -d)
  chmod 755 "$WORK"
  trap 'stop_desktop; chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
}

# Opens Options from the ruler's menu, right-clicked at (500, 400); sets OPTIONS_X and
# OPTIONS_Y to the dialog's client area.
open_options() {
  xdotool mousemove 500 400 click 3
  sleep 0.5
  xdotool key o
  local options
  options=$(xdotool search --sync --onlyvisible --name '^Options\.\.\.$' | head -n1)
  sleep 0.3
  read -r OPTIONS_X OPTIONS_Y < <(window_origin "$options")
}

# Right-clicks the ruler at (500, 400) and types the keys $@ into its menu. Changing the
# stacking rebuilds the native window, so each choice looks the window up anew.
choose() {
  xdotool mousemove 500 400 click 3 sleep 0.5 key "$@" sleep 0.5
  RULER_WIN=$(xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
}

# An X server and openbox; sets DISPLAY.
start_desktop() {
  start_x_server "$@"
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 0.5
}

# An X server alone, of the given width, height and colour depth; sets DISPLAY.
start_x_server() {
  local width=${1:-1024} height=${2:-768} depth=${3:-24}
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 9 -screen 0 "${width}x${height}x${depth}" -noreset -nolisten tcp 9>"$fdfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  [[ $DISPLAY != ":" ]] || fail "Xvfb did not start"
}

stop_desktop() {
  kill "${RULER_PID:-}" "${WM_PID:-}" "${XVFB_PID:-}" 2>/dev/null || true
  wait 2>/dev/null || true
}

# Starts the ruler copied into $1 and waits for its window; sets RULER_PID and RULER_WIN.
# Any further words are a command that runs it and keeps its process id (strace -D ...).
start_ruler() {
  local folder=$1
  cp "$RULER_BIN" "$folder/ruler"
  (cd / && exec "${@:2}" "$folder/ruler") >"$folder/stderr.log" 2>&1 &
  RULER_PID=$!
  RULER_WIN=$(xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
  [[ -n $RULER_WIN ]] || fail "no ruler window appeared"
  sleep 0.3
}

# Waits for the ruler's run to end; fails unless it exits with $1, by default 0.
wait_for_ruler_end() {
  local code=0
  wait "$RULER_PID" || code=$?
  [[ $code -eq ${1:-0} ]] || fail "the ruler exited with $code"
  RULER_PID=
}

# Ends the ruler with the signal $1 and waits for it; fails unless it exits with $2, by
# default 0.
stop_ruler() {
  kill -"${1:-TERM}" "$RULER_PID"
  wait_for_ruler_end "${2:-0}"
}

window_geometry() {
  xdotool getwindowgeometry --shell "$RULER_WIN" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ {printf "%s ", $2}' | sed 's/ $//'
}

# Screen position of a window's client area: "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x, y}'
}

# Colour of one pixel of a screenshot as #RRGGBB: file, x, y.
pixel_at() { convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | awk 'NR == 2 {print $3}'; }

# Percentage of an area of a screenshot in the colour $6: file, x, y, width, height, #RRGGBB.
percent_of_colour() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fill black +opaque "$6" -fill white -opaque "$6" \
    -format '%[fx:int(100*mean)]' info:
}

# Saves the screen to $1 as an 8-bit PNG.
screenshot() { import -window root -depth 8 "$1"; }

# Columns (or rows) of a one-pixel line of a screenshot that have the colour $6:
# file, x, y, width, height, colour as #RRGGBB. Prints offsets from the line's start.
pixels_of_colour() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage txt:- |
    awk -v colour="$6" -v w="$4" 'NR > 1 && index($0, colour) {
      split($1, xy, /[,:]/); print (w == 1 ? xy[2] : xy[1]) }' | tr '\n' ' ' | sed 's/ $//'
}

# The windows on the screen that xdotool search finds with the criteria given, if any.
visible_windows() { xdotool search --onlyvisible "$@" || true; }

# Waits until a window with the criteria given is on the screen.
wait_for_window() {
  for _ in $(seq 250); do
    [[ -n $(visible_windows "$@") ]] && return 0
    sleep 0.02
  done
  fail "no window appeared for: $*"
}

expect_eq() {
  [[ "$2" == "$3" ]] || fail "$1: expected [$3], got [$2]"
}
