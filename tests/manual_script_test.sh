#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/manual.sh where neither man nor nroff is installed: the manual
# page comes out as plain text, every section and option there and no
# markup left.
# Usage: tests/manual_script_test.sh SOURCE-ROOT
set -euo pipefail
root=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
for tool in bash awk sed cat dirname; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
text=$(env PATH="$bin" bash "$root/scripts/manual.sh")
fail() { echo "FAIL: $*"; echo "$text" | head -40; exit 1; }
for part in "NAME" "SYNOPSIS" "DESCRIPTION" "OPTIONS" "--seed N" "--save FILE" \
            "--import FILE" "--window"; do
  grep -qF -- "$part" <<<"$text" || fail "no $part"
done
! grep -qE '^\.' <<<"$text" || fail "a request is left: $(grep -E '^\.' <<<"$text" | head -1)"
! grep -qF '\f' <<<"$text" || fail "a font change is left"
! grep -qF '\-' <<<"$text" || fail "an escaped hyphen is left"
long=$(awk 'length > 78' <<<"$text" | head -1)
[ -z "$long" ] || fail "a line is longer than 78 columns: $long"
echo "PASS"
