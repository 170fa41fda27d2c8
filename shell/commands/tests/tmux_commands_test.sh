#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every menu command on the real program in a detached tmux terminal (80 by
# 24 unless a width and a height are given), with real files in a temporary folder: save, open (a dictionary and
# a file that is none), import, both lists, a deletion, a correction, help,
# About and Exit. Exits 77 (skipped) when tmux is not installed.
set -euo pipefail

program=$1
width=${2:-80}
height=${3:-24}
session=e2e
source "$(dirname "$0")/../../../tests/tmux_session.sh"

printf 'not a dictionary\n' >"$work/notes.dic"
printf 'The cat sat. The dog ran\r\n' >"$work/story.txt"

tmux_ new-session -d -s e2e -x "$width" -y "$height" \
  "cd '$work' && TERM=xterm-256color '$program'; echo \"exit status \$?\"; sleep 60"
wait_for "YOU  : "
text "hello world"
keys Enter
wait_for "QWELL: Hello world."

# Save: the file dialog, the name typed over the mask, the notice.
keys M-f s
wait_for "File Save As"
text "talk"
keys Enter
wait_for "Dictionary saved successfully."
keys Enter
[ "$(wc -c <"$work/talk.dic")" -eq 42 ] || fail "talk.dic is not 42 bytes"

# Open a file that is no dictionary: the question first, then the refusal.
keys M-f o
wait_for "File Open"
text "notes.dic"
keys Enter
wait_for "REPLACE CURRENT DICTIONARY?"
keys y
wait_for "This is not a QWELL v1.0 dictionary file."
keys Enter

# A dictionary cut short is refused too.
head -c 30 "$work/talk.dic" >"$work/cut.dic"
keys M-f o
wait_for "cut.dic"
text "cut.dic"
keys Enter
wait_for "REPLACE CURRENT DICTIONARY?"
keys y
wait_for "This is not a QWELL v1.0 dictionary file."
keys Enter

# A save into a folder that is not there says so and makes nothing.
keys M-f s
wait_for "File Save As"
text "$work/none/talk"
keys Enter
wait_for "Cannot Save File!"
keys Enter
[ -e "$work/none" ] && fail "a folder was made"

# Open the saved file.
keys M-f o
wait_for "talk.dic"
text "talk.dic"
keys Enter
wait_for "REPLACE CURRENT DICTIONARY?"
keys y
wait_for "Dictionary loaded successfully."
keys Enter

# Import: the mask's extension is added to the name typed.
keys M-i i
wait_for "story.txt"
text "story"
keys Enter
wait_for "Imported text from the file successfully."
keys Enter

keys M-d b
wait_for "QWELL's Vocabulary List"
screen | grep -qF "dog" || fail "the brief list has no dog"
keys Enter

keys M-d f
wait_for "QWELL's Full Dictionary"
wait_for "(100%)"
keys Escape

keys M-d d
wait_for "DELETE WORD"
text "Dog"
keys Enter
wait_for "Are you sure you wish to delete the word \"dog\""
keys y
wait_for "Word deleted and links updated successfully."
keys Enter

keys M-d c
wait_for "Correct Spelling"
text "cat"
keys Tab
text "Kat"
keys Enter
wait_for "Are you sure you wish to change the word \"cat\" to \"kat\""
keys y
wait_for "Word corrected and links updated successfully."
keys Enter

keys M-d b
wait_for "kat"
screen | grep -qF "dog" && fail "dog is still listed"
keys Enter

# Help: a topic from the menu, then back with F6.
keys M-h h
wait_for "Help - How QWELL Works"
keys F6
keys M-h a
wait_for "About QWELL"
keys Enter

# Exit with unsaved changes asks first: Cancel goes back, Yes saves and ends.
case="exit asks to save"
keys M-f x
wait_for "Save the changes to the Dictionary?"
keys c
wait_for "YOU  : "
screen | grep -qF "Save the changes" && fail "the question stayed after Cancel"
keys M-f x
wait_for "Save the changes to the Dictionary?"
keys y
wait_for "File Save As"
text "kept"
keys Enter
wait_for "Dictionary saved successfully."
keys Enter
wait_for "exit status 0"
[ -s "$work/kept.dic" ] || fail "kept.dic was not saved"
echo "ok"
