#!/usr/bin/env bash
# The recovery copy as a user meets it, on a screen of its own (Xvfb), driven with xdotool: type
# into the form, wait for the copy, kill the program outright, start it again and answer Yes; a
# normal Exit leaves no copy.
# Usage: recovery.sh PROGRAM SCRATCH CASE
set -u
program=$1
scratch=$2
case_name=$3

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

for tool in Xvfb xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "skipped: needs $tool"; exit 77; }
done
# The windows' titles, as patterns.
title='Application For Employment \(Face\)'
copies() { find "$TARSEL_ROOT/jobform7b" -maxdepth 1 -name 'recovery-*.fil' 2>/dev/null; }

xvfb_pid=""
program_pid=""
cleanup() {
    for pid in $program_pid $xvfb_pid; do kill -KILL "$pid" 2>/dev/null; done
    for pid in $program_pid $xvfb_pid; do wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT
# A free display: Xvfb picks one and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY QT_QPA_PLATFORM=xcb JOBFORM7B_RECOVERY_MS=300
unset WAYLAND_DISPLAY

# Starts the window.
start() {
    "$program" </dev/null >"$scratch/out" 2>"$scratch/err" &
    program_pid=$!
}
# Waits up to 20 s for a visible window of the program whose whole title matches the pattern $1,
# $2 to $3 pixels wide (the splash and the question share the form's title, but not its size),
# other than the window $4; sets window.
wait_window() {
    local id width
    for _ in $(seq 200); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended while waiting for '$1'"
        for id in $(xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null); do
            width=$(xwininfo -id "$id" 2>/dev/null | awk '/Width:/ { print $2 }')
            if [ -n "$width" ] && [ "$width" -ge "$2" ] && [ "$width" -le "$3" ] &&
                [ "$id" != "${4:-}" ]; then
                window=$id
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no window '$1' $2 to $3 pixels wide"
}
# Waits up to 20 s for a recovery copy other than $2 that holds the text $1; sets copy.
wait_copy_with() {
    for _ in $(seq 200); do
        copy=$(copies | grep -vxF -- "${2:-}" | xargs -r grep -l -a -F -- "$1" 2>/dev/null | head -n 1)
        [ -n "$copy" ] && return 0
        sleep 0.1
    done
    fail "no recovery copy holds $1"
}
# Waits up to 20 s until the window $1 is no longer shown.
wait_gone() {
    for _ in $(seq 200); do
        xwininfo -id "$1" 2>/dev/null | grep -q IsViewable || return 0
        sleep 0.1
    done
    fail "the window $1 is still shown"
}
ended_within() {
    for _ in $(seq "$(($1 * 10))"); do
        kill -0 "$program_pid" 2>/dev/null || { wait "$program_pid"; status=$?; return 0; }
        sleep 0.1
    done
    fail "still running after $1 seconds"
}

case $case_name in
    killed-and-recovered)
        start
        wait_window "$title" 1 799
        splash=$window
        wait_window "$title" 800 5000
        xdotool windowfocus --sync "$window"
        # A key closes the splash and is not typed; then the first field has the focus, and two
        # tabs on is the last name.
        xdotool key shift
        wait_gone "$splash"
        xdotool key --delay 100 Tab Tab
        xdotool type --delay 50 Whitfield
        wait_copy_with 'lastnam(0)=Whitfield'
        kill -KILL "$program_pid"
        wait "$program_pid" 2>/dev/null
        [ "$(copies | wc -l)" -eq 1 ] || fail "the killed run left $(copies | wc -l) copies"
        killed_copy=$copy

        # The splash comes first, then the form and the question over it, Yes its default button.
        start
        wait_window "$title" 1 799
        splash=$window
        wait_window "$title" 800 5000
        wait_window "$title" 1 799 "$splash"
        xdotool windowfocus --sync "$window"
        xdotool key Return
        # The typing is back, marked changed (Exit asks whether to save it); this run holds it.
        wait_copy_with 'lastnam(0)=Whitfield' "$killed_copy"
        [ ! -e "$killed_copy" ] || fail "the recovered copy is still there"
        wait_window "$title" 800 5000
        xdotool windowfocus --sync "$window"
        xdotool key alt+f x
        wait_window "Exit $title" 1 799
        sleep 0.5  # the box takes the keys once it is active
        xdotool windowfocus --sync "$window"
        xdotool key Return  # No, its default button
        ended_within 10
        [ "$status" -eq 0 ] || fail "exit status $status after Exit"
        [ -z "$(copies)" ] || fail "a normal Exit left a copy: $(copies)"
        ;;
    terminated-at-the-question)
        # A run ended by SIGTERM while it asks keeps the copy for the next start, and takes the
        # box's closing for no answer.
        mkdir -p "$TARSEL_ROOT/jobform7b"
        printf '[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\nFilName=\r\n\r\n[FIL=DATA]\r\nlastnam(0)=Whitfield\r\n' \
            >"$TARSEL_ROOT/jobform7b/recovery-left.fil"
        start
        wait_window "$title" 1 799
        splash=$window
        wait_window "$title" 800 5000
        wait_window "$title" 1 799 "$splash"
        kill -TERM "$program_pid"
        ended_within 10
        [ "$status" -eq 143 ] || fail "exit status $status after SIGTERM, expected 143"
        [ -f "$TARSEL_ROOT/jobform7b/recovery-left.fil" ] || fail "the copy was removed"
        [ -z "$(find "$TMPDIR" -name 'jobform7b-*')" ] || fail "the run's folder was left behind"
        ;;
    *)
        echo "unknown case $case_name" >&2
        exit 2
        ;;
esac
