#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a temporary folder and checks that every file is in
# its place. Usage: scripts/check-install.sh BUILD-FOLDER [with-program|without-program]
set -euo pipefail
build=$1
expect=${2:-with-program}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for file in share/qwell/qwell.hlp share/man/man1/qwell.1 share/icons/qwell.ico; do
  [ -s "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
if [ "$expect" = with-program ]; then
  if [ -x "$prefix/bin/qwell" ]; then
    version=$("$prefix/bin/qwell" --version)
    [ "$version" = "qwell 1.0" ] || { echo "--version said: $version"; status=1; }
    reply=$(printf 'hello world\n' | "$prefix/bin/qwell" --seed 1 | grep '^QWELL: ' || true)
    [ "$reply" = "QWELL: Hello world." ] || { echo "piped reply: $reply"; status=1; }
  else
    echo "missing: bin/qwell"
    status=1
  fi
fi
# Nothing else: no tests, benchmarks or libraries.
unexpected=$(cd "$prefix" && find . -type f ! -path ./bin/qwell ! -path ./share/qwell/qwell.hlp \
  ! -path ./share/man/man1/qwell.1 ! -path ./share/icons/qwell.ico)
[ -z "$unexpected" ] || { echo "unexpected: $unexpected"; status=1; }
exit $status
