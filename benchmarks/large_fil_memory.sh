#!/usr/bin/env bash
# Whole-process peak memory of an unattended print of a 50 MB data file, in three shapes: one
# multi-line value of 50 MB, one single-line value of 50 MB, and a million lines of other keys
# around the form's own. A form's data has a few kilobytes; the target is to stay under 150 MB.
# Usage: benchmarks/large_fil_memory.sh [PROGRAM]   (default: a Release build in build/bench)
set -euo pipefail
# shellcheck source=benchmarks/whole_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/whole_run.sh"

size=$((50 * 1024 * 1024))
header() { printf '[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n[FIL=DATA]\r\nlastnam(0)=Smith\r\n'; }
{ header; printf 'naademp1(0)='; head -c "$size" /dev/zero | tr '\0' 'a'; printf '\r\n'; } >multi-line.fil
{ header; printf 'ifyesexp(0)='; head -c "$size" /dev/zero | tr '\0' 'x'; printf '\r\n'; } >single-line.fil
{ header; awk -v size="$size" 'BEGIN { while (n < size) { line = sprintf("junk%d(0)=value %d\r\n", i, i++); printf "%s", line; n += length(line) } }'; } >many-lines.fil

for shape in multi-line single-line many-lines; do
    /usr/bin/time -f '%M %e' -o "$scratch/time" "$program" /PT "$shape.fil" PDF pdf "$scratch/out.pdf" \
        2>/dev/null || { echo "$shape: the print failed" >&2; exit 1; }
    read -r kb seconds <"$scratch/time"
    printf '%-12s %s MB file: peak RSS %.1f MiB, %s s\n' "$shape" \
        "$(($(stat -c %s "$shape.fil") / 1024 / 1024))" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')" "$seconds"
done
