#!/usr/bin/env bash
# Qt is included only in the Qt folders (os/qt/, page/qt/) and main.cpp, POSIX headers only in
# the system stand-ins (os/), and no file reaches another folder through "..": the build's
# include paths keep the layers apart, and these headers would let a layer past them.
set -euo pipefail
cd "$1/src"
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
qt="$include<(Q[A-Za-z]*|Qt[A-Za-z]*/[^>]*)>"
posix="$include<(unistd\.h|sys/[^>]*|fcntl\.h|dirent\.h)>"
upward="$include\"\.\./"
sources=(--include='*.cpp' --include='*.h')
found=$({
    grep -rnE "$qt" "${sources[@]}" . | grep -vE '^\./(os/qt|page/qt)/|^\./main\.cpp:' || true
    grep -rnE "$posix" "${sources[@]}" . | grep -vE '^\./os/' || true
    grep -rnE "$upward" "${sources[@]}" . || true
})
if [ -n "$found" ]; then
    echo "Qt outside the Qt folders, POSIX outside os/, or an include through \"..\":" >&2
    echo "$found" >&2
    exit 1
fi
echo "Qt only in the Qt folders, POSIX only in os/, no include through \"..\""
