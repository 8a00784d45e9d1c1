#!/usr/bin/env bash
# Whole-process timing of an unattended print: `jobform7b /PT full.fil PDF pdf out.pdf` with every
# field filled, without a display, in a scratch folder. One warm-up run, then 10 measured runs;
# prints the median wall time and the median peak resident memory (GNU time).
# Usage: benchmarks/print_benchmark.sh [PROGRAM]   (default: a Release build in build/bench)
set -euo pipefail
# shellcheck source=benchmarks/whole_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/whole_run.sh"
cp "$here/tests/e2e/full.fil" "$scratch/cwd/"

walls=()
rss=()
for run in $(seq 0 10); do
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$scratch/time" "$program" /PT full.fil PDF pdf "$scratch/out.pdf" \
        2>/dev/null || { echo "run $run failed" >&2; exit 1; }
    end=$EPOCHREALTIME
    [ -s "$scratch/out.pdf" ] || { echo "run $run printed nothing" >&2; exit 1; }
    rm -f "$scratch/out.pdf"
    [ "$run" -eq 0 ] && continue  # warm-up
    walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
    rss+=("$(cat "$scratch/time")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }
echo "runs: ${#walls[@]}"
echo "wall time, median: $(median "${walls[@]}") ms (runs: ${walls[*]})"
echo "peak RSS, median: $(awk -v k="$(median "${rss[@]}")" 'BEGIN { printf "%.1f", k / 1024 }') MiB"
