# SPDX-License-Identifier: MIT
# Sourced by the tests that drive a real program in a detached tmux terminal.
# Before sourcing, set `session` (the tmux session's name). It exits 77
# (skipped) when tmux is missing, makes a temporary folder `$work`, runs a
# tmux server of its own and removes both on exit. HOME and XDG_STATE_HOME
# point into `$work`. A test may set `case` to
# name the step that failed.

command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
# The programs keep what a signal would lose in the test's own folder.
export HOME="$work" XDG_STATE_HOME="$work/state"
socket="qwell-$session-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmux_ kill-server 2>/dev/null || true
  # A program that the server's end hung up on may still be keeping its
  # unsaved changes in "$work/state" for a moment.
  for _ in $(seq 1 50); do
    rm -rf "$work" 2>/dev/null && return 0
    sleep 0.1
  done
  rm -rf "$work" || true
}
trap cleanup EXIT

screen() { tmux_ capture-pane -p -t "$session"; }
fail() {
  echo "FAIL${case:+ ($case)}: $*"
  echo "---- screen ----"
  screen || true
  exit 1
}
# Polls the screen for a fixed text, for at most ten seconds.
wait_for() {
  for _ in $(seq 1 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "no \"$1\" on the screen"
}
keys() { tmux_ send-keys -t "$session" "$@"; }
text() { tmux_ send-keys -t "$session" -l "$1"; }
# Out of an open menu; apart, so that no Escape joins the next key as Alt.
close_menu() {
  keys Escape
  sleep 0.3
  keys Escape
  sleep 0.3
}
