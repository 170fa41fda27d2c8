#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Imports FILE with qwell_import_file and counts its words with wc -w, in the
# same run, and prints the speed of each in MB/s.
# Usage: files/bench/import_vs_wc.sh FILE [path/to/qwell_import_file]
set -euo pipefail
file=${1:?usage: $0 FILE [qwell_import_file]}
root=$(cd "$(dirname "$0")/../.." && pwd)
importer=${2:-$root/build/default/files/bench/qwell_import_file}
if [ ! -x "$importer" ]; then
  cmake --preset default -S "$root" >/dev/null
  cmake --build "$root/build/default" --target qwell_import_file >/dev/null
fi
bytes=$(stat -c %s "$file")
cat "$file" >/dev/null  # both start from the page cache

"$importer" "$file"

start=$(date +%s.%N)
words=$(LC_ALL=C.UTF-8 wc -w <"$file")
end=$(date +%s.%N)
awk -v b="$bytes" -v s="$start" -v e="$end" -v w="$words" 'BEGIN {
  t = e - s; printf "wc -w:        %.1f MB in %.3f s = %.1f MB/s, %d words\n", b / 1e6, t, b / 1e6 / t, w }'
