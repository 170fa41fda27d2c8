#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Peak resident memory of the real program in tmux after a large paste that
# comes without bracketed-paste markers, as typed keys would.
#   shell/bench/paste_memory.sh PROGRAM [MEGABYTES] [bracketed]
# Prints the peak (VmHWM) before and after the paste, in KiB. With
# "bracketed" the paste comes between the markers instead.
set -euo pipefail

program=$(realpath "$1")
megabytes=${2:-5}
markers=()
[ "${3:-}" = bracketed ] && markers=(-p)
session=paste
command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
work=$(mktemp -d)
socket="qwell-paste-$$"
tmux_() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# Lines of words, as a person might paste a long text.
line="the quick brown fox jumps over the lazy dog and runs far away"
awk -v line="$line" -v size=$((megabytes * 1024 * 1024)) \
  'BEGIN { for (n = 0; n < size; n += length(line) + 1) print line }' >"$work/paste.txt"

tmux_ new-session -d -s "$session" -x 80 -y 24 "cd '$work' && TERM=xterm-256color exec '$program'"
for _ in $(seq 1 200); do
  tmux_ capture-pane -p -t "$session" | grep -qF "YOU  : " && break
  sleep 0.05
done
pid=$(tmux_ display -p -t "$session" '#{pane_pid}')
peak() { awk '/VmHWM/ {print $2}' "/proc/$pid/status"; }
before=$(peak)

tmux_ load-buffer -b big "$work/paste.txt"
tmux_ paste-buffer "${markers[@]}" -b big -t "$session"
# The paste is delivered when tmux has written it all and the program has
# stopped growing for two seconds.
last=0
still=0
while [ "$still" -lt 20 ]; do
  sleep 0.1
  now=$(peak)
  if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; last=$now; fi
done
echo "peak resident memory before the paste: $before KiB"
echo "peak resident memory after a ${megabytes} MB ${3:-unbracketed} paste: $(peak) KiB"
