#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds QWELL and runs every test: the optimised build with warnings as
# errors, the same tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then each fuzz target for a bounded time on its seed corpus: FUZZ_SECONDS
# a target (10 unless set). JOBS sets the build's and the tests' parallel
# jobs (the machine's cores unless set).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${JOBS:-$(nproc)}

cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

cmake --preset ci-debug
cmake --build --preset ci-debug -j "$jobs"
ctest --preset ci-debug -j "$jobs"

scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
