#!/usr/bin/env bash
# Runs the built program as a user or a script would, in a scratch folder with its own
# TARSEL_ROOT and HOME and no display, and checks its exit status and output.
# Usage: command_line.sh PROGRAM SCRATCH CASE
set -u
program=$1
scratch=$2
case_name=$3

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

usage_first_line='Command Line Agruments:'
usage_last_line='/? -- list available Command Line Agruments'

case $case_name in
    usage | help)
        if [ "$case_name" = usage ]; then run '/?'; else run --help; fi
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        [ "$(head -n 1 "$scratch/out")" = "$usage_first_line" ] || fail "no usage on standard output"
        [ "$(tail -n 1 "$scratch/out")" = "$usage_last_line" ] || fail "usage incomplete"
        [ "$(wc -l <"$scratch/out")" -eq 30 ] || fail "usage is not 30 lines"
        [ ! -s "$scratch/err" ] || fail "unexpected standard error"
        ;;
    qt-options)
        # Qt's own options before the usage switch: the usage, never a message box that waits.
        for options in '-platform offscreen' '--platform offscreen -reverse -style=fusion'; do
            # shellcheck disable=SC2086 # the options are words of their own
            run $options '/?'
            [ "$status" -eq 0 ] || fail "exit status $status after $options, expected 0"
            [ "$(head -n 1 "$scratch/out")" = "$usage_first_line" ] ||
                fail "no usage on standard output after $options"
        done
        ;;
    escaped-name)
        # A file name that would retitle and clear the terminal reaches standard error escaped.
        run /P $'gone\e]0;owned\e[2J.fil'
        [ "$status" -ne 0 ] || fail "exit status 0 although nothing was printed"
        grep -qF 'gone\x1B]0;owned\x07\x1B[2J.fil' "$scratch/err" || fail "the name is not escaped"
        ! grep -q $'\e' "$scratch/err" || fail "an escape character reached standard error"
        ;;
    special-files)
        # A pipe, a link to a device that never ends and a file larger than any data file are
        # refused at once, with the reason, by a run that ends.
        mkfifo pipe.fil
        ln -s /dev/zero zero.fil
        truncate -s 200M big.fil
        for file in pipe.fil zero.fil big.fil; do
            run_within 10 /PT "$file" PDF pdf "$scratch/out.pdf"
            [ "$status" -ne 0 ] || fail "exit status 0 for $file"
            grep -q "'$file' could not be opened: " "$scratch/err" || fail "no reason for $file"
        done
        grep -q 'File too large: 200 MB, where at most 64 MB are read' "$scratch/err" ||
            fail "the size is not the reason"
        [ ! -e "$scratch/out.pdf" ] || fail "something was printed"
        ;;
    missing-name)
        run /pd
        [ "$status" -ne 0 ] || fail "exit status 0 for a rejected command line"
        grep -qx 'jobform7b: Missing FIL name!' "$scratch/err" || fail "no message on standard error"
        ;;
    missing-file)
        # An empty argument before the switch, as a script's unset variable gives, changes
        # nothing: the run prints without windows, and fails with the reason.
        for blank in no yes; do
            if [ "$blank" = yes ]; then run '' /P missing.fil; else run /P missing.fil; fi
            [ "$status" -eq 1 ] || fail "exit status $status although nothing was printed"
            grep -q "missing.fil' could not be opened: File not found" "$scratch/err" ||
                fail "no reason on standard error"
        done
        ;;
    other-form)
        printf '[FIL=HEADER]\r\nFormNumber=otherform\r\nFormRevision=1.00\r\n\r\n[FIL=DATA]\r\n' \
            >other.fil
        run /PD other.fil
        [ "$status" -ne 0 ] || fail "exit status 0 although nothing was printed"
        grep -q "does not match current form" "$scratch/err" || fail "no reason on standard error"
        ;;
    print)
        printf '[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n[FIL=DATA]\r\nlastnam(0)=Whitfield\r\n' \
            >'app 1.fil'
        run /P 'app 1.fil'
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        ! grep -q 'could not be opened' "$scratch/err" || fail "the file was not loaded"
        # A print that went well has nothing to say, and the offscreen platform's notices stay
        # off standard error even without a runtime folder.
        XDG_RUNTIME_DIR='' run /P 'app 1.fil'
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        [ ! -s "$scratch/err" ] || fail "standard error holds: $(cat "$scratch/err")"
        ;;
    case-kept)
        # Started in "Forms" beside a folder "forms": the settings go into "Forms".
        mkdir Forms forms
        printf '[FIL=HEADER]\r\nFormNumber=jobform7b\r\nFormRevision=1.00\r\n\r\n[FIL=DATA]\r\n' >Forms/App.FIL
        cd Forms || exit 1
        run /PT App.FIL PDF pdf "$scratch/out.pdf"
        [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
        [ -f jobform7b.ini ] || fail "no settings file in Forms"
        [ -z "$(ls -A ../forms)" ] || fail "forms holds $(ls -A ../forms)"
        ;;
    no-display)
        run data.fil
        [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
        [ "$(wc -l <"$scratch/err")" -eq 1 ] || fail "expected one line on standard error"
        grep -q 'no display' "$scratch/err" || fail "the line does not say there is no display"
        ;;
    *)
        echo "unknown case $case_name" >&2
        exit 2
        ;;
esac
