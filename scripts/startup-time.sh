#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up to the first prompt, whole process, in plain mode: the banner,
# the allocation and the first prompt, then the end of the input and the
# release. Uses hyperfine when it is installed, else a timed loop; then the
# peak resident memory of such a run.
# Usage: scripts/startup-time.sh [BUILD-FOLDER] [RUNS]
set -euo pipefail
build=${1:-build/default}
runs=${2:-500}
program=$build/shell/qwell
[ -x "$program" ] || program=$build/shell/cli/tests/qwell_plain_driver
# hyperfine gives the command an empty standard input and no terminal.
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 20 --runs "$runs" "$program --seed 1"
else
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$program" --seed 1 </dev/null >/dev/null; done
  end=$(date +%s%N)
  echo "mean start-up: $(( (end - start) / runs / 1000 )) us over $runs runs"
fi
/usr/bin/time -f 'peak RSS at start-up: %M KiB' "$program" --seed 1 </dev/null >/dev/null
