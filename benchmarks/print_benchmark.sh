#!/usr/bin/env bash
# Whole-process timing of unattended prints of full forms (every field filled), against the floor
# a minimal Qt program sets for the same page (print_floor, benchmarks/print_floor.cpp). The cases
# run in rounds, one run of each a round, so that they share the machine's ups and downs: a
# warm-up round, then RUNS measured ones (10 unless RUNS says). Prints each case's median wall time
# and median peak resident memory (GNU time), and the median of the rounds' /PT to floor ratios.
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

# The cases: each sets `cmd` to its command, which must write out.pdf (and `check_CASE`, when
# there is one, checks it before it goes).
case_floor() { cmd=("$floor" "$here/assets/jobform7b.svg" "$scratch/out.pdf"); }
case_pt() { cmd=("$program" /PT full.fil PDF pdf "$scratch/out.pdf"); }
case_ptb() { cmd=("$program" /PTB PDF pdf "$scratch/out.pdf" form*.fil); }
case_pt100() { cmd=(bash -c one_by_one); }
# 100 /PT runs one after another; the last leaves out.pdf.
one_by_one() {
    local file
    for file in form*.fil; do "$program" /PT "$file" PDF pdf "$scratch/out.pdf"; done
}
export -f one_by_one
export program scratch
# Page n of the batch holds file n's applicant, and no other.
check_ptb() {
    local n names
    [ "$(pdfinfo "$scratch/out.pdf" | sed -n 's/^Pages: *//p')" = 100 ] || return 1
    for n in $(seq -w 1 100); do
        names=$(pdftotext -f "$((10#$n))" -l "$((10#$n))" "$scratch/out.pdf" - | grep -oE 'Applicant[0-9]+')
        [ "$names" = "Applicant$n" ] || return 1
    done
}

# measure CASE...: runs the cases in turn, one run of each before the next of any, so that they
# share the machine's ups and downs; a warm-up round, then RUNS measured ones. Prints each case's
# median wall time and peak memory, and the median of the rounds' /PT to floor ratios.
declare -A walls rss
cmd=()
measure() {
    local run name start end
    for run in $(seq 0 "$runs"); do
        for name in "$@"; do
            "case_$name"
            start=$EPOCHREALTIME
            /usr/bin/time -f '%M' -o "$scratch/time" "${cmd[@]}" 2>/dev/null ||
                { echo "$name: run $run failed" >&2; exit 1; }
            end=$EPOCHREALTIME
            [ -s "$scratch/out.pdf" ] || { echo "$name: run $run printed nothing" >&2; exit 1; }
            if declare -F "check_$name" >/dev/null && ! "check_$name"; then
                echo "$name: run $run printed wrong" >&2
                exit 1
            fi
            rm -f "$scratch/out.pdf"
            [ "$run" -eq 0 ] && continue  # warm-up
            walls[$name]+="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 1000 }') "
            rss[$name]+="$(cat "$scratch/time") "
        done
    done
}

report() {  # NAME CASE
    # shellcheck disable=SC2086  # the lists split into their numbers
    printf '%-10s wall median %8.1f ms, peak RSS median %6.1f MiB  (runs: %s)\n' "$1" \
        "$(median ${walls[$2]})" "$(awk -v k="$(median ${rss[$2]})" 'BEGIN { print k / 1024 }')" \
        "${walls[$2]% }"
}

cases=(floor pt pt100)
"$program" '/?' 2>/dev/null | grep -q '/PTB' && cases=(floor pt ptb pt100)
measure "${cases[@]}"
report floor floor
report /PT pt
if [ -n "${walls[ptb]:-}" ]; then report '/PTB x100' ptb; else echo "/PTB x100  not measured: this program has no /PTB"; fi
report '/PT x100' pt100
# shellcheck disable=SC2206  # the lists split into their numbers
floors=(${walls[floor]}) pts=(${walls[pt]})
ratios=()
for i in "${!floors[@]}"; do ratios+=("$(awk -v p="${pts[$i]}" -v f="${floors[$i]}" 'BEGIN { printf "%.3f", p / f }')"); done
printf '/PT / floor: median of the rounds %.2f  (rounds: %s)\n' "$(median "${ratios[@]}")" "${ratios[*]}"
