#!/bin/sh
# The README quotes examples/hello/hello.c whole, in the first C block after
# the line that names the file; fails, showing the difference, when the two
# have drifted apart.
set -eu
cd "$(dirname "$0")/.."
quoted=$(mktemp)
trap 'rm -f "$quoted"' EXIT
awk '/examples\/hello\/hello\.c/ && !seen { seen = 1 }
     seen == 1 && /^```c$/ { seen = 2; next }
     seen == 2 && /^```$/ { exit }
     seen == 2 { print }' README.md >"$quoted"
if ! diff -u examples/hello/hello.c "$quoted"; then
    echo "README.md does not quote examples/hello/hello.c as it is" >&2
    exit 1
fi
