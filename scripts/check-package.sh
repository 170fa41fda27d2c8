#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package of a build and checks it as a Debian maintainer
# would: lintian must report no error and no warning (informational tags are
# shown), and the desktop entries must pass desktop-file-validate. Prints the
# package's file list. Usage: scripts/check-package.sh BUILD-FOLDER
# Needs lintian and desktop-file-utils (.ci/run installs them).
set -euo pipefail
build=$1
source_root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$build" >/dev/null
rm -f "$build"/qwell_*.deb
log=$(cd "$build" && cpack -G DEB 2>&1) || { echo "$log"; exit 1; }
package=$(find "$build" -maxdepth 1 -name 'qwell_*.deb' | head -n 1)
[ -n "$package" ] || { echo "cpack made no package: $log"; exit 1; }
echo "== ${package##*/}"
dpkg -c "$package"
echo "== lintian"
status=0
report=$(lintian --fail-on error,warning --display-info --pedantic "$package" 2>&1) || status=1
grep -v 'running with root privileges' <<<"$report" || true
[ $status -eq 0 ] || { echo "lintian reported errors or warnings"; exit 1; }
echo "== desktop-file-validate"
desktop-file-validate "$source_root/packaging/qwell.desktop" "$source_root/packaging/qwell-window.desktop"
echo "package and desktop entry pass"
