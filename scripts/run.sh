#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds QWELL and starts it in this terminal. Arguments go to the program;
# --help alone shows the manual page instead, with or without man.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$#" -eq 1 ] && [ "$1" = --help ]; then
  exec scripts/manual.sh
fi
mkdir -p build
# The package manager and the compiler say a lot; their words are kept in
# logs and shown only when something fails.
INSTALL_LOG=build/install-deps.log scripts/install-deps.sh
dots="..."
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] && dots="…"
echo "Building QWELL (first run: a minute)$dots"
if ! { cmake --preset default && cmake --build --preset default --target qwell; } \
    >build/run-build.log 2>&1; then
  tail -n 40 build/run-build.log >&2
  echo "run.sh: the build failed; the whole output is in build/run-build.log" >&2
  exit 1
fi
exec build/default/shell/qwell "$@"
