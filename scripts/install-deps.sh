#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing QWELL needs, from Debian's packages,
# and the packages named as arguments (CI's checking tools). With
# INSTALL_LOG set to a file, the package manager's output goes there and
# is shown only when it fails.
set -euo pipefail
log=${INSTALL_LOG:-}
# Runs a command, its output kept in the log when there is one.
quietly() {
  [ -z "$log" ] && { "$@"; return; }
  if ! "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "install-deps: failed; the whole output is in $log" >&2
    return 1
  fi
}
packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libchafa-dev libglib2.0-dev
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  tmux strace
  xvfb xdotool x11-utils xterm rxvt-unicode screen locales python3
  libsdl2-dev zlib1g-dev console-setup-linux imagemagick
)
packages+=("$@")
# The 8-bit locale the terminal tests also run in, made when it is missing.
make_latin1_locale() {
  [ "$(LC_ALL=en_US.ISO-8859-1 locale charmap 2>/dev/null)" = ISO-8859-1 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  quietly $sudo localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1 || true
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { make_latin1_locale; exit 0; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if [ -n "$log" ]; then
  count="${#missing[@]} packages"
  [ ${#missing[@]} -eq 1 ] && count="1 package"
  echo "Installing $count for the build${sudo:+ (sudo may ask for your password)}..."
fi
quietly $sudo apt-get update -qq
quietly $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_latin1_locale
