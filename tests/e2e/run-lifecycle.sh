#!/usr/bin/env bash
# How the real ruler starts and ends outside the ordinary path: no display, a screen Qt
# cannot paint and the shallowest it can, termination signals or Esc with nowhere to
# write (exit code 1), with the settings folder locked elsewhere, during a save
# held up by a slow disk and after the end of the run, a signal while a box or dialog
# waits, and what it leaves in the temporary folder.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder

# The user the program runs as: root ignores file modes, so root hands over to nobody.
USER_ID=$(id -u)
[[ $USER_ID -ne 0 ]] || USER_ID=65534

exec_as_user() {
  if [[ $(id -u) -eq 0 ]]; then
    exec setpriv --reuid="$USER_ID" --regid="$USER_ID" --clear-groups "$@"
  fi
  exec "$@"
}

# A folder of its own for the run's temporary files, so leftovers can be seen.
fresh_tmp() {
  rm -rf "$WORK/tmp"
  mkdir "$WORK/tmp"
  chown "$USER_ID" "$WORK/tmp"
}

expect_tmp_empty() {
  [[ -z $(ls -A "$WORK/tmp") ]] || fail "$1 left $(ls -A "$WORK/tmp") in the temporary folder"
}

# A desktop session gives each user a runtime folder; without one Qt makes its own in
# the temporary folder.
private_folder() {
  mkdir -m 700 "$WORK/$1"
  chown "$2" "$WORK/$1"
  echo "$WORK/$1"
}
export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(private_folder runtime "$(id -u)")
USER_RUNTIME_DIR=$(private_folder user-runtime "$USER_ID")

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits at most $2 seconds for the ruler to end; sets RULER_CODE and RULER_MS (how long
# it took from the call).
wait_for_end() {
  local what=$1 limit=$2 start
  start=$(now_ms)
  for _ in $(seq $((limit * 50))); do kill -0 "$RULER_PID" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$RULER_PID" 2>/dev/null && fail "$what: the ruler was still running after ${limit} s"
  RULER_CODE=0
  wait "$RULER_PID" || RULER_CODE=$?
  RULER_MS=$(($(now_ms) - start))
  RULER_PID=
}

# Starts the ruler from a folder it cannot write, with a configuration folder it cannot
# write either, and waits for its window.
start_stranded_ruler() {
  local folder=$WORK/$1
  mkdir -p "$folder" "$WORK/readonly"
  chmod 555 "$WORK/readonly"
  cp "$RULER_BIN" "$folder/ruler"
  chmod 555 "$folder"
  (cd / && export HOME=$WORK/readonly XDG_CONFIG_HOME=$WORK/readonly TMPDIR=$WORK/tmp \
    XDG_RUNTIME_DIR=$USER_RUNTIME_DIR &&
    exec_as_user "$folder/ruler") 2>"$WORK/$1.stderr" &
  RULER_PID=$!
  RULER_WIN=$(xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
  [[ -n $RULER_WIN ]] || fail "no ruler window appeared"
  sleep 0.3
}

# Starts the ruler in $1 with each call of the system call $2 held up for $3 seconds, as a
# slow disk would hold it up.
start_slowed_ruler() {
  start_ruler "$1" strace -D -f --seccomp-bpf -o /dev/null -e trace="$2" -e inject="$2:delay_enter=$3s"
}

# Waits for the sibling file that a save of $1/Ruler.ini writes before its rename.
wait_for_sibling() {
  for _ in $(seq 500); do compgen -G "$1/Ruler.ini.tmp-*" >/dev/null && return; sleep 0.02; done
  fail "no save of $1/Ruler.ini began"
}

# True while the ruler runs a handler of its own for SIGINT.
catches_sigint() {
  local caught
  caught=$(awk '$1 == "SigCgt:" {print $2}' "/proc/$RULER_PID/status" 2>/dev/null) || return 1
  [[ -n $caught ]] && ((0x$caught & 2))
}

# Waits for the error box, which bears the ruler's title; sets BOX_WIN.
wait_for_error_box() {
  for _ in $(seq 250); do
    BOX_WIN=$(xdotool search --onlyvisible --name '^Lintro ruler$' 2>/dev/null | grep -vx "$RULER_WIN" | head -n1) || true
    [[ -n $BOX_WIN ]] && return
    sleep 0.02
  done
  fail "no error box appeared"
}

# An X server that wants a cookie the run does not have; sets REFUSING_DISPLAY.
start_refusing_display() {
  local fdfile=$WORK/refusing.fd
  : >"$WORK/refusing.auth"
  xauth -q -f "$WORK/refusing.auth" add :0 . 0123456789abcdef0123456789abcdef
  Xvfb -displayfd 9 -auth "$WORK/refusing.auth" -nolisten tcp 9>"$fdfile" >/dev/null 2>&1 &
  REFUSING_PID=$!
  for _ in $(seq 100); do [[ -s $fdfile ]] && break; sleep 0.05; done
  REFUSING_DISPLAY=":$(head -n1 "$fdfile")"
  [[ $REFUSING_DISPLAY != ":" ]] || fail "the refusing Xvfb did not start"
}

echo "# No display: one line naming DISPLAY, exit code 1, nothing written or left behind"
mkdir "$WORK/nodisplay"
cp "$RULER_BIN" "$WORK/nodisplay/ruler"
unused_display=":$((RANDOM % 1000 + 5000))"
start_refusing_display
# The platform as a user may name it: unset, or in capitals, which Qt takes as xcb too;
# and a display that refuses the run's authorization.
for display in "" "$unused_display" "$unused_display XCB" "$REFUSING_DISPLAY"; do
  fresh_tmp
  code=0
  read -r display_name platform <<<"$display"
  if [[ -z $display_name ]]; then
    env -u DISPLAY TMPDIR="$WORK/tmp" "$WORK/nodisplay/ruler" 2>"$WORK/nodisplay.stderr" || code=$?
  else
    env DISPLAY="$display_name" QT_QPA_PLATFORM="${platform:-}" TMPDIR="$WORK/tmp" XAUTHORITY=/dev/null \
      "$WORK/nodisplay/ruler" 2>"$WORK/nodisplay.stderr" || code=$?
  fi
  expect_eq "exit code without a display [$display]" "$code" 1
  expect_eq "lines on standard error [$display]" "$(wc -l <"$WORK/nodisplay.stderr")" 1
  grep -q DISPLAY "$WORK/nodisplay.stderr" || fail "the message does not name DISPLAY: $(cat "$WORK/nodisplay.stderr")"
  expect_eq "files beside the program" "$(ls -A "$WORK/nodisplay")" ruler
  expect_tmp_empty "a run without a display"
done
kill "$REFUSING_PID"
wait "$REFUSING_PID" 2>/dev/null || true

echo "# A screen too shallow for Qt to paint: one line, exit code 1, nothing written or left behind"
start_x_server 1024 768 8
fresh_tmp
(cd / && TMPDIR=$WORK/tmp exec "$WORK/nodisplay/ruler") 2>"$WORK/shallow.stderr" &
RULER_PID=$!
wait_for_end "an 8-bit screen" 3
expect_eq "exit code on an 8-bit screen" "$RULER_CODE" 1
expect_eq "standard error on an 8-bit screen" "$(cat "$WORK/shallow.stderr")" \
  "Lintro ruler: cannot paint on the display \"$DISPLAY\" named by DISPLAY: Qt needs a colour depth of 15 bits or more, and its screen has 8."
expect_eq "files beside the program" "$(ls -A "$WORK/nodisplay")" ruler
expect_tmp_empty "a run on an 8-bit screen"
stop_desktop

echo "# The shallowest screens Qt paints show the face, without a warning"
for depth in 15 16 30; do
  start_x_server 1024 768 "$depth"
  mkdir "$WORK/depth-$depth"
  start_ruler "$WORK/depth-$depth"
  screenshot "$WORK/depth-$depth.png"
  # The face's fill, its ticks and its labels: a blank window has one colour.
  colours=$(convert "$WORK/depth-$depth.png" -crop 300x90+437+354 -format %k info:)
  ((colours > 2)) || fail "the ruler on a $depth-bit screen shows $colours colours"
  stop_ruler TERM
  grep -q QPainter "$WORK/depth-$depth/stderr.log" && fail "Qt warned on a $depth-bit screen: $(cat "$WORK/depth-$depth/stderr.log")"
  stop_desktop
done

start_desktop 1024 768

echo "# A run killed outright leaves nothing in the temporary folder"
fresh_tmp
mkdir "$WORK/killed"
TMPDIR=$WORK/tmp start_ruler "$WORK/killed"
kill -KILL "$RULER_PID"
wait "$RULER_PID" 2>/dev/null || true
RULER_PID=
expect_tmp_empty "a killed run"

echo "# SIGTERM with nowhere to write: the error on standard error, exit code 1, within a second"
fresh_tmp
start_stranded_ruler stranded
kill -TERM "$RULER_PID"
wait_for_end "SIGTERM with nowhere to write" 3
expect_eq "exit code" "$RULER_CODE" 1
((RULER_MS < 1000)) || fail "the run took ${RULER_MS} ms to end"
grep -qE '^Unable to write to /.*Ruler\.ini\.$' "$WORK/stranded.stderr" ||
  fail "no write error on standard error: $(cat "$WORK/stranded.stderr")"
expect_tmp_empty "a run ended by SIGTERM"

echo "# The box of a failed Exit stands above the ruler, which is kept on top"
fresh_tmp
start_stranded_ruler exiting
xdotool mousemove 587 399 click 3
sleep 0.5
xdotool key x
wait_for_error_box
# The managed windows from the bottom of the stack to its top, in decimal.
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g' | xargs printf '%d\n')
ruler_at=$(grep -nx "$RULER_WIN" <<<"$stack" | cut -d: -f1)
box_at=$(grep -nx "$BOX_WIN" <<<"$stack" | cut -d: -f1)
[[ -n $ruler_at && -n $box_at ]] || fail "the ruler or the box is not in the stack: $stack"
((box_at > ruler_at)) || fail "the error box stands under the ruler"
kill -TERM "$RULER_PID"
wait_for_end "SIGTERM with Exit's error box open" 7
expect_eq "exit code" "$RULER_CODE" 1
expect_tmp_empty "a run with Exit's error box"

echo "# Esc with nowhere to write: the error box, and exit code 1 once it is dismissed"
fresh_tmp
start_stranded_ruler dismissed
xdotool key Escape
wait_for_error_box
xdotool windowactivate --sync "$BOX_WIN" key Return
wait_for_end "Esc's error box dismissed" 3
expect_eq "exit code" "$RULER_CODE" 1
expect_tmp_empty "a run whose error box was dismissed"

echo "# A signal while Esc's error box waits ends the run within the grace time"
fresh_tmp
start_stranded_ruler waiting
xdotool key Escape
sleep 0.3
wait_for_error_box
kill -TERM "$RULER_PID"
wait_for_end "SIGTERM with the error box open" 7
expect_eq "exit code" "$RULER_CODE" 1
((RULER_MS >= 4500 && RULER_MS < 6000)) || fail "the run took ${RULER_MS} ms to end, not about five seconds"
expect_tmp_empty "a run ended by the grace time"

echo "# A second signal ends the run at once"
fresh_tmp
start_stranded_ruler twice
xdotool key Escape
sleep 0.3
wait_for_error_box
kill -TERM "$RULER_PID"
sleep 0.1
kill -INT "$RULER_PID"
wait_for_end "two signals" 3
expect_eq "exit code" "$RULER_CODE" 1
((RULER_MS < 500)) || fail "the run took ${RULER_MS} ms to end after the second signal"

echo "# SIGTERM while another program holds the lock on the settings folder: the save gives up and says so"
fresh_tmp
mkdir "$WORK/locked"
TMPDIR=$WORK/tmp start_ruler "$WORK/locked"
exec {folder_lock}<"$WORK/locked"
flock "$folder_lock"
kill -TERM "$RULER_PID"
wait_for_end "SIGTERM with the folder locked" 10
exec {folder_lock}<&-
expect_eq "exit code" "$RULER_CODE" 1
grep -qxF "Unable to write to $WORK/locked/Ruler.ini." "$WORK/locked/stderr.log" ||
  fail "the save that gave up was not reported: $(cat "$WORK/locked/stderr.log")"
[[ ! -e $WORK/locked/Ruler.ini ]] || fail "the save went past the lock"
expect_tmp_empty "a run whose save gave up"

echo "# A save held up by the disk is cut off by the grace time or a second signal: reported, and nothing half-made left"
for ending in grace second-signal; do
  fresh_tmp
  folder=$WORK/slow-$ending
  mkdir "$folder"
  printf '[Ruler]\r\nPositionX=100\r\n' >"$folder/Ruler.ini"
  cp "$folder/Ruler.ini" "$WORK/old.ini"
  # Past the grace time of five seconds; strace holds the ended process until then.
  TMPDIR=$WORK/tmp start_slowed_ruler "$folder" fsync 8
  kill -TERM "$RULER_PID"
  if [[ $ending == second-signal ]]; then
    wait_for_sibling "$folder"
    kill -INT "$RULER_PID"
  fi
  wait_for_end "a save cut off by the $ending" 12
  expect_eq "exit code [$ending]" "$RULER_CODE" 1
  grep -qxF "Unable to write to $folder/Ruler.ini." "$folder/stderr.log" ||
    fail "[$ending] the cut-off save was not reported: $(cat "$folder/stderr.log")"
  leftover=$(compgen -G "$folder/Ruler.ini.tmp-*" || true)
  [[ -z $leftover ]] || fail "[$ending] the save left $leftover"
  cmp -s "$folder/Ruler.ini" "$WORK/old.ini" || fail "[$ending] Ruler.ini changed"
  expect_tmp_empty "a save cut off by the $ending"
done

echo "# A late second signal, after the watch has ended, lets the run end as the first began it"
fresh_tmp
mkdir "$WORK/late" "$WORK/late-home"
# Qt's settings folder is removed last, slowly: the signal comes while the process ends.
HOME=$WORK/late-home TMPDIR=$WORK/tmp start_slowed_ruler "$WORK/late" rmdir 2
open_options
xdotool mousemove $((OPTIONS_X + 176)) $((OPTIONS_Y + 70)) click 1
xdotool search --sync --onlyvisible --name '^Select Color$' >/dev/null
sleep 0.3
kill -TERM "$RULER_PID"
while catches_sigint; do sleep 0.01; done
kill -INT "$RULER_PID" || fail "the ruler had ended before the late signal"
wait_for_end "a late second signal" 10
expect_eq "exit code" "$RULER_CODE" 0
grep -q $'PositionX=437\r' "$WORK/late/Ruler.ini" || fail "the ruler's state was not saved"
expect_tmp_empty "a run with a late second signal"

echo "# SIGHUP with the Options and colour dialogs open saves and removes Qt's settings folder"
fresh_tmp
mkdir "$WORK/dialogs" "$WORK/home"
HOME=$WORK/home XDG_CONFIG_HOME='' TMPDIR=$WORK/tmp start_ruler "$WORK/dialogs"
open_options
xdotool mousemove $((OPTIONS_X + 176)) $((OPTIONS_Y + 70)) click 1
xdotool search --sync --onlyvisible --name '^Select Color$' >/dev/null
sleep 0.3
[[ -n $(ls -A "$WORK/tmp") ]] || fail "the colour dialog made no folder for Qt's settings"
kill -HUP "$RULER_PID"
wait_for_end "SIGHUP with dialogs open" 3
expect_eq "exit code" "$RULER_CODE" 0
((RULER_MS < 1000)) || fail "the run took ${RULER_MS} ms to end"
grep -q $'PositionX=437\r' "$WORK/dialogs/Ruler.ini" || fail "the ruler's state was not saved"
expect_tmp_empty "a run that opened the colour dialog"
[[ -z $(ls -A "$WORK/home") ]] || fail "the run wrote into the home folder: $(ls -A "$WORK/home")"

echo "# Without XDG_RUNTIME_DIR, a run leaves no runtime folder of Qt's"
fresh_tmp
mkdir "$WORK/noruntime"
XDG_RUNTIME_DIR='' TMPDIR=$WORK/tmp start_ruler "$WORK/noruntime"
stop_ruler TERM
expect_tmp_empty "a run without XDG_RUNTIME_DIR"

echo "# A window destroyed by another program ends the run and saves, as a close does"
fresh_tmp
mkdir "$WORK/destroyed"
XDG_RUNTIME_DIR='' TMPDIR=$WORK/tmp start_ruler "$WORK/destroyed"
xdotool key Left
sleep 0.3
xdotool windowclose "$RULER_WIN"
wait_for_end "a destroyed window" 3
expect_eq "exit code" "$RULER_CODE" 0
grep -q $'PositionX=436\r' "$WORK/destroyed/Ruler.ini" || fail "the ruler's state was not saved"
expect_tmp_empty "a run whose window was destroyed"

# Last, as it takes the desktop away.
echo "# A display that goes away: the state is saved as at a signal, and nothing is left behind"
fresh_tmp
mkdir "$WORK/lost"
printf '[Orientation]\r\nStartMes=5\r\n' >"$WORK/lost/Ruler.ini"
XDG_RUNTIME_DIR='' TMPDIR=$WORK/tmp start_ruler "$WORK/lost"
xdotool key Right
sleep 0.3
kill "$XVFB_PID"
wait_for_end "a lost display" 5
expect_eq "exit code" "$RULER_CODE" 0
expect_eq "the saved keys" "$(tr -d '\r' <"$WORK/lost/Ruler.ini" | grep -v '^\[' | LC_ALL=C sort | tr '\n' ' ')" \
  "Ontop=1 PositionX=438 PositionY=354 StartMes=5 StartRuler=1 sizeh=90 sizew=300 "
expect_tmp_empty "a run whose display went away"

echo "PASS"
