#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a temporary folder and checks that every file is in
# its place. Usage: scripts/check-install.sh BUILD-FOLDER [with-program|without-program]
#   [with-window|without-window] [MODULE-FOLDER]
set -euo pipefail
build=$1
expect=${2:-with-program}
window=${3:-without-window}
modules=${4:-lib/$(gcc -print-multiarch)/qwell}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
files=(share/qwell/qwell.hlp share/man/man1/qwell.1.gz share/doc/qwell/copyright
  share/doc/qwell/changelog.gz share/applications/qwell.desktop)
for size in 16 32 48; do files+=("share/icons/hicolor/${size}x${size}/apps/qwell.png"); done
[ "$window" = with-window ] && files+=(share/applications/qwell-window.desktop)
# The windows' modules: the terminal's wherever the program is, the
# desktop's where the build has it. Read, not run, as libraries are.
module_files=()
[ "$expect" = with-program ] && module_files+=("$modules/terminal-window.so")
[ "$expect" = with-program ] && [ "$window" = with-window ] &&
  module_files+=("$modules/desktop-window.so")
files+=("${module_files[@]}")
for file in "${module_files[@]}"; do
  mode=$(stat -c %a "$prefix/$file" 2>/dev/null || true)
  [ -z "$mode" ] || [ "$mode" = 644 ] || { echo "mode $mode, not 644: $file"; status=1; }
done
for file in "${files[@]}"; do
  [ -s "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
for file in share/man/man1/qwell.1.gz share/doc/qwell/changelog.gz; do
  gzip -t "$prefix/$file" 2>/dev/null || { echo "not compressed whole: $file"; status=1; }
done
# Each icon a PNG of its folder's size: the signature, then the header's width and height.
for size in 16 32 48; do
  file=share/icons/hicolor/${size}x${size}/apps/qwell.png
  header=$(od -An -tu1 -N24 "$prefix/$file" 2>/dev/null | tr -s ' \n' ' ' || true)
  expected=" 137 80 78 71 13 10 26 10 0 0 0 13 73 72 68 82 0 0 0 $size 0 0 0 $size "
  [ "$header" = "$expected" ] || { echo "not a ${size}x${size} PNG: $file"; status=1; }
done
grep -q '^Exec=qwell$' "$prefix/share/applications/qwell.desktop" 2>/dev/null ||
  { echo "the desktop entry does not start qwell"; status=1; }
if [ "$window" = with-window ]; then
  entry="$prefix/share/applications/qwell-window.desktop"
  grep -q '^Exec=qwell --window$' "$entry" 2>/dev/null && grep -q '^Terminal=false$' "$entry" &&
    grep -q '^Name=QWELL (window)$' "$entry" ||
    { echo "the window's desktop entry does not start qwell --window without a terminal"; status=1; }
fi
if [ "$expect" = with-program ]; then
  if [ -x "$prefix/bin/qwell" ]; then
    version=$("$prefix/bin/qwell" --version)
    [ "$version" = "qwell 1.0" ] || { echo "--version said: $version"; status=1; }
    reply=$(printf 'hello world\n' | "$prefix/bin/qwell" --seed 1 | grep '^QWELL: ' || true)
    [ "$reply" = "QWELL: Hello world." ] || { echo "piped reply: $reply"; status=1; }
    # The program finds its modules where they were installed: on a terminal
    # that cannot place the cursor the terminal window's module answers, and
    # plain mode says why; without a display the desktop window's says so.
    said=$(TERM=dumb python3 -c '
import os, pty, signal, sys
pid, fd = pty.fork()
if pid == 0:
    os.execv(sys.argv[1], sys.argv[1:])
signal.alarm(20)  # a program that never ends fails the check, it hangs nothing
os.write(fd, b"\x04")
seen = b""
while True:
    try:
        got = os.read(fd, 4096)
    except OSError:
        break
    if not got:
        break
    seen += got
os.waitpid(pid, 0)
sys.stdout.write(seen.decode("latin-1"))
' "$prefix/bin/qwell" --seed 1 2>&1 || true)
    grep -q "cannot place the cursor: the conversation goes on in plain lines" <<<"$said" ||
      { echo "the installed terminal window's module did not answer: $said"; status=1; }
    if [ "$window" = with-window ]; then
      said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$prefix/bin/qwell" --window \
        </dev/null 2>&1 || true)
      grep -q "no desktop to open a window on" <<<"$said" ||
        { echo "the installed desktop window's module did not answer: $said"; status=1; }
    fi
  else
    echo "missing: bin/qwell"
    status=1
  fi
fi
# Nothing else: no tests, benchmarks or other libraries.
unexpected=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vxF -e bin/qwell \
  "${files[@]/#/-e}" || true)
[ -z "$unexpected" ] || { echo "unexpected: $unexpected"; status=1; }
exit $status
