#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds QWELL and runs every test: the optimised build with warnings as
# errors, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# the web page in a headless browser (scripts/test-web.sh: it skips where
# the browser or emscripten cannot be had, unless QWELL_REQUIRE_WEB=1), then
# each fuzz target for a bounded time on its seed corpus: FUZZ_SECONDS a
# target (10 unless set). JOBS sets the build's and the tests' parallel
# jobs (the machine's cores unless set). Every stage runs even when one
# before it failed; the last line says what passed or what failed.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || { echo "FAIL: the packages for the build could not be installed"; exit 1; }
jobs=${JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

failures=()
counts=()

# Builds a preset and runs its tests; notes how many ran and what failed.
build_and_test() {
  local preset=$1
  if ! cmake --preset "$preset" || ! cmake --build --preset "$preset" -j "$jobs"; then
    failures+=("the $preset build")
    return
  fi
  ctest --preset "$preset" -j "$jobs" --output-on-failure 2>&1 | tee "$logs/$preset"
  local status=${PIPESTATUS[0]}
  # "100% tests passed, 0 tests failed out of 662"
  local summary failed total
  summary=$(grep -E 'tests failed out of [0-9]+' "$logs/$preset" | tail -n 1)
  failed=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$summary")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$summary")
  if [ -z "$summary" ]; then
    failures+=("the $preset tests (no summary from ctest)")
  elif [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
    failures+=("$failed of $total tests in $preset")
  else
    counts+=("$total")
  fi
}

build_and_test ci
build_and_test ci-debug

web="the web page"
scripts/test-web.sh build/ci/shell/qwell
case $? in
  0) ;;
  77) web="the web page skipped" ;;
  *) failures+=("the web page's test") ;;
esac

scripts/fuzz.sh "${FUZZ_SECONDS:-10}" 2>&1 | tee "$logs/fuzz"
fuzz_status=${PIPESTATUS[0]}
targets=$(grep -c '^== fuzz_' "$logs/fuzz")
crashed=$(grep '^!! fuzz_' "$logs/fuzz" | sed -E 's/^!! (fuzz_[^ ]*).*/\1/' | tr '\n' ' ')
if [ -n "$crashed" ]; then
  failures+=("fuzzing found a fault in ${crashed% }")
elif [ "$fuzz_status" -ne 0 ] || [ "$targets" -eq 0 ]; then
  failures+=("the fuzz build")
fi

if [ ${#failures[@]} -gt 0 ]; then
  summary=$(printf '%s, ' "${failures[@]}")
  echo "FAIL: ${summary%, }"
  exit 1
fi
if [ "${counts[0]}" = "${counts[1]}" ]; then
  tests="${counts[0]} tests in 2 builds"
else
  tests="${counts[0]} and ${counts[1]} tests in the 2 builds"
fi
echo "PASS: $tests, $web, $targets fuzz targets"
