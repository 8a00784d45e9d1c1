#!/usr/bin/env bash
# Whole-process timing of unattended prints of full forms (every field filled), against the floor
# a minimal Qt program sets for the same page (print_floor, benchmarks/print_floor.cpp). Each case:
# one warm-up run, then RUNS measured runs (10 unless RUNS says); prints the median wall time and
# the median peak resident memory (GNU time).
#   floor      print_floor of the form's drawing
#   /PT        jobform7b /PT full.fil PDF pdf out.pdf
#   /PTB x100  jobform7b /PTB PDF pdf out.pdf of 100 full forms, each of its own applicant,
#              checked: page n holds file n's applicant
#   /PT x100   100 /PT runs one after another
# Usage: benchmarks/print_benchmark.sh [PROGRAM]   (default: a Release build in build/bench;
# print_floor is taken from the folder of PROGRAM's build, benchmarks/)
set -euo pipefail
# shellcheck source=benchmarks/whole_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/whole_run.sh"
floor=$(dirname "$program")/benchmarks/print_floor
if [ ! -x "$floor" ]; then
    cmake --build "$(dirname "$program")" --target print_floor -j2 >&2
fi
runs=${RUNS:-10}
cp "$here/tests/e2e/full.fil" "$scratch/cwd/"
# A hundred applicants, each of its own name, so that a batch's page n can be checked for file n.
for n in $(seq -w 1 100); do
    sed "s/^lastnam(0)=.*/lastnam(0)=Applicant$n/" "$here/tests/e2e/full.fil" >"$scratch/cwd/form$n.fil"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2 }'; }

# measure NAME COMMAND...: the median wall time and peak memory of COMMAND, which must write
# out.pdf (checked by `check_pdf`, when set, before it goes).
measure() {
    local name=$1 walls=() rss=() run start end
    shift
    for run in $(seq 0 "$runs"); do
        start=$EPOCHREALTIME
        /usr/bin/time -f '%M' -o "$scratch/time" "$@" 2>/dev/null ||
            { echo "$name: run $run failed" >&2; exit 1; }
        end=$EPOCHREALTIME
        [ -s "$scratch/out.pdf" ] || { echo "$name: run $run printed nothing" >&2; exit 1; }
        [ -z "${check_pdf:-}" ] || "$check_pdf" || { echo "$name: run $run printed wrong" >&2; exit 1; }
        rm -f "$scratch/out.pdf"
        [ "$run" -eq 0 ] && continue  # warm-up
        walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }')")
        rss+=("$(cat "$scratch/time")")
    done
    printf '%-10s wall median %8.1f ms, peak RSS median %6.1f MiB  (runs: %s)\n' "$name" \
        "$(median "${walls[@]}")" "$(awk -v k="$(median "${rss[@]}")" 'BEGIN { print k / 1024 }')" \
        "${walls[*]}"
}

# 100 /PT runs one after another, as one command for `measure`; the last leaves out.pdf.
one_by_one() {
    local file
    for file in form*.fil; do "$program" /PT "$file" PDF pdf "$scratch/out.pdf"; done
}
export -f one_by_one
export program scratch

measure floor "$floor" "$here/assets/jobform7b.svg" "$scratch/out.pdf"
measure /PT "$program" /PT full.fil PDF pdf "$scratch/out.pdf"
# Page n of the batch holds file n's applicant, and no other.
batch_in_order() {
    local n names
    [ "$(pdfinfo "$scratch/out.pdf" | sed -n 's/^Pages: *//p')" = 100 ] || return 1
    for n in $(seq -w 1 100); do
        names=$(pdftotext -f "$((10#$n))" -l "$((10#$n))" "$scratch/out.pdf" - | grep -oE 'Applicant[0-9]+')
        [ "$names" = "Applicant$n" ] || return 1
    done
}
if "$program" '/?' 2>/dev/null | grep -q '/PTB'; then
    check_pdf=batch_in_order measure '/PTB x100' "$program" /PTB PDF pdf "$scratch/out.pdf" form*.fil
else
    echo "/PTB x100  not measured: this program has no /PTB"
fi
measure '/PT x100' bash -c one_by_one
