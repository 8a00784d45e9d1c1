#!/usr/bin/env bash
# Runs the built program under a Wayland compositor (weston, headless, with no keyboard or
# pointer, so it never hands a window the activation) with Qt's Wayland platform: a print from
# the command line, and a start for a person, each with nothing on standard error.
# Exit status 77: weston cannot start here, and the case says why.
# Usage: wayland.sh PROGRAM SCRATCH CASE
set -u
program=$1
scratch=$2
case_name=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$here/common.sh"
cp "$here/full.fil" full.fil

skip() {
    echo "SKIPPED ($case_name): $*" >&2
    exit 77
}
command -v weston >/dev/null || skip "weston is not installed"
# The compositor's socket lives in its runtime folder; a socket's path has room for 107 bytes
# only, so the folder is a short one of its own, whatever the scratch folder's path.
runtime=$(mktemp -d /tmp/jf-wl.XXXXXX) || skip "no runtime folder for weston"
socket=jobform7b-e2e
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket="$socket" \
    --width=1920 --height=1080 --idle-time=0 >"$scratch/weston.log" 2>&1 &
weston=$!
program_pid=
# shellcheck disable=SC2317 # run by the trap below
stop() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null
    kill "$weston" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap stop EXIT
# The compositor is ready once its socket is there.
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    kill -0 "$weston" 2>/dev/null || skip "weston could not start: $(tail -n 3 "$scratch/weston.log")"
    sleep 0.1
done
[ -S "$runtime/$socket" ] || skip "weston did not open its socket in 10 seconds"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY

case $case_name in
    print)
        out=$scratch/out.pdf
        run /PT full.fil PDF pdf "$out"
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        [ -s "$out" ] || fail "no PDF at $out"
        pdftotext "$out" - | grep -q Whitfield || fail "the applicant's name is not printed"
        [ ! -s "$scratch/err" ] || fail "unexpected standard error"
        [ -z "$(find "$TMPDIR" -mindepth 1 -name 'X*')" ] || fail "temporary files left behind"
        ;;
    start)
        # Started for a person: the first activation shows the form (it writes the artwork to
        # show) although the compositor never activates the window; the program keeps running
        # until the session ends it.
        "$program" full.fil </dev/null >"$scratch/out" 2>"$scratch/err" &
        program_pid=$!
        for _ in $(seq 200); do
            [ -n "$(find "$TMPDIR" -mindepth 1 -name 'X*')" ] && break
            kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
            sleep 0.1
        done
        [ -n "$(find "$TMPDIR" -mindepth 1 -name 'X*')" ] || fail "the form was not shown in 20 seconds"
        sleep 1
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
        [ ! -s "$scratch/err" ] || fail "unexpected standard error"
        ;;
    *) fail "unknown case" ;;
esac
exit 0
