#!/usr/bin/env bash
# Fails when shellcheck finds anything in a shell script of the project: every *.sh file (the
# sourced ones carry a `shellcheck shell=bash` line) and every file whose first line starts bash or
# sh (./run, ./test, .ci/run, the desktop start-script template...). The build folder is left out.
# Run from the project root with the scripts' own folders as source paths, so that the files they
# source through "$here/..." are read too (-x).
set -euo pipefail
cd "$1"
shebang='^#![[:space:]]*([^[:space:]]*/)?(env[[:space:]]+)?(bash|sh)([[:space:]]|$)'
files=()
while IFS= read -r -d '' file; do
    first=
    IFS= read -r first <"$file" || true
    if [[ $file == *.sh || $first =~ $shebang ]]; then
        files+=("${file#./}")
    fi
done < <(find . \( -path ./build -o -path ./.git -o -path ./.cache \) -prune -o -type f -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "no shell scripts found in $1" >&2; exit 1; }
if ! shellcheck -x --source-path=SCRIPTDIR "${files[@]}" >&2; then
    echo "Mend the code; where it is right as it stands: # shellcheck disable=SCxxxx # reason" >&2
    exit 1
fi
echo "${#files[@]} shell scripts pass shellcheck"
