#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long file work on the real program in a detached tmux terminal: a FIFO is
# refused at once, Esc stops the import of a terabyte file (a hole on disk),
# and SIGTERM during such an import ends the program with 255 and the
# terminal given back. Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
session=stopping
source "$(dirname "$0")/../../../tests/tmux_session.sh"

mkfifo "$work/pipe.txt"
printf 'Hello world. Good morning\r\n' >"$work/huge.txt"
truncate -s 1T "$work/huge.txt"

tmux_ new-session -d -s "$session" -x 80 -y 24 \
  "cd '$work' && TERM=xterm-256color '$program'; echo \"exit status \$?\"; sleep 60"
wait_for "YOU  : "

import_text() {
  keys M-i i
  wait_for "File Open"
  text "$1"
  keys Enter
}

case="a FIFO"
import_text pipe.txt
wait_for "This is not a regular file."
keys Enter

case="Esc during an import"
import_text huge.txt
wait_for "Importing Text"
keys Escape
wait_for "Import Stopped"
keys Enter
text "hello"
keys Enter
wait_for "YOU  : hello"

case="SIGTERM during an import"
import_text huge.txt
wait_for "Importing Text"
pid=$(pgrep -P "$(tmux_ display -p -t "$session" '#{pane_pid}')" -x "$(basename "$program")")
kill -TERM "$pid"
wait_for "exit status 255"
screen | grep -q "QWELL PC" && fail "the window is still drawn"
exit 0
