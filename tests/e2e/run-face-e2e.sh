#!/usr/bin/env bash
# What the real ruler shows under Xvfb and openbox: a readout that stays whole on the
# shortest ruler, and a cursor that follows a turn of the ruler under a resting pointer.
set -euo pipefail
RULER_BIN=$(realpath "$1")
CURSOR_PROBE=$(realpath "$2")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1600 768

# Columns (x offsets from the ruler's left edge) that hold red pixels within rows
# $2..$3 of the 107-pixel ruler at (100, 100), in the screenshot $1.
red_columns() {
  convert "$1" -crop "107x$(($3 - $2 + 1))+100+$((100 + $2))" +repage -depth 8 txt:- |
    awk 'NR > 1 && index($0, "#FF0000") { split($1, xy, /[,:]/); print xy[1] }' | sort -n -u | tr '\n' ' '
}

echo "# On the shortest ruler the position and the total show whole, right of the logo and inside the far end"
mkdir "$WORK/short"
printf '[Position]\r\nPositionX=100\r\nPositionY=100\r\n[RulerSize]\r\nsizew=107\r\nsizeh=90\r\n[ColorSettings]\r\nfontcolor=255\r\n' \
  >"$WORK/short/Ruler.ini"
start_ruler "$WORK/short"
expect_eq "short geometry" "$(window_geometry)" "100 100 107 90"
for distance in 1203 889; do
  xdotool mousemove $((100 + distance)) 600
  sleep 0.3
  screenshot "$WORK/short-$distance.png"
  # The position text stands in rows 20 to 31, right of the logo (columns 3 to 56).
  read -r -a position <<<"$(red_columns "$WORK/short-$distance.png" 17 35)"
  ((${#position[@]} > 10)) || fail "no position text for $distance"
  ((position[0] > 57)) || fail "the position text for $distance runs under the logo (column ${position[0]})"
  ((position[-1] < 106)) || fail "the position text for $distance runs off the far end"
  # The total stands in rows 55 to 66, below the logo and the labels.
  read -r -a total <<<"$(red_columns "$WORK/short-$distance.png" 53 70)"
  ((${#total[@]} > 40)) || fail "no total text"
  ((total[0] > 0 && total[-1] < 106)) || fail "the total text runs off the ruler (${total[0]} to ${total[-1]})"
done
stop_ruler TERM

echo "# A turn under a resting pointer shows the new orientation's cursor at once"
mkdir "$WORK/turn"
start_ruler "$WORK/turn"
read -r x y _ _ <<<"$(window_geometry)"
xdotool mousemove 10 10 sleep 0.2 mousemove $((x + 40)) $((y + 45))
sleep 0.3
horizontal=$("$CURSOR_PROBE")
xdotool click 3 sleep 0.5 key v
sleep 0.5
expect_eq "vertical geometry" "$(window_geometry)" "$x $y 90 300"
turned=$("$CURSOR_PROBE")
# The same place reached by a move shows the cursor that a turned ruler must show.
xdotool mousemove 10 10 sleep 0.2 mousemove $((x + 40)) $((y + 45))
sleep 0.3
moved=$("$CURSOR_PROBE")
[[ $moved != "$horizontal" ]] || fail "the two orientations show the same cursor: $moved"
expect_eq "cursor after the turn" "$turned" "$moved"
stop_ruler TERM

echo "PASS"
