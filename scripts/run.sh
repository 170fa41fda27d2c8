#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds QWELL and starts it in this terminal. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target qwell
exec build/default/shell/qwell "$@"
