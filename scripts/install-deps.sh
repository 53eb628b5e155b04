#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build and the tests need and is missing;
# with --bench, what bench/run-bench.sh needs besides.
set -euo pipefail

packages=(
  build-essential cmake clang-format
  clang libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins libgl-dev pkg-config libxcb1-dev libxcb-record0-dev libxcb-xinput-dev libfontconfig-dev
  libxfixes-dev
  libgtest-dev libbenchmark-dev
  dbus
  fonts-liberation
  xvfb xauth openbox xdotool xclip xautomation x11-utils x11-xserver-utils imagemagick procps strace
  weston xwayland picom
  i3-wm
  sway swaybg wayvnc grim pipewire xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
  dbus-daemon dbus-bin libglib2.0-bin
  dpkg-dev desktop-file-utils lintian
)

# With --bench, also the peers the bench measures the ruler against.
[[ ${1:-} == --bench ]] && packages+=(kruler screenruler)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
