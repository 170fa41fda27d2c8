#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web page in headless Chromium, driven by real key and mouse events
# (shell/tests/web_page_test.py): builds the page with scripts/web.sh, and
# plain mode's program when it is not given, for the replies and the bytes
# the page must match.
#   scripts/test-web.sh [QWELL_PROGRAM]
# Installs emscripten, chromium, chromium-driver and python3-selenium. Where
# they cannot be had it skips with exit 77, unless QWELL_REQUIRE_WEB=1 (as
# in CI) makes that a failure. QWELL_SCREENSHOTS=DIR keeps the screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

skip() {
  if [ "${QWELL_REQUIRE_WEB:-0}" = 1 ]; then
    echo "FAIL: $1, and QWELL_REQUIRE_WEB=1 requires the web page's test" >&2
    exit 1
  fi
  echo "$1: the web page's test is skipped"
  exit 77
}

scripts/install-deps.sh emscripten chromium chromium-driver python3-selenium ||
  skip "emscripten, chromium, chromium-driver or python3-selenium could not be installed"

program=${1:-build/ci/shell/qwell}
if [ ! -x "$program" ]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci --target qwell
fi
scripts/web.sh --out build/web/site >/dev/null

status=0
/usr/bin/python3 shell/tests/web_page_test.py build/web/site "$program" ${QWELL_SCREENSHOTS:+"$QWELL_SCREENSHOTS"} ||
  status=$?
[ "$status" = 77 ] && skip "the browser could not be driven"
exit "$status"
