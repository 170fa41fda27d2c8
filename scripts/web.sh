#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds QWELL's web page with Debian's emscripten and serves it on this
# machine: a folder of static files (index.html, qwell_page.js, qwell.js,
# qwell.wasm, favicon.ico) that any static host can serve as well.
#   scripts/web.sh                  builds, then serves on 127.0.0.1 (PORT, else 8000)
#   scripts/web.sh --out DIR        only builds the folder into DIR
# Installs what it needs with apt-get (through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

out=""
case "${1:-}" in
  --out)
    [ -n "${2:-}" ] || { echo "usage: scripts/web.sh [--out DIR]" >&2; exit 2; }
    out=$2 ;;
  "") ;;
  *) echo "usage: scripts/web.sh [--out DIR]" >&2; exit 2 ;;
esac

scripts/install-deps.sh emscripten
# Debian's emscripten finds its JavaScript optimiser's modules only so.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}"

page=build/web/page
if [ -n "$out" ]; then
  mkdir -p "$out"
  for file in index.html qwell_page.js qwell.js qwell.wasm favicon.ico; do
    cp "$page/$file" "$out/$file"
  done
  echo "QWELL's web page is in $out"
  exit 0
fi

port=${PORT:-8000}
echo "QWELL is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 "$port" -d "$page"
