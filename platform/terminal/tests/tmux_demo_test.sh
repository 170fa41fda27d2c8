#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The terminal demo in a detached tmux terminal: keys as terminals send them
# (Alt both ways, F10, arrows, Ctrl+C, Ctrl+S), bracketed paste and resize
# arrive as events; and the terminal's settings and modes come back after a
# normal exit, SIGTERM, SIGHUP and SIGSEGV. Exits 77 (skipped) without tmux.
set -euo pipefail

demo=$1
session=demo
source "$(dirname "$0")/../../../tests/tmux_session.sh"

# Starts the demo in a fresh session; the shell around it records the
# terminal's settings before and after.
# Each case has its own tmux server: a new session started while the last
# server shuts down can be refused.
start() {
  case=$1
  tmux_ kill-server 2>/dev/null || true
  socket="qwell-terminal-$$-$case"
  rm -f "$work"/before "$work"/after "$work"/pid
  tmux_ new-session -d -s demo -x 80 -y 24 \
    "cd '$work' && stty -g > before; TERM=xterm-256color '$demo' --pid-file pid; echo \"exit status \$?\"; stty -g > after; echo DONE; sleep 60"
  wait_for "Events:"
}

# The terminal as it was: same settings, main screen, cursor shown, no mouse.
check_restored() {
  wait_for "DONE"
  cmp -s "$work/before" "$work/after" || fail "terminal settings not restored"
  [ "$(tmux_ display -p -t demo '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
  [ "$(tmux_ display -p -t demo '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
  [ "$(tmux_ display -p -t demo '#{mouse_button_flag}#{mouse_sgr_flag}')" = 00 ] ||
    fail "mouse reports still on"
}

start keys
tmux_ send-keys -t demo a
wait_for "key Char 97 'a'"
tmux_ send-keys -t demo M-x
wait_for "key Char 120 'x' alt"
tmux_ send-keys -t demo Escape
wait_for "key Escape"
tmux_ send-keys -t demo f
wait_for "key Char 102 'f'"
tmux_ send-keys -t demo F10 Up C-Right C-c C-s
wait_for "key F10"
wait_for "key Up"
wait_for "key Right ctrl"
wait_for "key Char 3 ctrl"
wait_for "key Char 19 ctrl"
tmux_ set-buffer "hello world"
tmux_ paste-buffer -p -t demo
wait_for "paste 11 [hello world]"
tmux_ resize-window -t demo -x 100 -y 30
wait_for "resize 100x30"
wait_for "size 100x30"
tmux_ send-keys -t demo C-q
check_restored
screen | grep -qF "exit status 0" || fail "bad exit status"

for signal in TERM HUP; do
  start "SIG$signal"
  kill "-$signal" "$(cat "$work/pid")"
  check_restored
  screen | grep -qF "exit status 0" || fail "a close request ends normally"
done

start SIGSEGV
kill -SEGV "$(cat "$work/pid")"
check_restored
screen | grep -qF "exit status 0" && fail "SIGSEGV must still end the program as a crash"
screen | grep -qE "exit status (139|1)$" || fail "no crash status"

tmux_ kill-server 2>/dev/null || true
case=NO_COLOR
socket="qwell-terminal-$$-$case"
tmux_ new-session -d -s demo -x 80 -y 24 \
  "cd '$work' && NO_COLOR=1 TERM=xterm '$demo'; sleep 60"
wait_for "colours 0"
tmux_ send-keys -t demo C-q
echo "ok"
