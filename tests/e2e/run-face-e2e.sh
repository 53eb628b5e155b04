#!/usr/bin/env bash
# What the real ruler shows under Xvfb and openbox: a readout that stays whole on the
# shortest ruler, decimals and the pointer marker that Options turns on, and a cursor
# that follows a turn of the ruler under a resting pointer.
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

# The red pixels within rows $2..$3 of the ruler at (100, 100), $4 pixels wide, in the
# screenshot $1, as a black and red picture cut to them, saved to $5.
red_text() {
  convert "$1" -crop "${4}x$(($3 - $2 + 1))+100+$((100 + $2))" +repage -fill black +opaque '#FF0000' \
    -trim +repage "$5"
}

# Pieces of red in the picture $1, a piece being red pixels that touch, at a corner too.
red_pieces() {
  convert "$1" -define connected-components:verbose=true -connected-components 8 null: |
    grep -cE 'srgba?\(255,0,0[,)]'
}

expect_same_text() {
  [[ $(compare -metric AE "$2" "$3" null: 2>&1) == 0 ]] || fail "$1: the text differs from the one on a long ruler"
}

# Starts the ruler of the size $2 x $3 at (100, 100), red text, in a folder named $1.
start_sized_ruler() {
  mkdir "$WORK/$1"
  printf '[Position]\r\nPositionX=100\r\nPositionY=100\r\n[RulerSize]\r\nsizew=%s\r\nsizeh=%s\r\n[ColorSettings]\r\nfontcolor=255\r\n' \
    "$2" "$3" >"$WORK/$1/Ruler.ini"
  start_ruler "$WORK/$1"
  expect_eq "$1 geometry" "$(window_geometry)" "100 100 $2 $3"
}

echo "# A ruler long enough shows the position texts whole at the labels' size"
start_sized_ruler long 300 90
for distance in 1203 889; do
  xdotool mousemove $((100 + distance)) 600
  sleep 0.3
  screenshot "$WORK/long-$distance.png"
  red_text "$WORK/long-$distance.png" 17 35 300 "$WORK/long-$distance-text.png"
done
stop_ruler TERM

echo "# On the shortest ruler the position and the total show whole, right of the logo and inside the far end"
start_sized_ruler short 107 90
for distance in 1203 889; do
  xdotool mousemove $((100 + distance)) 600
  sleep 0.3
  screenshot "$WORK/short-$distance.png"
  # The position text stands in rows 20 to 31, right of the logo (columns 3 to 56).
  read -r -a position <<<"$(red_columns "$WORK/short-$distance.png" 17 35)"
  ((${#position[@]} > 10)) || fail "no position text for $distance"
  ((position[0] > 57)) || fail "the position text for $distance runs under the logo (column ${position[0]})"
  ((position[-1] < 107)) || fail "the position text for $distance runs off the far end"
  # The total stands in rows 55 to 66, below the logo and the labels.
  read -r -a total <<<"$(red_columns "$WORK/short-$distance.png" 53 70)"
  ((${#total[@]} > 40)) || fail "no total text"
  ((total[0] >= 0 && total[-1] < 107)) || fail "the total text runs off the ruler (${total[0]} to ${total[-1]})"
done
# "889 pixels" fits beside the logo as it is; "1203 pixels" does not and, the band below
# the labels being the total's, shrinks there with its letters apart: ten and the i's dot.
red_text "$WORK/short-889.png" 17 35 107 "$WORK/short-889-text.png"
expect_same_text "889 pixels beside the logo" "$WORK/short-889-text.png" "$WORK/long-889-text.png"
red_text "$WORK/short-1203.png" 17 35 107 "$WORK/short-1203-text.png"
pieces=$(red_pieces "$WORK/short-1203-text.png")
((pieces >= 11)) || fail "the letters of the shrunk 1203 pixels run into each other ($pieces pieces)"
stop_ruler TERM

echo "# On a short ruler with room below the logo the position text moves there at its size"
start_sized_ruler roomy 107 150
xdotool mousemove $((100 + 1203)) 600
sleep 0.3
screenshot "$WORK/roomy.png"
# Rows 41 to 60 lie between the logo and the labels.
red_text "$WORK/roomy.png" 41 60 107 "$WORK/roomy-text.png"
expect_same_text "1203 pixels below the logo" "$WORK/roomy-text.png" "$WORK/long-1203-text.png"
stop_ruler TERM

# Ctrl+C on the focused ruler with the pointer at ($1, 600): what it copies.
copied_at() {
  xdotool windowactivate --sync "$RULER_WIN" mousemove "$1" 600
  sleep 0.3
  xdotool key ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}

# How many of the $4 rows from $3 down in column $2 of the screenshot $1 are blue.
blue_rows() {
  local rows
  rows=$(pixels_of_colour "$1" "$2" "$3" 1 "$4" '#0000FF')
  [[ -z $rows ]] && echo 0 || wc -w <<<"$rows"
}

# With the pointer at ($1, 600), the ruler's columns $3... from its top at row $2: each
# holds the blue marker across its 90 rows ("marked") or does not ("clear").
expect_marker() {
  local pointer=$1 top=$2 state=$3 rows
  shift 3
  xdotool mousemove "$pointer" 600
  sleep 0.3
  screenshot "$WORK/marker-$pointer.png"
  for column in "$@"; do
    rows=$(blue_rows "$WORK/marker-$pointer.png" "$column" "$top" 90)
    if [[ $state == marked ]]; then
      ((rows == 90)) || fail "pointer at $pointer: column $column has $rows blue rows, not the marker's 90"
    else
      ((rows < 90)) || fail "pointer at $pointer: a marker stands in column $column"
    fi
  done
}

echo "# Options turns decimals and the pointer marker on; both are saved and shown at once"
# The ruler stands under (500, 400), where open_options right-clicks.
LEFT=300
TOP=360
mkdir "$WORK/readout"
printf '[Position]\r\nPositionX=%s\r\nPositionY=%s\r\n[Orientation]\r\nStartMes=4\r\n[ColorSettings]\r\nlinecolor=16711680\r\n' \
  "$LEFT" "$TOP" >"$WORK/readout/Ruler.ini"
start_ruler "$WORK/readout"
expect_eq "whole millimetres" "$(copied_at $((LEFT + 277)))" "69 mm"
expect_marker $((LEFT + 150)) "$TOP" clear $((LEFT + 150))
open_options
# A shortcut clicks its check box a moment later.
xdotool key alt+d sleep 0.3 key alt+m sleep 0.3 key Return
sleep 0.5
[[ $(<"$WORK/readout/Ruler.ini") == *$'Transparent=1\r\n[Readout]\r\nDecimals=1\r\nMarker=1\r' ]] ||
  fail "OK did not save the readout options: $(cat -A "$WORK/readout/Ruler.ini")"
expect_eq "millimetres to two places" "$(copied_at $((LEFT + 277)))" "69.25 mm"
expect_marker $((LEFT + 150)) "$TOP" marked $((LEFT + 150))
expect_marker $((LEFT + 150)) "$TOP" clear $((LEFT + 149)) $((LEFT + 151))
expect_marker $((LEFT + 233)) "$TOP" marked $((LEFT + 233))
expect_marker $((LEFT + 233)) "$TOP" clear $((LEFT + 150)) $((LEFT + 232)) $((LEFT + 234))
# Past the far end no column of the ruler holds it: not the last, nor where it last stood.
expect_marker $((LEFT + 300)) "$TOP" clear $((LEFT + 299)) $((LEFT + 233)) $((LEFT + 150))
expect_marker $((LEFT + 350)) "$TOP" clear $((LEFT + 299)) $((LEFT + 233))
stop_ruler TERM

echo "# The options are kept across a restart"
start_ruler "$WORK/readout"
expect_eq "millimetres after a restart" "$(copied_at $((LEFT + 277)))" "69.25 mm"
expect_marker $((LEFT + 201)) "$TOP" marked $((LEFT + 201))
stop_ruler TERM

echo "# An inch ruler with decimals reads 1.50 inches at 150 pixels"
mkdir "$WORK/inches"
printf '[Position]\r\nPositionX=%s\r\nPositionY=%s\r\n[Orientation]\r\nStartMes=5\r\n[Readout]\r\nDecimals=1\r\n' \
  "$LEFT" "$TOP" >"$WORK/inches/Ruler.ini"
start_ruler "$WORK/inches"
expect_eq "inches to two places" "$(copied_at $((LEFT + 150)))" "1.50 inches"
expect_marker $((LEFT + 150)) "$TOP" clear $((LEFT + 150))
stop_ruler TERM

echo "# On a desktop scaled 2x the marker is one device pixel wide, at the pointer's"
mkdir "$WORK/scaled"
printf '[Position]\r\nPositionX=100\r\nPositionY=100\r\n[ColorSettings]\r\nlinecolor=16711680\r\n[Readout]\r\nMarker=1\r\n' \
  >"$WORK/scaled/Ruler.ini"
QT_SCALE_FACTOR=2 start_ruler "$WORK/scaled"
# The ruler's 300 x 90 of Qt's pixels are 600 x 180 device pixels from (200, 200).
xdotool mousemove $((200 + 301)) 900
sleep 0.3
screenshot "$WORK/scaled.png"
expect_eq "marker rows at 2x" "$(blue_rows "$WORK/scaled.png" 501 200 180)" 180
for column in 500 502; do
  (($(blue_rows "$WORK/scaled.png" "$column" 200 180) < 180)) || fail "at 2x the marker spreads to column $column"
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
