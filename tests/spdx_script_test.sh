#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/spdx.sh on a small git tree of every kind of file it knows: the
# check names each source file that lacks the line and fails, adding puts
# the line where each kind of file wants it and leaves data alone, and after
# that the check passes and adding again changes nothing.
# Usage: tests/spdx_script_test.sh SOURCE-ROOT
set -euo pipefail
script=$1/scripts/spdx.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cd "$tree"
git init -q .
mkdir -p lib/fuzz/corpus/seeds lib/tests .ci
printf '#pragma once\n// A header with a comment.\n\nint f();\n' >lib/with_comment.h
printf '#pragma once\n\nint g();\n' >lib/bare.h
printf '#include "lib/bare.h"\n\nint g() { return 1; }\n' >lib/bare.cpp
printf '#!/usr/bin/env bash\n# Says hello.\necho hello\n' >run.sh
printf '#!/usr/bin/env python3\n"""Says hello."""\nprint("hello")\n' >tool.py
printf 'add_library(lib lib/bare.cpp)\n' >CMakeLists.txt
printf '#!/usr/bin/env bash\nexit 0\n' >.ci/run
printf 'seed bytes\n' >lib/fuzz/corpus/seeds/one.cpp
printf 'BROKEN MENU\n' >lib/tests/bad.rc
printf '// SPDX-License-Identifier: MIT\nint h();\n' >lib/done.h
printf 'plain text\n' >notes.txt
printf 'int odd();\n' >'lib/odd näme.h'
ln -s bare.h lib/link.h
chmod +x run.sh
git add -A

fail() {
  echo "FAIL: $*"
  exit 1
}

if report=$("$script" --check "$tree" 2>&1); then fail "the check passed on a tree without the line"; fi
expected_report="no licence line: .ci/run
no licence line: CMakeLists.txt
no licence line: lib/bare.cpp
no licence line: lib/bare.h
no licence line: lib/odd näme.h
no licence line: lib/with_comment.h
no licence line: run.sh
no licence line: tool.py"
[ "$(grep '^no licence' <<<"$report" | LC_ALL=C sort)" = "$expected_report" ] || fail "check said: $report"

"$script" "$tree"
expect() {
  [ "$(cat "$1")" = "$(printf '%b' "$2")" ] || fail "$1 became: $(cat "$1")"
}
expect lib/with_comment.h '#pragma once\n// SPDX-License-Identifier: MIT\n// A header with a comment.\n\nint f();'
expect lib/bare.h '#pragma once\n// SPDX-License-Identifier: MIT\n\nint g();'
expect lib/bare.cpp '// SPDX-License-Identifier: MIT\n\n#include "lib/bare.h"\n\nint g() { return 1; }'
expect run.sh '#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\n# Says hello.\necho hello'
expect tool.py '#!/usr/bin/env python3\n# SPDX-License-Identifier: MIT\n\n"""Says hello."""\nprint("hello")'
expect CMakeLists.txt '# SPDX-License-Identifier: MIT\n\nadd_library(lib lib/bare.cpp)'
expect .ci/run '#!/usr/bin/env bash\n# SPDX-License-Identifier: MIT\n\nexit 0'
expect lib/fuzz/corpus/seeds/one.cpp 'seed bytes'
expect lib/tests/bad.rc 'BROKEN MENU'
expect lib/done.h '// SPDX-License-Identifier: MIT\nint h();'
expect notes.txt 'plain text'
expect 'lib/odd näme.h' '// SPDX-License-Identifier: MIT\n\nint odd();'
[ -L lib/link.h ] || fail "lib/link.h is no longer a link"
[ -x run.sh ] || fail "run.sh lost its execute bit"

"$script" --check "$tree" || fail "the check failed after adding"
git add -A
"$script" "$tree"
git diff --quiet || fail "adding twice changed: $(git diff --stat)"
echo "spdx.sh: check and add behave"
