#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Statistics, Explain Last Reply and Undo on the real program in a detached
# tmux terminal of 80 by 24: an import that leaves text out, its figures,
# the walk of a reply with a step chosen, and two changes taken back by
# Ctrl+Z and Alt+Backspace. Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
session=explain
source "$(dirname "$0")/../../../tests/tmux_session.sh"

# 255 letters without a full stop fill the running buffer: it is dropped.
{ head -c 255 /dev/zero | tr '\0' 'a'; printf '\r\nzebra\r\n'; } >"$work/long.txt"

tmux_ new-session -d -s explain -x 80 -y 24 \
  "cd '$work' && TERM=xterm-256color '$program' --seed 5; echo \"exit status \$?\"; sleep 60"
wait_for "YOU  : "

case="nothing to explain before a reply"
keys M-d e
wait_for "Nothing to Explain"
keys Enter

case="undo is greyed with nothing to take back"
keys M-d
wait_for "Statistics..."
screen | grep -q "Undo [A-Z]" && fail "the item names a change before any"
close_menu

case="a typed line and its walk"
text "hello world"
keys Enter
wait_for "QWELL: Hello world."
keys M-d e
wait_for "Why QWELL Said That"
wait_for "hello -> world  1/1  100%"
wait_for "The chance of this reply: 1 in 1"
keys Down
wait_for "world    (100%)"
keys Escape
sleep 0.3

case="an import that leaves a buffer out"
keys M-i i
wait_for "File Open"
text "long.txt"
keys Enter
wait_for "IMPORTED OKAY"
keys Enter
wait_for "Not Everything Fitted"
keys Enter

case="statistics"
keys M-d s
wait_for "QWELL's Dictionary in Figures"
wait_for "3 of 1500"
wait_for "long.txt"
wait_for "Left out: 1 buffer dropped"
keys Enter

case="the undo item names the import, Ctrl+Z takes it back"
keys M-d
wait_for "Undo Import"
close_menu
keys C-z
keys M-d
wait_for "Undo Learning"
close_menu

case="Alt+Backspace takes back the learned line"
keys M-BSpace
sleep 0.3
keys M-d b
wait_for "There are no words in QWELL's vocabulary."
keys Enter

case="Ctrl+Y makes the undone line again, and the Redo item names it"
keys M-d
wait_for "Redo Learning"
close_menu
keys C-y
sleep 0.3
keys M-d b
wait_for "QWELL's Vocabulary List"
keys Enter
keys C-z
sleep 0.3

case="F1 opens the help index"
keys F1
wait_for "QWELL Help Contents"
keys F6

case="nothing to explain after a change"
keys M-d e
wait_for "Nothing to Explain"
keys Enter

keys M-f x
wait_for "exit status 0"
echo "PASS"
