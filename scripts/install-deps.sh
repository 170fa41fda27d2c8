#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what building and testing QWELL needs, from Debian's packages,
# and the packages named as arguments (CI's checking tools).
set -euo pipefail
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
  $sudo localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1 || true
}
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && { make_latin1_locale; exit 0; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
make_latin1_locale
