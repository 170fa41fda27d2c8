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
flags_are() { [ "$(flags)" = "$1" ]; }
# The modes become `$1`, or the test fails with `$2` and the modes seen.
wait_flags() { poll flags_are "$1" || fail "$2: $(flags)"; }
# Whether the terminal turns a paste into bracketed paste: `cat -v >typed`,
# reading the terminal, writes the markers as text when it does.
pastes_bracketed() {
  tmux_ set-buffer -b probe "probe"
  tmux_ paste-buffer -p -b probe -t "$session"
  keys Enter
  poll grep -q probe "$work/typed" || fail "the paste did not reach cat"
  grep -qF "200~" "$work/typed"
}
ended() { ! kill -0 "$1" 2>/dev/null; }
session_ended() { ! tmux_ has-session -t "$session" 2>/dev/null; }
# A fresh session that holds the program alone, at its prompt.
start_program_alone() {
  tmux_ kill-session -t "$session" 2>/dev/null || true
  tmux_ new-session -d -s "$session" -x 80 -y 24 "cd '$work' && TERM=xterm-256color exec '$program'"
  wait_for "YOU  : "
}

for signal in USR1 USR2 ALRM VTALRM PROF XCPU PIPE SYS TRAP IO PWR INT QUIT TERM HUP RTMIN RTMAX; do
  case="SIG$signal"
  tmux_ kill-session -t "$session" 2>/dev/null || true
  rm -f "$work/pid" "$work/typed"
  tmux_ new-session -d -s "$session" -x 80 -y 24 \
    "cd '$work' && sh -c 'echo \$\$ >pid; TERM=xterm-256color exec \"$program\"'; echo \"exit status \$?\"; exec cat -v >typed"
  wait_for "YOU  : "
  wait_flags 11101 "the window's modes are not on"
  kill -s "$signal" "$(cat "$work/pid")"
  wait_for "exit status"
  wait_flags 00000 "modes left on"
  pastes_bracketed && fail "bracketed paste left on"
  tmux_ display -p -t "$session" '#{cursor_flag}' | grep -qx 1 || fail "the cursor is hidden"
done

# SIGXFSZ is ignored, so that a save past the file-size limit fails as a
# full disk does: from kill too, the window goes on.
case="SIGXFSZ"
start_program_alone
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
poll session_ended || fail "Exit did not end the program"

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
# Taken by the window before the stop, not left for the shell.
wait_for "YOU  : hello there"
kill -s TSTP "$(cat "$work/pid")"
wait_for "Stopped"
wait_flags 00000 "modes left on in the shell"
rm -f "$work/typed"
text "cat -v >typed"
keys Enter
# The paste goes to cat, not to the shell.
poll pgrep -x cat -P "$(tmux_ display -p -t "$session" '#{pane_pid}')" >/dev/null ||
  fail "cat did not start"
pastes_bracketed && fail "bracketed paste left on in the shell"
keys C-c
text "fg"
keys Enter
wait_for "YOU  : hello there"
wait_flags 11101 "the window's modes are not back"
screen | grep -qF "QWELL PC" || fail "the window is not whole"
screen | grep -qF "Allocating Dictionary" || fail "the window is not whole"
screen | grep -qF "Stopped" && fail "the shell's lines show through"
keys M-f
wait_for "Exit"
keys x
# The typed line was never entered: nothing was learned, nothing is asked.
poll ended "$(cat "$work/pid")" || fail "Exit asked something or did not end"
text 'echo "fg status $?"'
keys Enter
wait_for "fg status 0"
wait_flags 00000 "modes left on after Exit"

# With no shell to go back to, the stop is discarded: the window stays
# whole and goes on.
case="SIGTSTP without job control"
start_program_alone
kill -s TSTP "$(tmux_ display -p -t "$session" '#{pane_pid}')"
# A reply to a line typed after the stop: the stop has been dealt with.
text "still here"
keys Enter
wait_for "QWELL: Still here."
wait_flags 11101 "the window's modes are gone"
screen | grep -qF "QWELL PC" || fail "the window is not whole"
echo "ok"
