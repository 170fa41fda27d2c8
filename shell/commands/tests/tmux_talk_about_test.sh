#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Talk About a Word and Replies About What You Say on the real program in a
# detached tmux terminal of 80 by 24: a reply about a word in the dialog and
# its walk, then the checked item making the conversation's replies about
# what is typed. Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
session=talkabout
source "$(dirname "$0")/../../../tests/tmux_session.sh"

tmux_ new-session -d -s talkabout -x 80 -y 24 \
  "cd '$work' && TERM=xterm-256color '$program' --seed 5; echo \"exit status \$?\"; sleep 60"
wait_for "YOU  : "

case="a line learned"
text "the cat sat"
keys Enter
wait_for "QWELL: The cat sat."

case="the item is off at start-up"
keys M-d
wait_for "Replies About What You Say"
screen | grep -q "[√*]Replies About" && fail "checked at start-up"
close_menu

case="a reply about a word in the dialog, and its walk"
keys M-d t
wait_for "Talk About a Word"
wait_for "Choose a word, or type one"
text "sat"
keys Enter
wait_for "│ The cat sat."  # in the dialog, over the conversation
keys Tab Tab Enter
wait_for "Why QWELL Said That"
wait_for "sat <- cat  1/1  100%"
wait_for "cat <- the  1/1  100%"
wait_for "<- cat    (100%)"
keys Escape
sleep 0.3
keys Escape
sleep 0.3
screen | grep -qF "Talk About a Word" && fail "the dialog is still open"

case="replies about what is said"
keys M-d a
keys M-d
wait_for "Replies About What You Say"
screen | grep -q "[√*]Replies About" || fail "not checked"
close_menu
text "my cat"
keys Enter
wait_for "QWELL: My cat"

keys M-f x
wait_for "Save the changes to the Dictionary?"
keys n
wait_for "exit status 0"
echo "PASS"
