#!/usr/bin/env bash
# The program layers (src/ outside src/platform/ and main.cpp) include no Qt and no POSIX header,
# and no file reaches another folder through "..": the build's include paths keep the layers
# apart, and these headers would let a layer past them.
set -euo pipefail
cd "$1/src"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*|unistd\.h|sys/[^>]*|fcntl\.h|dirent\.h)>|"\.\./)'
found=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' . | grep -v '^\./platform/' | grep -v '^\./main\.cpp:' || true)
if [ -n "$found" ]; then
    echo "Qt, POSIX or upward includes outside src/platform/:" >&2
    echo "$found" >&2
    exit 1
fi
echo "program layers include no Qt or POSIX header"
