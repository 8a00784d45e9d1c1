#!/usr/bin/env bash
# Fails when a tracked C++ file does not match .clang-format; names the files that differ.
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests benchmarks tools -name '*.cpp' -o -name '*.h')
[ ${#files[@]} -gt 0 ] || { echo "no C++ files found in $1" >&2; exit 1; }
if ! clang-format --dry-run --Werror "${files[@]}"; then
    echo "Run: clang-format -i <file> (see .clang-format)" >&2
    exit 1
fi
echo "${#files[@]} files formatted as .clang-format says"
