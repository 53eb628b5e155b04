#!/usr/bin/env bash
# The ruler on a real desktop: two monitors, a program folder the user cannot write,
# and what `cmake --install` puts in place, also run without HOME. Arguments: the ruler
# binary, the build folder.
set -euo pipefail
RULER_BIN=$(realpath "$1")
BUILD_DIR=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder

# One wide X screen split into two monitors, as RandR reports a two-head desktop:
# the primary 1024 x 768 and a second 800 x 600, named in the order left, right.
split_screen() {
  local primary=$1 left=$2 right=$3
  # The monitors of an earlier layout go first; on a fresh server there are none.
  xrandr --delmonitor LEFT >/dev/null 2>&1 || true
  xrandr --delmonitor RIGHT >/dev/null 2>&1 || true
  local mark_left='' mark_right=''
  [[ $primary == left ]] && mark_left='*' || mark_right='*'
  xrandr --setmonitor "${mark_left}LEFT" "$left" screen >/dev/null
  xrandr --setmonitor "${mark_right}RIGHT" "$right" none >/dev/null
  sleep 0.3
}

# Drags the ruler by the point $1,$2 to $3,$4 with the left button.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1 sleep 0.2 mousemove "$3" "$4" sleep 0.3 mouseup 1
  sleep 0.3
}

start_desktop 1824 768

echo "# Primary on the left: the second monitor keeps a ruler dropped on it"
split_screen left 1024/271x768/203+0+0 800/211x600/159+1024+0
mkdir "$WORK/left"
start_ruler "$WORK/left"
expect_eq "default place" "$(window_geometry)" "437 354 300 90"
drag 537 399 1500 300
expect_eq "dropped on the second monitor" "$(window_geometry)" "1400 255 300 90"
drag 1500 300 1500 700
expect_eq "dropped below the shorter second monitor" "$(window_geometry)" "1400 584 300 90"
xdotool key Home
sleep 0.3
expect_eq "Home on the primary" "$(window_geometry)" "262 314 300 90"
drag 362 359 1600 200

echo "# Measure mode covers both monitors, and a double click's span ends at its monitor's edges"
xsetroot -solid '#336699'
xdotool windowactivate --sync "$RULER_WIN" key m
for _ in $(seq 50); do (($(xdotool search --onlyvisible --pid "$RULER_PID" | wc -l) == 2)) && break; sleep 0.1; done
sleep 0.3
# The span double-clicked at $1,$2, as Ctrl+C copies it.
span_at() {
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1 sleep 0.5 key ctrl+c
  sleep 0.3
  xclip -o -selection clipboard
}
expect_eq "span on the second monitor" "$(span_at 1200 400)" "800 × 600 pixels (1000.0 pixels)"
expect_eq "span on the primary" "$(span_at 300 300)" "1024 × 768 pixels (1280.0 pixels)"
xdotool key Escape
stop_ruler TERM
grep -q $'PositionX=1500\r' "$WORK/left/Ruler.ini" || fail "the place on the second monitor was not saved"

echo "# Primary on the right: the default place and Home are on it"
split_screen right 800/211x600/159+0+0 1024/271x768/203+800+0
mkdir "$WORK/right"
start_ruler "$WORK/right"
expect_eq "default place" "$(window_geometry)" "1237 354 300 90"
drag 1337 399 400 300
expect_eq "dropped on the left monitor" "$(window_geometry)" "300 255 300 90"
xdotool key Home
sleep 0.3
expect_eq "Home on the primary" "$(window_geometry)" "1062 314 300 90"
stop_ruler TERM

echo "# A place saved on a monitor that is gone is brought back, and saved only at the end"
split_screen left 1024/271x768/203+0+0 800/211x600/159+1024+0
xrandr --delmonitor RIGHT
# openbox would nudge a newly mapped window showing so little further in by itself.
kill "$WM_PID"
wait "$WM_PID" 2>/dev/null || true
sleep 0.3
cp "$WORK/left/Ruler.ini" "$WORK/gone.ini"
mkdir "$WORK/gone"
cp "$WORK/gone.ini" "$WORK/gone/Ruler.ini"
start_ruler "$WORK/gone"
expect_eq "brought back" "$(window_geometry)" "1008 155 300 90"
cmp -s "$WORK/gone.ini" "$WORK/gone/Ruler.ini" || fail "starting rewrote Ruler.ini"
stop_ruler TERM
grep -q $'PositionX=1008\r' "$WORK/gone/Ruler.ini" || fail "the visible place was not saved"
openbox >/dev/null 2>&1 &
WM_PID=$!
sleep 0.5

# Starts a command as the ruler, from /, and waits for its window; sets RULER_PID and
# RULER_WIN. Its output goes to $WORK/run.log.
launch() {
  (cd / && exec "$@") >"$WORK/run.log" 2>&1 &
  RULER_PID=$!
  RULER_WIN=$(timeout 10 xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
  [[ -n $RULER_WIN ]] || fail "no ruler window appeared: $(cat "$WORK/run.log")"
  sleep 0.3
}

# Runs what follows as an unprivileged user whose home is $WORK/user.
AS_USER=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/user")

echo "# Root saving a user's Ruler.ini keeps its owner and group, so the user's next save works"
# The user's own folder, from which root runs the ruler.
mkdir -m 755 "$WORK/owned"
cp "$RULER_BIN" "$WORK/owned/ruler"
printf '[Position]\r\nPositionX=200\r\nPositionY=155\r\n' >"$WORK/owned/Ruler.ini"
chown 65534:65534 "$WORK/owned/Ruler.ini"
chmod 640 "$WORK/owned/Ruler.ini"
chown 65534:65534 "$WORK/owned"
launch "$WORK/owned/ruler"
kill -TERM "$RULER_PID"
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q $'PositionX=200\r' "$WORK/owned/Ruler.ini" || fail "root's run did not save the user's file"
expect_eq "owner, group and mode after root's save" "$(stat -c '%u:%g %a' "$WORK/owned/Ruler.ini")" "65534:65534 640"
launch setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/owned" "$WORK/owned/ruler"
kill -TERM "$RULER_PID"
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q "Unable to write" "$WORK/run.log" && fail "the user's save after root's failed: $(cat "$WORK/run.log")"

echo "# A Ruler.ini the user may write, in a program folder they cannot: saved in place"
mkdir -m 755 "$WORK/shipped"
cp "$RULER_BIN" "$WORK/shipped/ruler"
printf '[Position]\r\nPositionX=200\r\nPositionY=155\r\n' >"$WORK/shipped/Ruler.ini"
chown 65534:65534 "$WORK/shipped/Ruler.ini"
# A home folder the user cannot write either: the file beside the program is the only place.
launch setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/shipped" "$WORK/shipped/ruler"
expect_eq "started from the file" "$(window_geometry)" "200 155 300 90"
xdotool key Home
sleep 0.3
xdotool key Escape
# A failed save would hold the run in its error box.
for _ in $(seq 100); do kill -0 "$RULER_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$RULER_PID" 2>/dev/null && fail "Esc did not end the run: the save failed"
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q $'PositionX=262\r' "$WORK/shipped/Ruler.ini" || fail "the place was not saved in place"
expect_eq "owner and mode after the save" "$(stat -c '%u:%g %a' "$WORK/shipped/Ruler.ini")" "65534:65534 644"
expect_eq "program folder" "$(ls -A "$WORK/shipped")" $'Ruler.ini\nruler'

echo "# ... and a full disk there puts the old bytes back"
# 1000 bytes, which the save at the end grows past the 1024 bytes a file may have.
printf '[Position]\r\nPositionX=200\r\nPositionY=155\r\n;%0955d\r\n' 0 >"$WORK/shipped/Ruler.ini"
cp "$WORK/shipped/Ruler.ini" "$WORK/shipped.before"
launch bash -c 'trap "" XFSZ; ulimit -f 1; exec "$@"' full-disk \
  setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$WORK/shipped" "$WORK/shipped/ruler"
xdotool key Home
sleep 0.3
stop_ruler TERM 1
grep -qx "Unable to write to $WORK/shipped/Ruler.ini." "$WORK/run.log" || fail "no failure reported: $(cat "$WORK/run.log")"
cmp -s "$WORK/shipped.before" "$WORK/shipped/Ruler.ini" || fail "the old bytes were not put back"
expect_eq "program folder" "$(ls -A "$WORK/shipped")" $'Ruler.ini\nruler'

echo "# Root never reads or saves through another user's link in a sticky folder open to all"
mkdir -m 1777 "$WORK/shared"
cp "$RULER_BIN" "$WORK/shared/ruler"
printf '[Position]\r\nPositionX=200\r\nPositionY=155\r\n' >"$WORK/root-only.ini"
chmod 600 "$WORK/root-only.ini"
cp "$WORK/root-only.ini" "$WORK/root-only.before"
setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$WORK/root-only.ini" "$WORK/shared/Ruler.ini"
launch "$WORK/shared/ruler"
expect_eq "read nothing through the link" "$(window_geometry)" "437 354 300 90"
stop_ruler TERM 1
grep -qx "Unable to write to $WORK/shared/Ruler.ini." "$WORK/run.log" || fail "no failure reported: $(cat "$WORK/run.log")"
cmp -s "$WORK/root-only.before" "$WORK/root-only.ini" || fail "the link's target was rewritten"
[[ -L $WORK/shared/Ruler.ini ]] || fail "the link was replaced"
expect_eq "shared folder" "$(ls -A "$WORK/shared")" $'Ruler.ini\nruler'

echo "# Installed where the user cannot write: Ruler.ini lives in the user's config folder"
split_screen left 1024/271x768/203+0+0 800/211x600/159+1024+0
mkdir -m 755 "$WORK/bin" "$WORK/user"
cp "$RULER_BIN" "$WORK/bin/ruler"
chown 65534:65534 "$WORK/user"
launch "${AS_USER[@]}" env -u XDG_CONFIG_HOME "$WORK/bin/ruler"
drag 537 399 300 200
expect_eq "dragged" "$(window_geometry)" "200 155 300 90"
xdotool key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q "Unable to write" "$WORK/run.log" && fail "the save failed: $(cat "$WORK/run.log")"
saved="$WORK/user/.config/lintro-ruler/Ruler.ini"
grep -q $'PositionX=200\r' "$saved" || fail "the place was not saved to $saved"
expect_eq "program folder" "$(ls -A "$WORK/bin")" "ruler"
launch "${AS_USER[@]}" env XDG_CONFIG_HOME="$WORK/user/.config" "$WORK/bin/ruler"
expect_eq "started where it was left" "$(window_geometry)" "200 155 300 90"
stop_ruler TERM

echo "# cmake --install gives the program, its icon and a menu entry that validates"
prefix="$WORK/prefix"
cmake --install "$BUILD_DIR" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/lintro-ruler.desktop"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
# By its full path, so a per-user install starts where ~/.local/bin is not on the PATH.
program=$(sed -n 's/^Exec=//p' "$entry")
expect_eq "Exec=" "$program" "$prefix/bin/lintro-ruler"
[[ -x $program ]] || fail "Exec= names nothing installed: $program"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 32 48 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  expect_eq "icon size" "$(identify -format '%wx%h' "$png")" "${size}x${size}"
done
expect_eq "icon pixels differing from the program's own" \
  "$(compare -metric AE "$prefix/share/icons/hicolor/32x32/apps/$icon.png" "$HERE/../../resources/icons/ruler.xpm" null: 2>&1)" "0"
launch env -u XDG_CONFIG_HOME HOME="$WORK/root" "$program"
wm_class=$(xprop -id "$RULER_WIN" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')
expect_eq "window class" "$wm_class" "$(sed -n 's/^StartupWMClass=//p' "$entry")"

echo "# An installed copy keeps each user's Ruler.ini in that user's config folder, root's too"
xdotool windowactivate --sync "$RULER_WIN" key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q $'PositionX=437\r' "$WORK/root/.config/lintro-ruler/Ruler.ini" || fail "root's run did not save to root's config folder"
expect_eq "beside the installed program" "$(ls -A "$prefix/bin")" "lintro-ruler"
# A file an earlier version left beside the program is where a user without a file of
# their own starts from; their saves go to their own file and leave it as it is.
printf '[Position]\r\nPositionX=200\r\nPositionY=155\r\n[ColorSettings]\r\nlinecolor=255\r\n' >"$prefix/bin/Ruler.ini"
cp "$prefix/bin/Ruler.ini" "$WORK/left-behind.ini"
mkdir -m 755 "$WORK/user2"
chown 65534:65534 "$WORK/user2"
launch setpriv --reuid=65534 --regid=65534 --clear-groups env -u XDG_CONFIG_HOME HOME="$WORK/user2" "$program"
expect_eq "started from the file left beside the program" "$(window_geometry)" "200 155 300 90"
xdotool windowactivate --sync "$RULER_WIN" key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q "Unable to write" "$WORK/run.log" && fail "the save failed: $(cat "$WORK/run.log")"
own="$WORK/user2/.config/lintro-ruler/Ruler.ini"
grep -q $'linecolor=255\r' "$own" || fail "the user's file did not start from the one left beside the program"
grep -q $'PositionX=200\r' "$own" || fail "the place was not saved to the user's file"
cmp -s "$WORK/left-behind.ini" "$prefix/bin/Ruler.ini" || fail "the file beside the program was rewritten"

echo "# Without HOME, an installed copy keeps Ruler.ini under the home the user accounts record, never under /"
account_home=$(getent passwd "$(id -u)" | cut -d: -f6)
account_file=$account_home/.config/lintro-ruler/Ruler.ini
# The file and folders in the real home are put back as they were, also when a check fails.
account_made=()
for path in "$account_home/.config" "$account_home/.config/lintro-ruler"; do
  [[ -e $path ]] || account_made=("$path" "${account_made[@]}")
done
[[ ! -e $account_file ]] || mv "$account_file" "$WORK/account.ini"
restore_account_file() {
  rm -f "$account_file"
  [[ ! -e $WORK/account.ini ]] || mv "$WORK/account.ini" "$account_file"
  for path in "${account_made[@]}"; do rmdir "$path" 2>/dev/null || true; done
}
trap 'restore_account_file; stop_desktop; chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
rm "$prefix/bin/Ruler.ini"
launch env -u HOME -u XDG_CONFIG_HOME "$program"
xdotool windowactivate --sync "$RULER_WIN" key Escape
wait "$RULER_PID" || fail "the ruler exited with $?"
grep -q "Unable to write" "$WORK/run.log" && fail "the save failed: $(cat "$WORK/run.log")"
grep -q $'PositionX=437\r' "$account_file" || fail "the place was not saved to $account_file"
[[ ! -e /.config/lintro-ruler ]] || fail "the run wrote under the filesystem's root"

echo "# ... and a user the accounts do not know has the save refused, and ends with exit code 1"
unknown=54321
while getent passwd "$unknown" >/dev/null; do unknown=$((unknown + 1)); done
mkdir -m 700 "$WORK/unknown" "$WORK/unknown/runtime"
chown -R "$unknown" "$WORK/unknown"
# From a folder it may write, where a relative path would land.
(cd "$WORK/unknown" && exec setpriv --reuid="$unknown" --regid="$unknown" --clear-groups \
  env -u HOME -u XDG_CONFIG_HOME XDG_RUNTIME_DIR="$WORK/unknown/runtime" TMPDIR="$WORK/unknown" "$program") \
  >"$WORK/run.log" 2>&1 &
RULER_PID=$!
RULER_WIN=$(timeout 10 xdotool search --sync --onlyvisible --pid "$RULER_PID" | head -n1)
[[ -n $RULER_WIN ]] || fail "no ruler window appeared: $(cat "$WORK/run.log")"
stop_ruler TERM 1
grep -qx "Unable to write to ~/.config/lintro-ruler/Ruler.ini." "$WORK/run.log" ||
  fail "the refused save was not reported: $(cat "$WORK/run.log")"
expect_eq "the folder it ran from" "$(ls -A "$WORK/unknown")" runtime
[[ ! -e /.config/lintro-ruler ]] || fail "the run wrote under the filesystem's root"

echo "desktop end-to-end: all checks passed"
