#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# qwell --window on a virtual X display (Xvfb), typed to and clicked with
# xdotool, its cells read back from screenshots: the start-up, one exchange
# typed after a lone Esc that selects nothing, the About box with its picture, the Full List with its drop-down list
# open, Save Dictionary through the File menu (the same bytes as plain mode
# saves for the same line), the desktop's close button ending it with 255,
# the program's icon on the window and SIGHUP ending it with 255 too.
# Without a display it refuses with 2. Screenshots go to
# $QWELL_SCREENSHOTS when it is set. Exits 77 (skipped) when Xvfb, xdotool,
# ImageMagick's import or python3 is missing.
#   xvfb_window_test.sh QWELL SCREEN_TEXT
set -euo pipefail

program=$1
screen_text=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
# What a signal would lose is kept in the test's own folder.
export XDG_STATE_HOME="$work/state"
xvfb=""
qwell=""
cleanup() {
  [ -n "$qwell" ] && kill "$qwell" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  # A program told to end may still be keeping its changes for a moment.
  for _ in $(seq 1 50); do rm -rf "$work" 2>/dev/null && return 0; sleep 0.1; done
  rm -rf "$work" || true
}
trap cleanup EXIT
fail() {
  echo "FAIL${case:+ ($case)}: $*"
  [ -f "$work/screen.txt" ] && { echo "---- screen ----"; cat "$work/screen.txt"; }
  [ -f "$work/err" ] && { echo "---- stderr ----"; cat "$work/err"; }
  exit 1
}

case="no display"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$program" --window \
  </dev/null >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "exit status $status, not 2"
grep -q "qwell: no desktop" "$work/err" || fail "no word of the missing display"
[ ! -s "$work/out" ] || fail "output on standard output"
# A display named that does not answer: SDL's fallback that draws nowhere
# is no window either.
status=0
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:64999 "$program" --window \
  </dev/null >"$work/out" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "exit status $status with a dead display, not 2"
grep -q "qwell: no desktop window" "$work/err" || fail "no word of the dead display"

for tool in Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
shots=${QWELL_SCREENSHOTS:-$work/shots}
mkdir -p "$shots"

case="Xvfb"
# -noreset: the server does not start over when a client leaves, and so
# never refuses the next one meanwhile.
Xvfb -displayfd 3 -noreset -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start: skipped"; exit 77; }
export DISPLAY=":$(cat "$work/display")"

# Reads the window's cells from a screenshot into screen.txt.
window=""
scale=2
shot() {
  timeout 10 import -window "$window" -depth 8 "ppm:$work/screen.ppm" 2>/dev/null &&
    "$screen_text" "$work/screen.ppm" "$scale" >"$work/screen.txt"
}
# Polls the screen for a fixed text, for at most ten seconds.
wait_for() {
  for _ in $(seq 1 100); do
    shot && grep -qF -- "$1" "$work/screen.txt" && return 0
    sleep 0.1
  done
  fail "no \"$1\" on the screen"
}
keep() { timeout 10 import -window "$window" "$shots/$1.png"; }
# Clicks the middle of the cell where TEXT starts (its first line on screen).
click_on() {
  local at
  at=$(python3 -c '
import sys
for y, line in enumerate(open(sys.argv[1], encoding="utf-8").read().split("\n")):
    if sys.argv[2] in line:
        print(line.index(sys.argv[2]), y); break' "$work/screen.txt" "$1")
  [ -n "$at" ] || fail "no \"$1\" to click"
  set -- $at
  xdotool mousemove --window "$window" $(($1 * 8 * scale + 4)) $(($2 * 16 * scale + 8)) click 1
}

case="start-up"
(cd "$work" && exec "$program" --window --seed 1 </dev/null >"$work/out" 2>"$work/err") &
qwell=$!
window=$(timeout 10 xdotool search --sync --name '^QWELL' | head -1) || fail "no window"
[ -n "$window" ] || fail "no window"
# The largest scale at which the conversation window maximized at its
# largest size fits: 81 by 28 cells of 16 by 32 pixels on 1400 by 1000.
geometry=$(xdotool getwindowgeometry "$window")
grep -q "Geometry: 1296x896" <<<"$geometry" || fail "window not at scale 2: $geometry"
wait_for "YOU  :"
grep -qF "QWELL PC" "$work/screen.txt" || fail "no title"
# The desktop window's title is the main window's caption.
[ "$(xdotool getwindowname "$window")" = "QWELL PC" ] || fail "title $(xdotool getwindowname "$window")"
# Maximized, filling the window: its restore box, no frame, no desktop.
head -1 "$work/screen.txt" | grep -qF "[▼][↕][×]" || fail "not maximized: $(head -1 "$work/screen.txt")"
grep -qF "File  Dictionary  Import  Help" "$work/screen.txt" || fail "no menu bar"
grep -qF "Allocating Dictionary  [................]" "$work/screen.txt" || fail "no progress line"
keep start-up

case="one exchange, after a lone Esc"
# Esc out of habit selects nothing: the "h" after it starts the line and
# opens no Help menu.
xdotool key Escape
sleep 0.2
xdotool type --delay 5 "hello world"
xdotool key Return
# One sentence learned: the walk can only retell it.
wait_for "QWELL: Hello world."

case="About box"
xdotool key alt+h
wait_for "About QWELL..."
xdotool key a
wait_for "Hello, and welcome!"
# The bitmap is drawn in its own colours: cells of more than two colours.
grep -q "####" "$work/screen.txt" || fail "no picture in the About box"
keep about
xdotool key Return
wait_for "YOU  :"

case="Full List with its list open"
xdotool key alt+d
wait_for "Full list..."
xdotool key f
wait_for "Links from the word above"
click_on "▼ │"
wait_for "world    (100%)"
shot
[ "$(grep -c "hello" "$work/screen.txt")" -ge 2 ] || fail "the drop-down list did not open"
keep full-list
xdotool key Escape
sleep 0.2
xdotool key Escape
wait_for "YOU  :"

case="Save Dictionary"
xdotool key alt+f
wait_for "Save Dictionary..."
xdotool key s
wait_for "File Save As"
xdotool type --delay 5 "talk"
xdotool key Return
wait_for "Dictionary saved successfully."
xdotool key Return
printf 'hello world\n' | (cd "$work" && "$program" --save plain.dic >/dev/null)
cmp "$work/talk.dic" "$work/plain.dic" || fail "the saved dictionary differs from plain mode's"

case="close button"
python3 "$here/close_window.py" "$window"
status=0
for _ in $(seq 1 100); do kill -0 "$qwell" 2>/dev/null || break; sleep 0.1; done
wait "$qwell" || status=$?
qwell=""
[ "$status" = 255 ] || fail "exit status $status, not 255"

case="hang-up"
(cd "$work" && exec "$program" --window </dev/null >"$work/out" 2>"$work/err") &
qwell=$!
window=$(timeout 10 xdotool search --sync --name '^QWELL' | head -1) || fail "no window"
wait_for "YOU  :"
# The window carries the program's icon, 32 by 32.
if command -v xprop >/dev/null; then
  xprop -id "$window" _NET_WM_ICON | grep -qF "Icon (32 x 32)" ||
    fail "no 32 by 32 icon on the window"
fi
kill -HUP "$qwell"
status=0
wait "$qwell" || status=$?
qwell=""
[ "$status" = 255 ] || fail "exit status $status after SIGHUP, not 255"
echo "ok"
