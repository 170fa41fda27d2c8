#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks every tracked C++ source and header against the root .clang-format
# and names each file that clang-format would change.
# Usage: scripts/check-format.sh [fail|warn]
#   fail (the default): exits with 1 when a file is not formatted;
#   warn: names the files but exits with 0.
# `clang-format -i FILE` formats a file. clang-format 14 is used where it is
# installed, as other versions lay some constructs out differently.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-fail}
case $mode in
  fail | warn) ;;
  *) echo "usage: scripts/check-format.sh [fail|warn]" >&2; exit 2 ;;
esac
formatter=clang-format-14
command -v "$formatter" >/dev/null || formatter=clang-format
command -v "$formatter" >/dev/null || { echo "clang-format is not installed" >&2; exit 2; }
# One run over all files; each place it would change is reported as
# "FILE:LINE:COLUMN: error: code should be clang-formatted". Any other
# failure of the formatter (a bad .clang-format, a crash) is no pass.
report=$(mktemp)
trap 'rm -f "$report"' EXIT
formatted=true
git ls-files -z '*.cpp' '*.h' | xargs -0 "$formatter" --dry-run --Werror >"$report" 2>&1 ||
  formatted=false
mapfile -t unformatted < <(
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$report" |
    sort -u)
if [ ${#unformatted[@]} -eq 0 ]; then
  if [ "$formatted" = false ]; then
    cat "$report" >&2
    echo "$formatter failed" >&2
    exit 2
  fi
  echo "every C++ file is formatted"
  exit 0
fi
printf 'not formatted: %s\n' "${unformatted[@]}"
echo "${#unformatted[@]} files differ from .clang-format (clang-format -i FILE formats one)"
[ "$mode" = warn ] && { echo "(warning only)"; exit 0; }
exit 1
