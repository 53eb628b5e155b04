#!/usr/bin/env bash
# Drives the real ruler under Xvfb and openbox as a user would, and checks what it
# shows and what it leaves in Ruler.ini.
set -euo pipefail
RULER_BIN=$(realpath "$1")
HERE=$(dirname "$(realpath "$0")")
source "$HERE/lib.sh"

make_work_folder
start_desktop 1024 768

echo "# A first start places the default ruler, keeps it on top and saves at a termination signal"
mkdir "$WORK/first"
start_ruler "$WORK/first"
expect_eq "default geometry" "$(window_geometry)" "437 354 300 90"
xprop -id "$RULER_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the ruler is not kept on top"
[[ ! -e $WORK/first/Ruler.ini ]] || fail "starting wrote Ruler.ini"

echo "# The face shows ticks every 5 pixels, long ones under each label"
xdotool mousemove 600 100
sleep 0.3
screenshot "$WORK/a.png"
expect_eq "top edge ticks" "$(pixels_of_colour "$WORK/a.png" 437 354 300 1 '#004040')" \
  "$(seq -s ' ' 5 5 295)"
expect_eq "long ticks" "$(pixels_of_colour "$WORK/a.png" 437 368 300 1 '#004040')" \
  "$(seq -s ' ' 25 25 275)"
expect_eq "bottom edge ticks" "$(pixels_of_colour "$WORK/a.png" 437 443 300 1 '#004040')" \
  "$(seq -s ' ' 5 5 295)"

echo "# Moving the pointer anywhere on the screen changes the readout at once"
# How many pixels where the ruler stands differ between two screenshots.
ruler_pixels_changed() { compare -metric AE -crop 300x90+437+354 "$1" "$2" null: 2>&1 || true; }
# The readout's pixels differ between two screenshots; fails with the message in $3.
readout_changed() { [[ $(ruler_pixels_changed "$1" "$2") -gt 0 ]] || fail "$3"; }
# A warp raises no motion of its own; a move through XTest is what a real mouse gives,
# here over the bare desktop, where no other program hears of it.
xdotool mousemove 900 700
sleep 0.1
screenshot "$WORK/b.png"
readout_changed "$WORK/a.png" "$WORK/b.png" "the readout did not follow a warp within 0.1 s"
xte "mousemove 20 740"
sleep 0.1
screenshot "$WORK/c.png"
readout_changed "$WORK/b.png" "$WORK/c.png" "the readout did not follow a move over the desktop within 0.1 s"

echo "# After a burst of moves within one display frame the readout shows where the last one left the pointer"
# A burst's first move shows at once and the later ones when the next frame begins. Each
# burst starts from rest; by chance one may straddle two frames, so there are several.
xte "mousemove 600 700"
sleep 0.1
screenshot "$WORK/single.png"
for burst in 1 2 3 4 5; do
  xte "mousemove 20 740" "usleep 50000" "mousemove 560 700" "usleep 1500" "mousemove 580 700" "usleep 1500" \
    "mousemove 600 700"
  sleep 0.1
  screenshot "$WORK/burst.png"
  expect_eq "pixels after burst $burst unlike a single move to its end" \
    "$(ruler_pixels_changed "$WORK/single.png" "$WORK/burst.png")" "0"
done

echo "# After a stream of moves a millisecond apart the readout shows where the last one left the pointer"
# Most moves of the stream fall within a display frame that showed one already; the last
# one waits for the next frame, and is shown then.
for end in 590 611 633; do
  xte "mousemove $end 700"
  sleep 0.1
  screenshot "$WORK/single.png"
  stream=("mousemove 20 740" "usleep 50000")
  for ((x = end - 60; x <= end; ++x)); do stream+=("mousemove $x 700" "usleep 1000"); done
  xte "${stream[@]}"
  sleep 0.1
  screenshot "$WORK/stream.png"
  expect_eq "pixels after a stream to $end unlike a single move there" \
    "$(ruler_pixels_changed "$WORK/single.png" "$WORK/stream.png")" "0"
done

echo "# A readout shown by pointer motion is there again when the window comes back on the screen"
# Moved mostly off the screen and back, the window shows again what its backing store holds.
xte "mousemove 20 740"
sleep 0.1
screenshot "$WORK/before.png"
xdotool windowmove "$RULER_WIN" -250 354 sleep 0.3 windowmove "$RULER_WIN" 437 354 sleep 0.3
screenshot "$WORK/back.png"
expect_eq "pixels of the ruler moved off the screen and back" \
  "$(ruler_pixels_changed "$WORK/before.png" "$WORK/back.png")" "0"

stop_ruler TERM
expect_eq "saved file" "$(tr -d '\r' <"$WORK/first/Ruler.ini" | tr '\n' ' ')" \
  "[Position] PositionX=437 PositionY=354 [Orientation] StartRuler=1 StartMes=3 [Ontop] Ontop=1 [RulerSize] sizew=300 sizeh=90 "
ls -A "$WORK/first" | grep -vxE 'ruler|Ruler.ini|stderr.log' && fail "the run left other files"

echo "# A saved vertical ruler that does not stay on top, closed by the window manager"
mkdir "$WORK/second"
printf '[Position]\r\nPositionX=100\r\nPositionY=50\r\n[Ontop]\r\nOntop=0\r\n[Orientation]\r\nStartRuler=2\r\nStartMes=4\r\n[RulerSize]\r\nsizew=60\r\nsizeh=400\r\n' \
  >"$WORK/second/Ruler.ini"
start_ruler "$WORK/second"
expect_eq "saved geometry" "$(window_geometry)" "100 50 60 400"
xprop -id "$RULER_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "the ruler is on top"
screenshot "$WORK/c.png"
expect_eq "left edge ticks" "$(pixels_of_colour "$WORK/c.png" 100 50 1 400 '#004040' | cut -d' ' -f1-5)" "4 8 12 16 20"
xdotool windowactivate --sync "$RULER_WIN" key alt+F4
wait_for_ruler_end
grep -q $'Ontop=0\r' "$WORK/second/Ruler.ini" || fail "Ontop was not kept"
grep -q $'sizeh=400\r' "$WORK/second/Ruler.ini" || fail "the size was not kept"

echo "# A readout drawn at a pointer move is still shown after the ruler was covered and uncovered"
mkdir "$WORK/covered"
printf '[Ontop]\r\nOntop=0\r\n' >"$WORK/covered/Ruler.ini"
start_ruler "$WORK/covered"
# The first readout repaints the whole face; the second only the text, the common case.
xte "mousemove 100 700" "usleep 200000" "mousemove 600 700"
sleep 0.2
screenshot "$WORK/d.png"
xmessage -geometry 300x90+437+354 "cover" 2>/dev/null &
cover=$!
sleep 0.5
screenshot "$WORK/covered.png"
kill "$cover"
wait "$cover" 2>/dev/null || true
sleep 0.5
screenshot "$WORK/e.png"
[[ $(ruler_pixels_changed "$WORK/d.png" "$WORK/covered.png") -gt 0 ]] || fail "nothing covered the ruler"
expect_eq "pixels changed by the cover" "$(ruler_pixels_changed "$WORK/d.png" "$WORK/e.png")" "0"
stop_ruler TERM

echo "# Dragging, stretching, the menu's Vertical, Home and Esc on the real window"
mkdir "$WORK/third"
start_ruler "$WORK/third"
xdotool mousemove 537 399 mousedown 1 sleep 0.2 mousemove 437 299 sleep 0.3 mouseup 1
sleep 0.3
expect_eq "dragged geometry" "$(window_geometry)" "337 254 300 90"
xdotool mousemove 635 280 mousedown 1 sleep 0.2 mousemove 737 280 sleep 0.3 mouseup 1
sleep 0.3
expect_eq "stretched geometry" "$(window_geometry)" "337 254 400 90"
xdotool mousemove 500 300 click 3
sleep 0.5
xdotool key v
sleep 0.5
expect_eq "vertical geometry" "$(window_geometry)" "337 254 90 400"
xdotool key Home
sleep 0.3
expect_eq "home geometry" "$(window_geometry)" "262 314 90 400"
# The pointer has not moved since: both readout texts show at once, in the default font colour.
screenshot "$WORK/home.png"
[[ $(percent_of_colour "$WORK/home.png" 262 316 90 14 '#C0C0C0') -gt 0 ]] || fail "no position text after Home"
[[ $(percent_of_colour "$WORK/home.png" 322 484 16 130 '#C0C0C0') -gt 0 ]] || fail "no total length after Home"
xdotool key Escape
wait_for_ruler_end
expect_eq "saved after Esc" "$(tr -d '\r' <"$WORK/third/Ruler.ini" | tr '\n' ' ')" \
  "[Position] PositionX=262 PositionY=314 [Orientation] StartRuler=2 StartMes=3 [Ontop] Ontop=1 [RulerSize] sizew=90 sizeh=400 "

echo "# After a drag, turns from brisk right clicks trade the window's present size; Esc saves it"
mkdir "$WORK/turns"
start_ruler "$WORK/turns"
xdotool mousemove 500 400 mousedown 1 sleep 0.2 mousemove 550 400 sleep 0.3 mouseup 1
sleep 0.3
expect_eq "dragged geometry" "$(window_geometry)" "487 354 300 90"
# A click presses and releases within one tick of the drag's clock.
xdotool mousemove 520 400 click 3 sleep 0.5 key v sleep 0.5
expect_eq "turned vertical" "$(window_geometry)" "487 354 90 300"
xdotool mousemove 520 500 click 3 sleep 0.5 key h sleep 0.5
expect_eq "turned back" "$(window_geometry)" "487 354 300 90"
xdotool key Escape
wait_for_ruler_end
expect_eq "saved after the turns" "$(tr -d '\r' <"$WORK/turns/Ruler.ini" | tr '\n' ' ')" \
  "[Position] PositionX=487 PositionY=354 [Orientation] StartRuler=1 StartMes=3 [Ontop] Ontop=1 [RulerSize] sizew=300 sizeh=90 "

echo "# Esc or a termination signal in the middle of a drag saves where the ruler stands"
for ending in Escape TERM; do
  mkdir "$WORK/mid-drag-$ending"
  start_ruler "$WORK/mid-drag-$ending"
  xdotool mousemove 500 400 mousedown 1 sleep 0.2 mousemove 550 420 sleep 0.3
  expect_eq "geometry in the drag" "$(window_geometry)" "487 374 300 90"
  if [[ $ending == Escape ]]; then
    xdotool key Escape
    wait_for_ruler_end
  else
    stop_ruler TERM
  fi
  xdotool mouseup 1
  grep -q $'PositionX=487\r' "$WORK/mid-drag-$ending/Ruler.ini" &&
    grep -q $'PositionY=374\r' "$WORK/mid-drag-$ending/Ruler.ini" ||
    fail "ending by $ending in a drag saved $(tr -d '\r' <"$WORK/mid-drag-$ending/Ruler.ini" | tr '\n' ' ')"
done

echo "# A Ruler.ini linked into a folder that is not there yet: the save makes the folder"
mkdir "$WORK/linking"
ln -s "$WORK/linked/deeper/Ruler.ini" "$WORK/linking/Ruler.ini"
start_ruler "$WORK/linking"
xdotool windowactivate --sync "$RULER_WIN" key Escape
# A failed save would hold the run in its error box.
for _ in $(seq 100); do kill -0 "$RULER_PID" 2>/dev/null || break; sleep 0.05; done
kill -0 "$RULER_PID" 2>/dev/null && fail "Esc did not end the run: the save through the link failed"
wait_for_ruler_end
grep -q $'PositionX=437\r' "$WORK/linked/deeper/Ruler.ini" || fail "the linked file was not saved"
[[ -L $WORK/linking/Ruler.ini ]] || fail "the link was replaced"

echo "# Sizes no ruler could have show the nearest usable ruler, and are saved as they were"
mkdir "$WORK/unusable"
printf '[Position]\r\nPositionX=100\r\nPositionY=50\r\n[RulerSize]\r\nsizew=-300\r\nsizeh=-90\r\n' \
  >"$WORK/unusable/Ruler.ini"
start_ruler "$WORK/unusable"
expect_eq "usable geometry" "$(window_geometry)" "100 50 107 30"
stop_ruler
grep -q $'sizew=-300\r' "$WORK/unusable/Ruler.ini" && grep -q $'sizeh=-90\r' "$WORK/unusable/Ruler.ini" ||
  fail "the sizes read were not saved as they were"

echo "# The menu's orientation and stacking items, chosen as a user chooses them"
mkdir "$WORK/menu"
start_ruler "$WORK/menu"
choose h
choose h
expect_eq "still horizontal" "$(window_geometry)" "437 354 300 90"
choose v
expect_eq "turned vertical" "$(window_geometry)" "437 354 90 300"
choose a Return
xprop -id "$RULER_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && fail "the ruler stayed on top"
choose a Return
xprop -id "$RULER_WIN" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the ruler did not go back on top"
choose a Return
xdotool mousemove 500 400 click 3 sleep 0.5 key x
wait_for_ruler_end
expect_eq "saved after Exit" "$(tr -d '\r' <"$WORK/menu/Ruler.ini" | tr '\n' ' ')" \
  "[Position] PositionX=437 PositionY=354 [Ontop] Ontop=0 [Orientation] StartRuler=2 StartMes=3 [RulerSize] sizew=90 sizeh=300 "

echo "# Options above the ruler: a background colour and a custom colour from the colour dialog, then OK"
mkdir "$WORK/fourth" "$WORK/home"
HOME="$WORK/home" XDG_CONFIG_HOME='' start_ruler "$WORK/fourth"
open_options
screenshot "$WORK/e.png"
expect_eq "dialog over the ruler" "$(pixel_at "$WORK/e.png" $((OPTIONS_X + 120)) $((OPTIONS_Y + 140)))" \
  "$(pixel_at "$WORK/e.png" $((OPTIONS_X + 10)) $((OPTIONS_Y + 10)))"
xdotool mousemove $((OPTIONS_X + 176)) $((OPTIONS_Y + 70)) click 1
xdotool search --sync --onlyvisible --name '^Select Color$' >/dev/null
sleep 0.3
xdotool key alt+h ctrl+a type '#804020'
xdotool key alt+a
sleep 0.3
xdotool key alt+h Return
sleep 0.3
xdotool key Return
sleep 0.3
xdotool search --onlyvisible --name '^Options\.\.\.$' >/dev/null && fail "Options stayed open after OK"
xdotool mousemove 900 700
sleep 0.5
screenshot "$WORK/f.png"
share=$(percent_of_colour "$WORK/f.png" 437 354 300 90 '#804020')
((share > 60)) || fail "the new background fills only ${share}% of the ruler"
grep -q $'Backgroundcolor=2113664\r' "$WORK/fourth/Ruler.ini" || fail "the background colour was not saved"

echo "# About from the real menu: Esc leaves it open, its OK button closes it"
xdotool mousemove 500 400 click 3
sleep 0.5
xdotool key a a Return
about=$(xdotool search --sync --onlyvisible --name '^About$' | head -n1)
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool search --onlyvisible --name '^About$' >/dev/null || fail "Esc closed About"
read -r ax ay < <(window_origin "$about")
xdotool mousemove $((ax + 204)) $((ay + 300)) click 1
sleep 0.3
xdotool search --onlyvisible --name '^About$' >/dev/null && fail "OK did not close About"
stop_ruler TERM
[[ -z $(find "$WORK/home" -mindepth 1) ]] || fail "the run left files in the home folder: $(find "$WORK/home")"

echo "end-to-end: all checks passed"
