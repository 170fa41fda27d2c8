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
  tmux
  libsdl2-dev zlib1g-dev console-setup-linux xvfb xdotool x11-utils imagemagick python3
)
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
