#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the real program in a detached tmux terminal of 80 by 24: the start-up
# screen, one exchange after a lone Esc, Exit through the menu, and the terminal given back.
# Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
session=e2e
source "$(dirname "$0")/../../tests/tmux_session.sh"

tmux_ new-session -d -s e2e -x 80 -y 24 \
  "cd '$work' && TERM=xterm-256color '$program'; echo \"exit status \$?\"; sleep 60"

wait_for "YOU  : "
screen | grep -qF "QWELL PC" || fail "no title"
screen | grep -qF "***************************************************************" || fail "no banner"
screen | grep -qF "Allocating Dictionary  [................]" || fail "no progress line"

# A lone Esc first, pressed out of habit, past the decoder's wait for the
# rest of a sequence: it selects nothing, and the line is learned.
tmux_ send-keys -t e2e Escape
sleep 0.2
tmux_ send-keys -t e2e -l "hello world"
tmux_ send-keys -t e2e Enter
# One sentence learned: the walk can only retell it.
wait_for "QWELL: Hello world."

tmux_ send-keys -t e2e M-f
wait_for "Exit"
tmux_ send-keys -t e2e x
# What was learned is not saved: Exit asks, and No ends.
wait_for "Save the changes to the Dictionary?"
tmux_ send-keys -t e2e n
wait_for "exit status 0"

[ "$(tmux_ display -p -t e2e '#{alternate_on}')" = 0 ] || fail "still on the alternate screen"
[ "$(tmux_ display -p -t e2e '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
screen | grep -qF "YOU  : " && fail "the program's screen was not cleared away"
echo "ok"
