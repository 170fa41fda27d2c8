#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Plain mode's speed, each figure as a ratio to its floor measured in the
# same run: start-up against /usr/bin/true, importing against
# `LC_ALL=C.UTF-8 wc -w` on the same file, 1000 replies against the walk
# alone. Medians of paired rounds; a minute or two at the default 20.
# Usage: scripts/speed.sh [BUILD-FOLDER] [ROUNDS] [VERSE-FILE]
#   BUILD-FOLDER  an optimised build (build/default unless given)
#   VERSE-FILE    a text of one verse a line, imported ten times over too
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/default}
rounds=${2:-20}
verses=${3:-}
if [ "$build" = "$root/build/default" ] && [ ! -d "$build" ]; then
  cmake --preset default -S "$root" >/dev/null
fi
cmake --build "$build" --target qwell qwell_make_text qwell_reply_walks >/dev/null
exec python3 "$root/scripts/speed_figures.py" "$build/shell/qwell" \
  "$build/files/bench/qwell_make_text" "$build/files/bench/qwell_reply_walks" "$rounds" $verses
