# A headless sway with XWayland, pipewire and the screenshot portal (xdg-desktop-portal
# with its wlr and gtk backends) on a private D-Bus session bus, showing a desktop
# picture, with a VNC server whose virtual pointer and keyboard give the desktop its
# input: a headless sway has no input device of its own. sway refuses root, so as root
# the session and every client the test starts in it run as nobody. Needs lib.sh.

# The account the session runs as: nobody when root, else the caller.
if (($(id -u) == 0)); then SESSION_IDS=(65534 65534); else SESSION_IDS=("$(id -u)" "$(id -g)"); fi

# A work folder and the session on the picture $1 (1024 x 768), all gone at exit; sets
# WORK, SESSION (the session's own folder) and SESSION_ENV. SWAY_SIZE, if set, is the
# desktop's size instead ("1920x1080").
start_sway_session() {
  make_work_folder
  trap 'stop_sway_session; rm -rf "$WORK"' EXIT
  SESSION=$WORK/session
  mkdir -p "$SESSION/runtime" "$SESSION/home" "$SESSION/shots"
  chmod 700 "$SESSION/runtime"
  cp "$1" "$SESSION/desktop.png"
  write_session_files
  chown -R "${SESSION_IDS[0]}:${SESSION_IDS[1]}" "$SESSION"
  as_session_user env WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    XDG_CURRENT_DESKTOP=sway dbus-run-session -- sway -c "$SESSION/sway.conf" >"$SESSION/sway.log" 2>&1 &
  for _ in $(seq 100); do
    [[ -s $SESSION/session.env && -S $SESSION/vnc.sock ]] && break
    sleep 0.1
  done
  [[ -S $SESSION/vnc.sock ]] || fail "the sway session did not start: $(tail -n 5 "$SESSION/sway.log")"
  mapfile -t SESSION_ENV <"$SESSION/session.env"
}

# sway's configuration, and what it runs at its start: the session's addresses for the
# test, the portal's environment, pipewire (the wlr portal ends without it) and wayvnc.
write_session_files() {
  cat >"$SESSION/sway.conf" <<EOF
output HEADLESS-1 resolution ${SWAY_SIZE:-1024x768} bg $SESSION/desktop.png stretch
xwayland enable
exec $SESSION/started.sh
EOF
  cat >"$SESSION/started.sh" <<EOF
#!/bin/sh
dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP SWAYSOCK DISPLAY
pipewire >$SESSION/pipewire.log 2>&1 &
wayvnc -u $SESSION/vnc.sock >$SESSION/wayvnc.log 2>&1 &
env | grep -E '^(DISPLAY|WAYLAND_DISPLAY|SWAYSOCK|DBUS_SESSION_BUS_ADDRESS)=' >$SESSION/session.env.new
mv $SESSION/session.env.new $SESSION/session.env
EOF
  chmod 755 "$SESSION/started.sh"
}

# Runs a command as the session's account, in a clean environment of its own that keeps
# the sanitizers' options of a sanitized build.
as_session_user() {
  local run=(env -i PATH=/usr/bin:/bin HOME="$SESSION/home" XDG_RUNTIME_DIR="$SESSION/runtime")
  local name
  for name in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
    [[ -z ${!name:-} ]] || run+=("$name=${!name}")
  done
  if (($(id -u) == 0)); then
    run=(setpriv --reuid="${SESSION_IDS[0]}" --regid="${SESSION_IDS[1]}" --clear-groups "${run[@]}")
  fi
  "${run[@]}" "$@"
}

# Runs a command in the session: on its Wayland and X displays and its session bus.
in_session() { as_session_user "${SESSION_ENV[@]}" "$@"; }

# Ends every process of the session: all of them, also those it started in sessions of
# their own, carry its runtime folder.
stop_sway_session() {
  local pids
  [[ -n ${SESSION:-} ]] || return 0
  pids=$(grep -l -s -z -x "XDG_RUNTIME_DIR=$SESSION/runtime" /proc/[0-9]*/environ | cut -d/ -f3 || true)
  [[ -z $pids ]] || kill $pids 2>/dev/null || true
  wait 2>/dev/null || true
}

# A window of the session's X display by its name and class: "x y width height".
x_window() {
  in_session xwininfo -root -tree | awk -v name="$1" 'index($0, name) {
    split($(NF-1), g, /[x+]/); split($NF, at, /[+]/); print at[2], at[3], g[1], g[2]; exit }'
}

# Waits up to ten seconds for a window ($1 as for x_window) and prints it as x_window
# does; returns 1 if none appears, for the caller to fail in its own words.
wait_for_x_window() {
  local window
  for _ in $(seq 100); do
    window=$(x_window "$1")
    [[ -n $window ]] && echo "$window" && return 0
    sleep 0.1
  done
  return 1
}

# Pointer motions, buttons and keys through the VNC server: see vnc_input.cpp.
vnc() { "$VNC_INPUT" "$SESSION/vnc.sock" "$@"; }

# The whole desktop as the compositor shows it, to $1.
desktop_shot() {
  in_session grim "$SESSION/shots/shot.png"
  cp "$SESSION/shots/shot.png" "$1"
}

# Waits for the portal to offer its Screenshot interface, which it does only once its
# backends answer.
wait_for_screenshot_portal() {
  for _ in $(seq 50); do
    in_session gdbus introspect --session --dest org.freedesktop.portal.Desktop \
      --object-path /org/freedesktop/portal/desktop 2>/dev/null |
      grep -q 'interface org.freedesktop.portal.Screenshot' && return 0
    sleep 0.2
  done
  fail "the portal offers no Screenshot interface"
}
