#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program in tmux, ended by every signal that ends it: each time
# the terminal is left as it was found (main screen, no mouse reports, no
# bracketed paste). Then Ctrl+Z's signal from a shell with job control: the
# shell gets a clean terminal, and fg brings the window back whole; without
# a shell to go back to, the window stays.
# Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
session=signals
source "$(dirname "$0")/../../tests/tmux_session.sh"

flags() {
  tmux_ display -p -t "$session" \
    '#{alternate_on}#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_sgr_flag}'
}
# Whether the terminal turns a paste into bracketed paste: cat -v shows the
# markers as text when it does.
pastes_bracketed() {
  tmux_ set-buffer -b probe "probe"
  tmux_ paste-buffer -p -b probe -t "$session"
  keys Enter
  sleep 0.3
  screen | grep -qF "200~"
}

for signal in USR1 USR2 ALRM VTALRM PROF XCPU PIPE SYS TRAP IO PWR INT QUIT TERM HUP RTMIN RTMAX; do
  case="SIG$signal"
  tmux_ kill-session -t "$session" 2>/dev/null || true
  rm -f "$work/pid"
  tmux_ new-session -d -s "$session" -x 80 -y 24 \
    "cd '$work' && sh -c 'echo \$\$ >pid; TERM=xterm-256color exec \"$program\"'; echo \"exit status \$?\"; exec cat -v"
  wait_for "YOU  : "
  [ "$(flags)" = 11101 ] || fail "the window's modes are not on: $(flags)"
  kill -s "$signal" "$(cat "$work/pid")"
  wait_for "exit status"
  [ "$(flags)" = 00000 ] || fail "modes left on: $(flags)"
  pastes_bracketed && fail "bracketed paste left on"
  tmux_ display -p -t "$session" '#{cursor_flag}' | grep -qx 1 || fail "the cursor is hidden"
done

# SIGXFSZ is ignored, so that a save past the file-size limit fails as a
# full disk does: from kill too, the window goes on.
case="SIGXFSZ"
tmux_ kill-session -t "$session" 2>/dev/null || true
tmux_ new-session -d -s "$session" -x 80 -y 24 "cd '$work' && TERM=xterm-256color exec '$program'"
wait_for "YOU  : "
kill -s XFSZ "$(tmux_ display -p -t "$session" '#{pane_pid}')"
text "still here"
keys Enter
wait_for "QWELL: Still here."
# Ended by Exit and No, so that no recovery file is offered to the next case.
keys M-f
wait_for "Exit"
keys x
wait_for "Save the changes"
keys n
sleep 0.5

case="SIGTSTP"
tmux_ kill-session -t "$session" 2>/dev/null || true
rm -f "$work/pid"
tmux_ new-session -d -s "$session" -x 80 -y 24 "cd '$work' && INPUTRC=/dev/null PS1='ready\$ ' bash --norc --noprofile -i"
wait_for "ready\$"
text "bind 'set enable-bracketed-paste off'; clear"
keys Enter
text "sh -c 'echo \$\$ >pid; TERM=xterm-256color exec \"$program\"'; echo \"exit status \$?\""
keys Enter
wait_for "YOU  : "
text "hello there"
kill -s TSTP "$(cat "$work/pid")"
wait_for "Stopped"
[ "$(flags)" = 00000 ] || fail "modes left on in the shell: $(flags)"
text "cat -v"
keys Enter
sleep 0.3
pastes_bracketed && fail "bracketed paste left on in the shell"
keys C-c
text "fg"
keys Enter
wait_for "YOU  : hello there"
[ "$(flags)" = 11101 ] || fail "the window's modes are not back: $(flags)"
screen | grep -qF "QWELL PC" || fail "the window is not whole"
screen | grep -qF "Allocating Dictionary" || fail "the window is not whole"
screen | grep -qF "Stopped" && fail "the shell's lines show through"
keys M-f
wait_for "Exit"
keys x
# The typed line was never entered: nothing was learned, nothing is asked.
sleep 0.5
text 'echo "fg status $?"'
keys Enter
wait_for "fg status 0"
[ "$(flags)" = 00000 ] || fail "modes left on after Exit: $(flags)"

# With no shell to go back to, the stop is discarded: the window stays
# whole and goes on.
case="SIGTSTP without job control"
tmux_ kill-session -t "$session" 2>/dev/null || true
tmux_ new-session -d -s "$session" -x 80 -y 24 "cd '$work' && TERM=xterm-256color exec '$program'"
wait_for "YOU  : "
kill -s TSTP "$(tmux_ display -p -t "$session" '#{pane_pid}')"
sleep 0.5
[ "$(flags)" = 11101 ] || fail "the window's modes are gone: $(flags)"
screen | grep -qF "QWELL PC" || fail "the window is not whole"
text "still here"
keys Enter
wait_for "QWELL: Still here."
echo "ok"
