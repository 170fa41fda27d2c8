#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets and runs each for a bounded time on a copy of
# its seed corpus. Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
while IFS= read -r target; do
  name=${target##*/fuzz_}
  seeds=$(find . -path ./build -prune -o -type d -path "*/fuzz/corpus/$name" -print | head -n 1)
  mkdir -p "$work/$name"
  [ -n "$seeds" ] && cp -r "$seeds"/. "$work/$name"/
  echo "== fuzz_$name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$work/" "$work/$name" 2>"$work/$name.log"; then
    tail -n 60 "$work/$name.log"
    echo "!! fuzz_$name failed"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$work/$name.log" || true
  fi
done < <(find build/fuzz -type f -name 'fuzz_*' -perm -u+x | sort)
exit $status
