# shellcheck shell=bash
# The scratch folder and the helpers of an end-to-end case; sourced by the case scripts, which set
# program, scratch and case_name first. The program runs in $scratch/cwd with its own HOME,
# TARSEL_ROOT and temporary folder.
# Set by the case script; a case that left one out stops here.
: "${program?}" "${scratch?}" "${case_name?}"
rm -rf "$scratch"
mkdir -p "$scratch/cwd" "$scratch/home" "$scratch/tarsel" "$scratch/tmp"
cd "$scratch/cwd" || exit 1
export HOME=$scratch/home TARSEL_ROOT=$scratch/tarsel TMPDIR=$scratch/tmp
# The default printer is the PDF printer, never a real one, whatever CUPS queues the machine has.
mkdir -p "$TARSEL_ROOT/drive_c/windows"
printf '[windows]\r\ndevice=PDF,pdf,%s\r\n\r\n[Devices]\r\nPDF=pdf,%s\r\n\r\n[PrinterPorts]\r\nPDF=pdf,%s,15,45\r\n' \
    "$HOME/jobform7b.pdf" "$HOME/jobform7b.pdf" "$HOME/jobform7b.pdf" >"$TARSEL_ROOT/drive_c/windows/win.ini"

status=0
fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- standard output:" >&2
    cat "$scratch/out" >&2
    echo "--- standard error:" >&2
    cat "$scratch/err" >&2
    exit 1
}

# Runs the program with the given arguments; nothing may wait for input, and no handler may fail.
run() {
    run_within 30 "$@"
    ! grep -q 'Unexpected error' "$scratch/err" || fail "a handler failed"
}
# The same for a run that is to end within the given seconds, whatever happens in it.
run_within() {
    local seconds=$1
    shift
    timeout "$seconds" "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ "$status" -ne 124 ] || fail "still running after $seconds seconds"
}
