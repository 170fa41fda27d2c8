#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Long use: LINES typed lines through plain mode in RUNS runs; each run opens
# the dictionary the run before saved and saves it again, and each saved
# file is loaded and checked against the word store's invariants. Prints
# the peak resident memory of every run.
# Usage: scripts/soak.sh [BUILD-FOLDER] [LINES] [RUNS]
set -euo pipefail
build=${1:-build/default}
lines=${2:-1000000}
runs=${3:-10}
program=$build/shell/qwell
[ -x "$program" ] || program=$build/shell/cli/tests/qwell_plain_driver
checker=$build/shell/cli/qwell_check_dictionary
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

per_run=$(( lines / runs ))
# Lines from a vocabulary of 3000 words (more than the Dictionary holds),
# with sentences cut by full stops, odd bytes, and now and then an overlong
# line; the same lines every time.
awk -v n="$per_run" 'BEGIN {
  srand(1992);
  for (w = 0; w < 3000; ++w) {
    word = ""; len = 2 + int(rand() * 9);
    for (c = 0; c < len; ++c) word = word sprintf("%c", 97 + int(rand() * 26));
    vocab[w] = word;
  }
  for (i = 0; i < n; ++i) {
    line = ""; words = 1 + int(rand() * 14);
    if (rand() < 0.01) words = 80;
    for (k = 0; k < words; ++k) {
      # Zipf-like: common words come up far more often.
      line = line (k ? " " : "") vocab[int(3000 * rand() ^ 3)];
      if (rand() < 0.1) line = line ".";
    }
    if (rand() < 0.02) line = line " 42 \001\377!?";
    print (rand() < 0.3 ? toupper(substr(line, 1, 1)) substr(line, 2) : line);
  }
}' > "$work/lines.txt"

status=0
total=0
for run in $(seq 1 "$runs"); do
  open=()
  [ -f "$work/brain.dic" ] && open=("$work/brain.dic")
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/rss" \
    "$program" --seed "$run" --save "$work/brain.dic" "${open[@]}" < "$work/lines.txt" > "$work/out.txt"
  end=$(date +%s.%N)
  total=$(( total + per_run ))
  replies=$(grep -c '^QWELL: ' "$work/out.txt")
  tail -n 1 "$work/out.txt" | grep -qx 'Deallocating dictionary memory.' || { echo "run $run: no release"; status=1; }
  [ "$replies" -eq "$per_run" ] || { echo "run $run: $replies replies to $per_run lines"; status=1; }
  check=$("$checker" "$work/brain.dic") || { echo "run $run: $check"; status=1; }
  printf 'run %2d: %7d lines (%8d in all), %5.2f s, peak RSS %6d KiB; %s\n' \
    "$run" "$per_run" "$total" "$(echo "$end - $start" | bc)" "$(cat "$work/rss")" "${check#*: }"
done
exit $status
