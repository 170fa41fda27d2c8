#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets and runs each for a bounded time on a copy of
# its seed corpus, as many at once as there are jobs (JOBS, the machine's
# cores unless set): each target is one process on one core, so the time is
# the targets' seconds divided by the jobs. Usage: scripts/fuzz.sh [seconds-per-target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
jobs=${JOBS:-$(nproc)}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one target; its log and its verdict go to files named after it.
fuzz_one() {
  local target=$1 name=${1##*/fuzz_} seeds
  seeds=$(find . -path ./build -prune -o -type d -path "*/fuzz/corpus/$name" -print | head -n 1)
  mkdir -p "$work/$name"
  [ -n "$seeds" ] && cp -r "$seeds"/. "$work/$name"/
  if "$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$work/$name-" "$work/$name" 2>"$work/$name.log"; then
    echo passed >"$work/$name.verdict"
  else
    echo failed >"$work/$name.verdict"
  fi
}

mapfile -t targets < <(find build/fuzz -type f -name 'fuzz_*' -perm -u+x | sort)
echo "== ${#targets[@]} fuzz targets for ${seconds}s each, $jobs at a time"
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
wait || true

status=0
for target in "${targets[@]}"; do
  name=${target##*/fuzz_}
  echo "== fuzz_$name"
  if [ "$(cat "$work/$name.verdict" 2>/dev/null)" = passed ]; then
    grep -E '^stat::number_of_executed_units|^Done' "$work/$name.log" || true
  else
    tail -n 60 "$work/$name.log"
    echo "!! fuzz_$name failed"
    status=1
  fi
done
exit $status
