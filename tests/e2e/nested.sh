# A Wayland compositor nested in the X server of start_x_server, with its XWayland:
# weston, mutter or kwin. Needs lib.sh.

# The compositor's window: the top-left 1024 x 768 of the X server.
NESTED_SIZE=(1024 768)
# A spot of the X server outside the compositor's window.
OUTSIDE_NESTED=(1060 790)

# A work folder, an X server and the compositor named $1 nested in it, all gone at exit;
# sets WORK, HOST (the X server) and what start_nested_compositor sets. The X server is
# larger than the compositor's window, so that the pointer can start outside it: weston
# sometimes misses a pointer that stands in its window as it maps, and then hears no
# motion at all until the pointer leaves the window and comes back.
start_nested_session() {
  make_work_folder
  trap 'stop_nested_compositor; stop_desktop; rm -rf "$WORK"' EXIT
  start_x_server $((NESTED_SIZE[0] + 64)) $((NESTED_SIZE[1] + 64))
  HOST=$DISPLAY
  DISPLAY=$HOST xte "mousemove ${OUTSIDE_NESTED[0]} ${OUTSIDE_NESTED[1]}"
  start_nested_compositor "$1"
}

# Starts the compositor named $1 over the whole X server; sets COMPOSITOR_PID and
# XWAYLAND (the XWayland display), and XAUTHORITY where the compositor wants one.
start_nested_compositor() {
  local size=("${NESTED_SIZE[@]}")
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  case $1 in
    weston)
      weston --backend=x11-backend.so --xwayland --width="${size[0]}" --height="${size[1]}" --idle-time=0 \
        --socket=wayland-ruler >"$WORK/compositor.log" 2>&1 &
      ;;
    mutter)
      MUTTER_DEBUG_DUMMY_MODE_SPECS="${size[0]}x${size[1]}" dbus-run-session -- \
        mutter --wayland --nested --wayland-display=wayland-ruler >"$WORK/compositor.log" 2>&1 &
      ;;
    kwin)
      # The packaged binary carries a file capability that a container refuses.
      cp "$(command -v kwin_wayland)" "$WORK/kwin_wayland"
      dbus-run-session -- "$WORK/kwin_wayland" --x11-display "$DISPLAY" --xwayland --socket wayland-ruler \
        --width "${size[0]}" --height "${size[1]}" --no-lockscreen >"$WORK/compositor.log" 2>&1 &
      ;;
    *) fail "no compositor named $1" ;;
  esac
  COMPOSITOR_PID=$!
  XWAYLAND=
  local auth
  for _ in $(seq 200); do
    sleep 0.1
    auth=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -n1)
    [[ -n $auth ]] && export XAUTHORITY=$auth
    # Weston starts XWayland only when a client comes, and says where it listens.
    XWAYLAND=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WORK/compositor.log" | head -n1)
    [[ -n $XWAYLAND ]] || XWAYLAND=$(xwayland_display_under "$COMPOSITOR_PID")
    [[ -n $XWAYLAND ]] && DISPLAY=$XWAYLAND xdpyinfo >/dev/null 2>&1 && break
    XWAYLAND=
  done
  [[ -n $XWAYLAND ]] || fail "$1 started no XWayland: $(tail -n 5 "$WORK/compositor.log")"
}

stop_nested_compositor() {
  pkill -P "${COMPOSITOR_PID:-0}" 2>/dev/null || true
  kill "${COMPOSITOR_PID:-}" 2>/dev/null || true
  wait "${COMPOSITOR_PID:-}" 2>/dev/null || true
}

# The display of the Xwayland process started under the process $1, if any.
xwayland_display_under() {
  local pids=("$1") child
  while ((${#pids[@]})); do
    local pid=${pids[0]}
    pids=("${pids[@]:1}")
    if [[ $(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)") == Xwayland ]]; then
      tr '\0' '\n' <"/proc/$pid/cmdline" | grep -m1 '^:[0-9]*$'
      return
    fi
    for child in $(pgrep -P "$pid"); do pids+=("$child"); done
  done
}
