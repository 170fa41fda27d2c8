#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Puts the licence line at the top of every source file of a tree that lacks
# it, in the comment style of the file's own header comment. With --check it
# changes nothing, names each file that lacks the line and fails.
# Usage: scripts/spdx.sh [--check] [tree]   (the tree defaults to this checkout)
#
# Source files are the C++ sources and headers, shell and Python scripts,
# CMake files, CI scripts and resource scripts; fuzz seeds and the resource
# compiler's test scripts are data and are left as they are. In a git
# checkout the tracked files count; elsewhere every file outside build folders.
set -euo pipefail
mode=add
if [ "${1:-}" = --check ]; then
  mode=check
  shift
fi
tree=${1:-"$(dirname "$0")/.."}
cd "$tree"
line='SPDX-License-Identifier: MIT'

# The comment that opens a line of this file, or nothing when it is no source file.
comment_of() {
  case $1 in
    */fuzz/corpus/* | fuzz/corpus/* | */tests/*.rc) ;;
    *.cpp | *.h | *.rc) echo '//' ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | .ci/*) echo '#' ;;
  esac
}

list_files() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z
  else
    find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
      -type f -printf '%P\0'
  fi
}

# Inserts "$2 SPDX..." after a first line that must stay first (#! or
# #pragma once), else at the top; a blank line follows unless a comment does.
add_line() {
  local file=$1 comment=$2 keep=0 next
  case $(head -n 1 "$file") in
    '#!'* | '#pragma once'*) keep=1 ;;
  esac
  next=$(sed -n "$((keep + 1))p" "$file")
  local spacer=$'\n'
  case $next in
    "$comment"* | '') spacer='' ;;
  esac
  local tmp
  tmp=$(mktemp "$file.XXXXXX")
  {
    head -n "$keep" "$file"
    printf '%s %s\n%s' "$comment" "$line" "$spacer"
    tail -n "+$((keep + 1))" "$file"
  } >"$tmp"
  chmod --reference="$file" "$tmp"
  mv "$tmp" "$file"
}

missing=0
# Links are left alone: their targets are checked where they are tracked.
while IFS= read -r -d '' file; do
  [ -f "$file" ] && [ ! -L "$file" ] || continue
  comment=$(comment_of "$file")
  [ -n "$comment" ] || continue
  head -n 3 "$file" | grep -qF "$line" && continue
  if [ $mode = check ]; then
    echo "no licence line: $file"
    missing=1
  else
    add_line "$file" "$comment"
  fi
done < <(list_files)
if [ $missing -ne 0 ]; then
  echo "scripts/spdx.sh adds the line to each of them." >&2
  exit 1
fi
exit 0
