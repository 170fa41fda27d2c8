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
# The server outlives the sessions that a test ends: a session started
# right after the last one ended would otherwise meet a server on its way
# out ("server exited unexpectedly").
tmux_ start-server \; set-option -s exit-empty off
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
# Runs a command until it succeeds, for at most thirty seconds (a loaded
# machine can be slow; a test that passes never waits that long).
poll() {
  for _ in $(seq 1 600); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}
shows() { screen | grep -qF -- "$1"; }
# Polls the screen for a fixed text.
wait_for() { poll shows "$1" || fail "no \"$1\" on the screen"; }
keys() { tmux_ send-keys -t "$session" "$@"; }
text() { tmux_ send-keys -t "$session" -l "$1"; }
# Out of an open menu; apart, so that no Escape joins the next key as Alt.
close_menu() {
  keys Escape
  sleep 0.3
  keys Escape
  sleep 0.3
}
