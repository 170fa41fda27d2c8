#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in a real terminal emulator on a display of its own
# (Xvfb), with keys, clicks, the wheel and pastes sent as X events (xdotool):
#
#   x11_terminal_test.sh PROGRAM KIND
#
# KIND: xterm (UTF-8), xterm-latin1 (8-bit), xterm-vt100 (8-bit, no
# colours), xterm-vt220 (UTF-8, no colours), urxvt, screen or tmux.
#
# screen and tmux run inside xterm. What the terminal shows is read from a
# copy of everything it was sent (xterm's log, or `script` under urxvt)
# played into a detached tmux pane of the same size (or screen's own copy of
# its window), never from the X window.
# In xterm the modes are asked of the terminal itself before and after.
# Each check prints "ok NAME"; the first that fails prints "FAIL NAME" and
# the screen. Exits 77 (skipped) when a tool or the locale is missing
# (scripts/install-deps.sh installs and makes them).
set -euo pipefail

program=$1
kind=$2

# CI sets QWELL_REQUIRE_TERMINALS: there a missing tool is a failure.
skip() {
  [ -n "${QWELL_REQUIRE_TERMINALS:-}" ] && { echo "FAIL: $*"; exit 1; }
  echo "$*: skipped"
  exit 77
}
for tool in Xvfb xdotool xwininfo xprop tmux script python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
case $kind in
  urxvt) command -v urxvt >/dev/null || skip "urxvt is not installed" ;;
  *) command -v xterm >/dev/null || skip "xterm is not installed" ;;
esac
[ "$kind" = screen ] && { command -v screen >/dev/null || skip "screen is not installed"; }

locale=C.UTF-8
term=xterm
case $kind in
  xterm-latin1) locale=en_US.ISO-8859-1 ;;
  xterm-vt100) locale=en_US.ISO-8859-1 term=vt100 ;;
  xterm-vt220) term=vt220 ;;
esac
if [ "$locale" != C.UTF-8 ]; then
  [ "$(LC_ALL=$locale locale charmap 2>/dev/null)" = ISO-8859-1 ] || skip "no locale $locale"
fi

work=$(mktemp -d)
# What a signal would lose is kept in the test's own folder.
export XDG_STATE_HOME="$work/state"
mirror="qwell-x11-mirror-$$"
pids=()
cleanup() {
  tmux -L "$mirror" kill-server 2>/dev/null || true
  tmux -L "qwell-x11-inner-$$" kill-server 2>/dev/null || true
  # screen outlives its terminal (it detaches): it is ended by name.
  [ -d "$work/screens" ] && SCREENDIR="$work/screens" screen -S "qwell-$$" -X quit 2>/dev/null || true
  # What runs in the terminal is one process group, led by the session.
  [ -s "$work/session.pid" ] && kill -HUP -- "-$(cat "$work/session.pid")" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  # A program hung up on may still be keeping its changes for a moment.
  for _ in $(seq 1 50); do rm -rf "$work" 2>/dev/null && return 0; sleep 0.1; done
  rm -rf "$work" || true
}
trap cleanup EXIT
trap "exit 1" TERM INT HUP

check=start
mirror_() { tmux -L "$mirror" capture-pane -p -t m 2>/dev/null; }
# screen's output to xterm does not play back faithfully in tmux; while it
# runs, its own copy of the window is read instead.
inner_screen() {
  local copy="$work/hardcopy"
  rm -f "$copy"
  SCREENDIR="$work/screens" screen -S "qwell-$$" -X hardcopy "$copy" 2>/dev/null || return 1
  for _ in $(seq 1 20); do
    # One byte a cell, the low byte of each character: controls and the
    # upper half as "?".
    [ -s "$copy" ] && { LC_ALL=C tr '\000-\011\013-\037\200-\377' '?' <"$copy"; return 0; }
    sleep 0.02
  done
  return 1
}
screen_() {
  if [ "$kind" = screen ] && inner_screen; then return 0; fi
  mirror_
}
fail() {
  echo "FAIL $check: $*"
  echo "---- screen ----"
  screen_ || true
  [ -z "${QWELL_X11_HOLD:-}" ] || sleep "$QWELL_X11_HOLD"
  exit 1
}
ok() { echo "ok $check ($SECONDS s)"; }
# Polls for a condition, for at most thirty seconds (a loaded machine can be
# slow; a test that passes never waits that long).
poll() {
  for _ in $(seq 1 600); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen_ | grep -qF -- "$1"; }
wait_for() { poll shows "$1" || fail "no \"$1\" on the screen"; }
hidden() { ! shows "$1"; }
wait_gone() { poll hidden "$1" || fail "\"$1\" stays on the screen"; }
wait_file() { poll test -s "$work/$1" || fail "no $1"; }

# A display of its own: Xvfb picks a free number and writes it to fd 3.
# Displays started side by side can collide; a display that does not answer
# is started again. -noreset: by default the server starts over each time
# its last client leaves (the check that it answers), and refuses a client
# that comes meanwhile (the terminal, on a loaded machine).
display_answers() { xwininfo -root >/dev/null 2>&1; }
check=display
for attempt in 1 2 3; do
  rm -f "$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  xvfb=$!
  pids+=($xvfb)
  if poll test -s "$work/display"; then
    export DISPLAY=:$(head -1 "$work/display")
    poll display_answers && break
  fi
  kill "$xvfb" 2>/dev/null || true
  [ "$attempt" = 3 ] && fail "Xvfb did not start: $(cat "$work/xvfb.log")"
done

# What runs inside the terminal: the program twice (closed with Alt+F4,
# then ended with Exit), then in xterm twice more, ended by SIGTERM and by
# SIGSEGV; the modes the terminal reports before and after, and the shell's
# settings around each run.
runs=2
case $kind in xterm*) runs=4 ;; esac
cat >"$work/session.sh" <<EOF
#!/usr/bin/env bash
cd '$work'
echo \$\$ > session.pid
export LANG='$locale' LC_ALL='$locale'
# Asks the terminal which of these modes are set (xterm answers; urxvt is
# not asked). Echo is off throughout: a reply that comes before its read
# has begun is not shown. A loaded machine may answer late.
modes() {
  [ '$kind' = urxvt ] && { echo "not asked"; return; }
  local settings
  settings=\$(stty -g)
  stty -echo
  for mode in 1036 1039 1002 1006 2004 1049 25; do
    printf '\\033[?%s\$p' "\$mode" >/dev/tty
    IFS= read -r -d y -t 10 reply || true
    printf '%s ' "\${reply#*;}"
  done
  stty "\$settings"
  echo
}
run() {
  case '$kind' in
    tmux) tmux -L 'qwell-x11-inner-$$' -f /dev/null new-session -s q \\
            "'$program'; echo \\\$? > '$work/status.'\$1" ;;
    screen) SCREENDIR='$work/screens' screen -U -c '$work/screenrc' -S 'qwell-$$' \\
            sh -c "'$program'; echo \\\$? > '$work/status.'\$1" ;;
    urxvt) TERM='$term' script -aqfec '$program' log; echo \$? > status.\$1 ;;
    # In the background of a shell without job control it still has the
    # terminal, and its number is known for the signals.
    *) TERM='$term' '$program' </dev/tty & echo \$! > pid.\$1; wait \$!; echo \$? > status.\$1 ;;
  esac
}
# Alt and Meta with Escape on (the mouse off) before: they must stay so.
printf '\\033[?1039h'
ulimit -c 0
for n in \$(seq 1 $runs); do
  # Each run after the first waits until the test has seen the last end.
  while [ "\$n" -gt 1 ] && [ ! -e go.\$n ]; do sleep 0.05; done
  stty -g > stty-before.\$n
  modes > modes-before.\$n
  run \$n
  stty -g > stty-after.\$n
  modes > modes-after.\$n
  echo "SHELL IS BACK \$n"
  # Under urxvt the copy is script's, which the shell's lines miss.
  [ '$kind' = urxvt ] && echo "SHELL IS BACK \$n" >> log
done
exec sleep 600
EOF
chmod +x "$work/session.sh"
echo "startup_message off" >"$work/screenrc"
mkdir -m 700 "$work/screens"

case $kind in
  urxvt)
    urxvt -fn fixed -b 0 +sb -geometry 80x24+0+0 -e "$work/session.sh" 2>"$work/terminal.log" &
    class=URxvt
    ;;
  *)
    # screen and tmux own the terminal they run in and keep the program's
    # modes from it: there, Escape before Meta is the terminal's setting.
    meta=()
    [ "$kind" = screen ] || [ "$kind" = tmux ] && meta=(-xrm "*metaSendsEscape: true")
    LANG=$locale LC_ALL=$locale xterm -fn fixed -b 0 -geometry 80x24+0+0 "${meta[@]}" \
      -l -lf "$work/log" -e "$work/session.sh" 2>"$work/terminal.log" &
    class=XTerm
    ;;
esac
pids+=($!)
check=terminal
poll eval 'window=$(xdotool search --class $class 2>/dev/null | head -1); [ -n "$window" ]' ||
  fail "no terminal window: $(cat "$work/terminal.log")
Xvfb on $DISPLAY: $(kill -0 "$xvfb" 2>/dev/null && echo running || echo ended) $(cat "$work/xvfb.log")"
poll test -e "$work/log" || fail "no copy of the terminal's output"
# With no window manager, the window under the pointer has the focus.
geometry=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
cell_w=$((width / 80))
cell_h=$((height / 24))
xdotool mousemove $((width / 2)) $((height / 2))
tmux -L "$mirror" -f /dev/null new-session -d -s m -x 80 -y 24 "tail -c +1 -f '$work/log'"
ok

# The centre of the cell of the first occurrence of a text, in pixels.
cell_of() {
  screen_ | python3 -c '
import sys
text = sys.argv[1]
for row, line in enumerate(sys.stdin.read().split("\n")):
    col = line.find(text)
    if col >= 0:
        print(col + int(sys.argv[2]), row)
        break' "$1" "${2:-0}"
}
click_on() {
  local at
  at=$(cell_of "$1" "${2:-0}")
  [ -n "$at" ] || fail "no \"$1\" to click"
  read -r col row <<<"$at"
  xdotool mousemove $((col * cell_w + cell_w / 2)) $((row * cell_h + cell_h / 2)) click 1
}
key() { xdotool key --delay 20 "$@"; }
type_() { xdotool type --delay 5 "$1"; }
# Run `$1` ended with an exit status that `$2` (an extended pattern) matches.
status_is() {
  wait_file "status.$1"
  [[ "$(cat "$work/status.$1")" =~ ^($2)$ ]] || fail "exit status $(cat "$work/status.$1"), not $2"
}

check=alt-f4
wait_for "YOU  : "
key alt+F4
status_is 1 255
wait_for "SHELL IS BACK 1"
wait_gone "YOU  : "
touch "$work/go.2"
ok

check=alt-f
wait_file modes-before.2
wait_for "YOU  : "
key alt+f
wait_for "Save Dictionary..."
# The selected item looks unlike the others (on vt100, through attributes
# alone): the attributes of the first cell of each item as the copy holds
# them. screen's copy is not faithful enough for attributes.
if [ "$kind" != screen ]; then
  looks=$(tmux -L "$mirror" capture-pane -p -e -t m | python3 -c '
import re, sys
looks = {}
for line in sys.stdin.read().split("\n"):
    attrs, col, text = set(), 0, ""
    for part in re.split("(\x1b\\[[0-9;]*m)", line):
        if part.startswith("\x1b["):
            for code in (part[2:-1] or "0").split(";"):
                attrs = set() if code == "0" else attrs | {code}
        else:
            text += part
            for name in ("New Dictionary", "Open Dictionary", "Save Dictionary"):
                at = text.find(name)
                if at >= 0 and name not in looks:
                    looks[name] = tuple(sorted(attrs))
new, others = looks.get("New Dictionary"), {looks.get("Open Dictionary"), looks.get("Save Dictionary")}
print("stands out" if len(looks) == 3 and len(others) == 1 and new not in others else looks)')
  # The menu opens with its first item selected.
  [ "$looks" = "stands out" ] || fail "the selected item does not stand out: $looks"
fi
click_on "Allocating"
wait_gone "Save Dictionary..."
ok

# A word to correct, typed on the line.
type_ "the cat sat"
key Return
wait_for "QWELL: The cat sat."

check=f10-arrows
key F10 Right Right Right Down Up Return
wait_for "Hello, and welcome!"
ok

check=click-button
# At 80x24 the About box opens at its top; moving the focus away and back
# brings its buttons into view.
key Tab shift+Tab
wait_for "OK"
click_on "OK" 0
wait_gone "Hello, and welcome!"
ok

check=click-menu
click_on "Dictionary" 1
wait_for "Correct Spelling Mistake"
click_on "Correct Spelling Mistake" 1
wait_for "Enter the correct spelling below"
ok

check=tab-shift-tab
type_ "ca"
key Tab
type_ "kat"
key shift+Tab
type_ "t"
key Return
wait_for "change the word \"cat\" to \"kat\""
key n
wait_gone "change the word"
wait_gone "Enter the correct spelling below"
ok

check=wheel
wait_for "YOU  : "
for n in 1 2 3 4 5 6 7 8 9 10; do type_ "line $n"; key Return; done
wait_for "YOU  : line 10"
wait_gone "QWELL  -  a companion"
at=$(cell_of "YOU  : line 10")
read -r col row <<<"$at"
xdotool mousemove $((col * cell_w + cell_w / 2)) $((row * cell_h + cell_h / 2))
xdotool click --repeat 10 --delay 20 4
wait_for "QWELL  -  a companion"
xdotool click --repeat 10 --delay 20 5
wait_gone "QWELL  -  a companion"
wait_for "YOU  : line 10"
ok

check=paste
xprop -root -f CUT_BUFFER0 8s -set CUT_BUFFER0 "pasted in one piece, every word"
key shift+Insert
wait_for "YOU  : pasted in one piece, every word"
key Return
ok

check=resize
# The copy first, so that it is at the new size before the program redraws.
tmux -L "$mirror" resize-window -t m -x 100 -y 30
xdotool windowsize --usehints "$window" 100 30
# The window started maximized at 80 by 24, its frame outside the screen:
# on the larger terminal it keeps its caption on the top row and grows to
# its largest size, its frame's edge and scroll bar down to the new bottom
# row.
redrawn() {
  screen_ | python3 -c '
import sys
rows = sys.stdin.read().split("\n")
width = len(rows[0].rstrip())
ok = len(rows) >= 30 and rows[0][:1] not in ("", " ") and rows[29][:1] not in ("", " ")
ok = ok and width >= 80 and "QWELL PC" in rows[0]
ok = ok and all(r.rstrip()[-1:] == rows[0].rstrip()[-1:] for r in rows[1:29])
sys.exit(0 if ok else 1)'
}
poll redrawn || fail "not redrawn at 100 by 30"
ok

check=exit
key alt+f
wait_for "Save Dictionary..."
key x
# What was learned here is not saved: No ends the program all the same.
wait_for "Save the changes to the Dictionary?"
key n
status_is 2 0
wait_for "SHELL IS BACK 2"
wait_gone "YOU  : "
ok

# Run `n`, ended by a signal with the exit status it gives.
signalled() {
  local n=$1 signal=$2 status=$3
  check=sig${signal,,}
  touch "$work/go.$n"
  wait_file "pid.$n"
  wait_for "YOU  : "
  kill "-$signal" "$(cat "$work/pid.$n")"
  status_is "$n" "$status"
  wait_for "SHELL IS BACK $n"
  wait_gone "YOU  : "
  ok
}
if [ "$runs" = 4 ]; then
  signalled 3 TERM 255
  signalled 4 SEGV "139|1"  # 1: the sanitizers' own report of the crash
fi

check=modes-restored
for n in $(seq 1 "$runs"); do
  cmp -s "$work/stty-before.$n" "$work/stty-after.$n" || fail "settings of the terminal changed"
  cmp -s "$work/modes-before.$n" "$work/modes-after.$n" ||
    fail "modes $(cat "$work/modes-before.$n") became $(cat "$work/modes-after.$n")"
done
flags=$(tmux -L "$mirror" display -p -t m '#{alternate_on}#{cursor_flag}#{mouse_any_flag}')
[ "$flags" = 010 ] || fail "alternate screen, cursor, mouse: $flags"
echo "modes: $(cat "$work/modes-after.2")"
ok
echo "all ok ($kind)"
