#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows QWELL's manual page from the source tree: through man where it is
# installed, else nroff, else as plain text made here from the page.
set -euo pipefail
cd "$(dirname "$0")/.."
page=doc/qwell.1
if command -v man >/dev/null 2>&1; then
  exec man -l "$page"
fi
pager=cat
[ -t 1 ] && command -v less >/dev/null 2>&1 && pager=less
if command -v nroff >/dev/null 2>&1; then
  nroff -man "$page" | $pager
  exit 0
fi
# The page's own few requests, by hand: headings, paragraphs, tagged
# paragraphs, indents and the font macros; filled to 78 columns.
awk '
function flush(   n, i, w, line) {
  if (text == "") return
  n = split(text, w, " ")
  line = ""
  for (i = 1; i <= n; i++) {
    if (line != "" && length(line) + 1 + length(w[i]) > 78 - indent) {
      printf "%*s%s\n", indent, "", line
      line = ""
    }
    line = line == "" ? w[i] : line " " w[i]
  }
  if (line != "") printf "%*s%s\n", indent, "", line
  text = ""
}
function plain(s) {
  gsub(/\\f[BIRP]/, "", s); gsub(/\\-/, "-", s); gsub(/\\\(em/, "--", s)
  gsub(/\\&/, "", s); gsub(/\\e/, "\\", s)
  return s
}
# The words of a font macro: quoted arguments keep their blanks; the
# alternating macros (.BR, .IR, ...) join their arguments without one.
function words(s, joined,   out, arg, c, quoted, i) {
  out = ""; arg = ""; quoted = 0
  for (i = 1; i <= length(s); i++) {
    c = substr(s, i, 1)
    if (c == "\"") { quoted = !quoted; continue }
    if (c == " " && !quoted) {
      if (arg != "") out = out (out == "" || joined ? "" : " ") arg
      arg = ""
      continue
    }
    arg = arg c
  }
  if (arg != "") out = out (out == "" || joined ? "" : " ") arg
  return out
}
function add(s) { text = text == "" ? s : text " " s }
BEGIN { indent = 0; base = 0; tag = 0 }
/^\.\\"/ { next }
/^\.TH / { split($0, t, " "); print t[2] "(" t[3] ")"; next }
/^\.SH / { flush(); base = 0; indent = 0; print ""; print plain(words(substr($0, 5), 0)); base = 4; indent = 4; next }
/^\.SS / { flush(); indent = 2; print ""; printf "  %s\n", plain(words(substr($0, 5), 0)); indent = base; next }
/^\.(PP|IP)/ { flush(); indent = base; print ""; next }
/^\.TP/ { flush(); indent = base; print ""; tag = 1; next }
/^\.RS/ { flush(); base += 4; indent = base; next }
/^\.RE/ { flush(); base -= 4; indent = base; next }
/^\.br/ { flush(); next }
/^\.(BR|IR|RB|BI|IB|RI) / { add(plain(words(substr($0, 5), 1))) }
/^\.(B|I) / { add(plain(words(substr($0, 4), 0))) }
/^\.(B|I)$/ { next }
!/^\./ { add(plain($0)) }
tag && /^[^.]|^\.(B|I|BR|IR|RB|BI|IB|RI) / { flush(); tag = 0; indent = base + 4 }
END { flush() }
' "$page" | $pager
