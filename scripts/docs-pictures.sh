#!/usr/bin/env bash
# Takes the README's pictures of the ruler's face from the real program under Xvfb:
# docs/horizontal-ruler.png and docs/vertical-ruler.png. Needs build/ruler.
set -euo pipefail
cd "$(dirname "$0")/.."
RULER_BIN=$(realpath build/ruler)
source tests/e2e/lib.sh

make_work_folder
start_desktop 1024 768

# Starts the ruler at (100, 100) from the Ruler.ini lines $2, points at $3 $4 and saves
# the ruler's picture to docs/$1.png.
picture() {
  mkdir "$WORK/$1"
  printf '[Position]\r\nPositionX=100\r\nPositionY=100\r\n%b' "$2" >"$WORK/$1/Ruler.ini"
  start_ruler "$WORK/$1"
  read -r _ _ width height <<<"$(window_geometry)"
  xdotool mousemove "$3" "$4"
  sleep 0.3
  import -window root -depth 8 -crop "${width}x${height}+100+100" +repage "docs/$1.png"
  stop_ruler TERM
}

picture horizontal-ruler '' 223 600
picture vertical-ruler '[Orientation]\r\nStartRuler=2\r\nStartMes=4\r\n[RulerSize]\r\nsizew=90\r\nsizeh=400\r\n' 600 228
