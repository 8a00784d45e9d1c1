# shellcheck shell=bash
# What the whole-process benchmarks share; sourced with the benchmark's arguments. Sets program
# (the given one, else a Release build in build/bench, built first) and makes a scratch folder
# (removed at the end) in which the program runs with its own HOME, TARSEL_ROOT and TMPDIR and
# without a display.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$here/build/bench/jobform7b}
if [ $# -eq 0 ]; then
    cmake -S "$here" -B "$here/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$here/build/bench" --target jobform7b -j2 >&2
fi
program=$(realpath "$program")
[ -x /usr/bin/time ] || { echo "needs GNU time (/usr/bin/time, Debian package time)" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/cwd" "$scratch/home" "$scratch/tarsel" "$scratch/tmp"
cd "$scratch/cwd" || exit 1
export HOME=$scratch/home TARSEL_ROOT=$scratch/tarsel TMPDIR=$scratch/tmp
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
