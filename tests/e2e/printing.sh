#!/usr/bin/env bash
# Prints a filled form through the built program, as a script would (no display), to the PDF
# printer, and reads the PDF back: words and their places (pdftotext -bbox), fonts (pdffonts),
# pixels (pdftoppm), page size (pdfinfo).
# Usage: printing.sh PROGRAM SCRATCH CASE ASSETS
set -u
program=$1
scratch=$2
case_name=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
svg=$4/jobform7b.svg

source "$here/common.sh"
cp "$here/full.fil" full.fil
win_ini=$TARSEL_ROOT/drive_c/windows/win.ini
out=$scratch/out.pdf

# The temporary files of the print left in $TMPDIR: the run's folder (jobform7b-...) or any of
# its files (the program names them X...).
left_behind() {
    find "$TMPDIR" -mindepth 1 \( -name 'jobform7b-*' -o -name 'X*' \)
}
# Mounts a small file system of its own at $1 with the options $2, or skips the case.
mount_or_skip() {
    if ! mount -t tmpfs -o "$2" tmpfs "$1" 2>/dev/null; then
        echo "skipped: a file system of its own needs a tmpfs mount, which needs root"
        exit 77
    fi
    # shellcheck disable=SC2064 # the folder is known now
    trap "umount '$1'" EXIT
}
printed() {
    [ "$status" -eq 0 ] || fail "exit status $status, expected 0"
    [ -s "$1" ] || fail "no PDF at $1"
    [ -z "$(left_behind)" ] || fail "temporary files left behind: $(ls "$TMPDIR")"
}

# The form's boxes, data and printed words, as check_words.awk reads them.
prepare() {
    grep -o '<rect class="field"[^>]*>' "$svg" |
        sed -E 's/.*id="([^"]+)" x="([^"]+)" y="([^"]+)" width="([^"]+)" height="([^"]+)".*data-align="([^"]+)".*data-kind="([^"]+)".*/\1 \2 \3 \4 \5 \7 \6/' \
            >"$scratch/boxes"
    sed -n 's/\r$//; s/^\([A-Za-z0-9]*\)(0)=/\1\t/p' full.fil >"$scratch/values"
    grep -o '<text[^>]*>[^<]*</text>' "$svg" | sed -E 's/<[^>]*>//g; s/&amp;/\&/g' |
        tr ' ' '\n' | grep -v '^$' >"$scratch/labels"
}
words() {
    pdftotext -bbox "$1" - | grep '<word ' |
        sed -E 's/.*xMin="([^"]+)" yMin="([^"]+)" xMax="([^"]+)" yMax="([^"]+)">(.*)<\/word>/\1 \2 \3 \4 \5/' |
        sed 's/&amp;/\&/g; s/&lt;/</g; s/&gt;/>/g; s/&quot;/"/g' >"$scratch/words"
    [ -s "$scratch/words" ] || fail "no words in $1"
}
check() {  # mode [dx]
    words "$out"
    local faults
    faults=$(awk -v mode="$1" -v dx="${2:-0}" -v dy=0 -f "$here/check_words.awk" \
        "$scratch/boxes" "$scratch/values" "$scratch/words" "$scratch/labels")
    [ -z "$faults" ] || fail "$(echo "$faults" | head -n 10)"
}
# Dark pixels in the middle of a check box, at 144 dpi.
ink_in() {
    local x y
    read -r x y < <(awk -v f="$1" '$1 == f { print int(($2 + 2) * 2), int(($3 + 2) * 2) }' "$scratch/boxes")
    pdftoppm -gray -r 144 -x "$x" -y "$y" -W 8 -H 8 -singlefile "$out" "$scratch/crop"
    tail -c 64 "$scratch/crop.pgm" | od -An -v -tu1 | tr -s ' ' '\n' | awk '$1 != "" && $1 < 128' | wc -l
}
default_printer() { grep -i '^device=' "$win_ini" | tr -d '\r'; }
settings() {  # key value ...: a settings file of an earlier run
    { printf '[jobform7b_FORM]\r\nSaveSettings=False\r\n'; while [ $# -gt 1 ]; do printf '%s=%s\r\n' "$1" "$2"; shift 2; done; } >jobform7b.ini
}

prepare
case $case_name in
    form-and-data)
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        check formdata
        [ "$(ink_in yes1)" -gt 4 ] || fail "the ticked box yes1 shows no cross"
        [ "$(ink_in no1)" -eq 0 ] || fail "the empty box no1 shows ink"
        pdffonts "$out" | awk 'NR > 2 && $(NF - 4) != "yes" { bad = 1 } END { exit bad }' ||
            fail "a font is not embedded: $(pdffonts "$out")"
        ;;
    form-only)
        run /PTF full.fil PDF pdf "$out"
        printed "$out"
        check form
        [ "$(ink_in yes1)" -eq 0 ] || fail "the form alone shows a cross in yes1"
        ;;
    data-only)
        run /PTD full.fil PDF pdf "$out"
        printed "$out"
        check data
        ;;
    default-printer)
        # /P, /PD and /PF print to the default printer: the built-in PDF printer in the home folder.
        for switch in /P /PD /PF; do
            rm -f "$HOME/jobform7b.pdf"
            run "$switch" full.fil
            printed "$HOME/jobform7b.pdf"
        done
        out=$HOME/jobform7b.pdf
        check form
        ;;
    landscape)
        settings Orientation Landscape
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        pdfinfo "$out" | grep -q '^Page size: *792 x 612' || fail "the sheet is not landscape"
        words "$out"
        awk '$5 == "Whitfield" { turned = ($4 - $2) > ($3 - $1) } END { exit !turned }' \
            "$scratch/words" || fail "the page is not turned"
        ;;
    adjusted)
        settings NoAutoCenter True XAdjustment 1440
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        check formdata 72
        ;;
    printers)
        # A stored form printer that is not installed leaves the default alone; a print to a
        # named printer gives the default back afterwards.
        settings
        printf '[DefaultFormPrinter]\r\ndevice=Ghost,cups,Ghost\r\n' >>jobform7b.ini
        run /PF full.fil
        printed "$HOME/jobform7b.pdf"
        before=$(default_printer)
        [ "$before" = "device=PDF,pdf,$HOME/jobform7b.pdf" ] || fail "the default changed: $before"
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        [ "$(default_printer)" = "$before" ] || fail "the default was not restored"
        run /PTF full.fil Ghost cups Ghost
        printed "$HOME/jobform7b.pdf"
        [ "$(default_printer)" = "$before" ] || fail "the default was changed"
        ;;
    deleted-folder)
        # Started in a folder that is gone: said on standard error, and the print is made.
        mkdir gone && cd gone && rmdir "$scratch/cwd/gone"
        run /PT "$scratch/cwd/full.fil" PDF pdf "$out"
        printed "$out"
        grep -q 'cannot be used (Err # 76 = Path not found)' "$scratch/err" ||
            fail "no word of the lost folder"
        ;;
    long-name)
        # A PDF name of 200 characters (more in a deeper checkout) is written whole, where it
        # names: WIN.INI's printer is read whole, never cut into another name.
        length=200
        [ $((${#scratch} + 10)) -lt $length ] || length=$((${#scratch} + 10))
        long=$scratch/$(head -c $((length - ${#scratch} - 5)) /dev/zero | tr '\0' n).pdf
        run /PT full.fil PDF pdf "$long"
        printed "$long"
        [ "$(find "$scratch" -maxdepth 1 -name '*.pdf' | wc -l)" -eq 1 ] ||
            fail "another PDF was written: $(ls "$scratch")"
        ;;
    long-values)
        # Every text field filled to its MaxLength with long words, and "If yes, explain" with 300
        # characters: every word of every value lies inside its box, with the form and alone.
        cp "$here/long.fil" full.fil
        prepare
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        check formdata
        run /PTD full.fil PDF pdf "$out"
        printed "$out"
        check data
        ;;
    parallel)
        # Twenty prints at once from one folder, as a script over a folder of applications runs
        # them: each PDF holds its own applicant and no other, each run takes a number of its
        # own, and the system default printer is what it was.
        settings
        printf '[Sequence_Number]\r\nCurrentNumber=100\r\n' >>jobform7b.ini
        before=$(default_printer)
        mkdir pdf
        pids=()
        for i in $(seq 1 20); do
            sed "s/^lastnam(0)=.*/lastnam(0)=Applicant$i/" full.fil >"app$i.fil"
            "$program" /PT "app$i.fil" PDF pdf "pdf/app$i.pdf" </dev/null >"$scratch/out$i" \
                2>"$scratch/err$i" &
            pids+=($!)
        done
        for i in $(seq 1 20); do
            wait "${pids[$((i - 1))]}" || fail "run $i ended with $?: $(cat "$scratch/err$i")"
        done
        for i in $(seq 1 20); do
            text=$(pdftotext "pdf/app$i.pdf" - 2>/dev/null) || fail "no PDF of run $i"
            names=$(grep -oE 'Applicant[0-9]+' <<<"$text" | sort -u | tr '\n' ' ')
            [ "$names" = "Applicant$i " ] || fail "run $i printed: $names"
        done
        number=$(tr -d '\r' <jobform7b.ini | sed -n 's/^CurrentNumber=//p')
        [ "$number" = 120 ] || fail "the sequence number moved from 100 to $number, not by 20"
        [ "$(default_printer)" = "$before" ] || fail "the default printer changed: $(default_printer)"
        ;;
    batch | batch-default)
        # /PTB (to a named printer) and /PB (to the default one) print every file named, each
        # argument one file (a blank in a name included), as one PDF of a page a file in their
        # order; a missing file and another form's file are skipped and named on standard error,
        # and the run ends with 2.
        sed "s/^lastnam(0)=.*/lastnam(0)=Applicant1/" full.fil >app1.fil
        # The second has no referral at all: the first one's must not reach its page.
        sed -e "s/^lastnam(0)=.*/lastnam(0)=Applicant2/" -e '/^refby(0)=/d' full.fil >"app two.fil"
        sed "s/^lastnam(0)=.*/lastnam(0)=Applicant3/" full.fil >app3.fil
        sed "s/^FormNumber=.*/FormNumber=otherform/" full.fil >other.fil
        files=(app1.fil "app two.fil" missing.fil other.fil app3.fil)
        if [ "$case_name" = batch ]; then
            run /PTB PDF pdf "$out" "${files[@]}"
        else
            out=$HOME/jobform7b.pdf
            run /PB "${files[@]}"
        fi
        [ "$status" -eq 2 ] || fail "exit status $status, not 2"
        grep -q "'missing.fil': File not found" "$scratch/err" || fail "missing.fil not named"
        grep -q "'other.fil': it holds the data of another form" "$scratch/err" ||
            fail "other.fil not named"
        pages=$(pdfinfo "$out" | sed -n 's/^Pages: *//p')
        [ "$pages" = 3 ] || fail "$pages pages, not 3"
        for n in 1 2 3; do
            names=$(pdftotext -f "$n" -l "$n" "$out" - | grep -oE 'Applicant[0-9]+' | tr '\n' ' ')
            [ "$names" = "Applicant$n " ] || fail "page $n holds: $names"
        done
        pdftotext -f 1 -l 1 "$out" - | grep -q 'Jordan Ellis' || fail "page 1 lacks its referral"
        ! pdftotext -f 2 -l 2 "$out" - | grep -q 'Jordan Ellis' ||
            fail "page 2 holds the referral of page 1"
        [ -z "$(left_behind)" ] || fail "left behind: $(left_behind)"
        # None printed: status 1.
        run /PTB PDF pdf "$scratch/none.pdf" missing.fil other.fil
        [ "$status" -eq 1 ] || fail "exit status $status with nothing printed, not 1"
        [ ! -e "$scratch/none.pdf" ] || fail "a PDF of nothing was written"
        ;;
    full-disk)
        # A PDF that does not fit fails with the reason and leaves nothing, and an older PDF of
        # its name as it was; /dev/full is refused without a try and stays a device.
        disk=$scratch/disk
        mkdir "$disk"
        mount_or_skip "$disk" size=16k
        run /PT full.fil PDF pdf "$disk/out.pdf"
        [ "$status" -ne 0 ] || fail "exit status 0 into a full file system"
        grep -q 'could not be written: Disk full' "$scratch/err" || fail "no reason on standard error"
        [ -z "$(ls -A "$disk")" ] || fail "left in the full file system: $(ls -A "$disk")"
        printf 'older' >"$disk/out.pdf"
        run /PT full.fil PDF pdf "$disk/out.pdf"
        [ "$status" -ne 0 ] || fail "exit status 0 over an older PDF"
        [ "$(cat "$disk/out.pdf")" = older ] || fail "the older PDF was changed"
        [ "$(ls -A "$disk")" = out.pdf ] || fail "left beside the older PDF: $(ls -A "$disk")"
        run /PT full.fil PDF pdf /dev/full
        [ "$status" -ne 0 ] || fail "exit status 0 into /dev/full"
        grep -q 'could not be written: Path/File access error' "$scratch/err" ||
            fail "no reason for /dev/full on standard error"
        [ -c /dev/full ] || fail "/dev/full is no longer a device"
        ;;
    terminated)
        # Runs ended by SIGTERM at ten moments spread across a print leave nothing in the
        # temporary folder (without a session's runtime folder too) and WIN.INI as it was.
        export XDG_RUNTIME_DIR=''
        before=$(default_printer)
        start=$EPOCHREALTIME
        run /PT full.fil PDF pdf "$out"
        printed "$out"
        length=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
        cp "$win_ini" "$scratch/win.ini.before"
        for i in $(seq 0 9); do
            delay=$(awk -v l="$length" -v i="$i" 'BEGIN { printf "%.3f", l * i / 10 }')
            "$program" /PT full.fil PDF pdf "$out" </dev/null >"$scratch/out" 2>"$scratch/err" &
            pid=$!
            sleep "$delay"
            kill -TERM "$pid" 2>/dev/null
            wait "$pid"
            status=$?
            # Ended by the signal (128 + 15), or done before it came.
            [ "$status" -eq 143 ] || [ "$status" -eq 0 ] || fail "status $status after $delay s"
            [ -z "$(ls -A "$TMPDIR")" ] || fail "left behind after $delay s: $(ls -A "$TMPDIR")"
            cmp -s "$win_ini" "$scratch/win.ini.before" || fail "WIN.INI changed after $delay s"
        done
        [ "$(default_printer)" = "$before" ] || fail "the default printer changed: $(default_printer)"
        ;;
    temp-read-only | temp-full)
        # The temporary folder on a read-only or full file system: the run turns to the
        # runtime folder, and with none says why it cannot print.
        mkdir -p "$scratch/runtime"
        chmod 700 "$scratch/runtime"
        if [ "$case_name" = temp-read-only ]; then
            mount_or_skip "$TMPDIR" ro,size=1m
        else
            mount_or_skip "$TMPDIR" size=16k
        fi
        XDG_RUNTIME_DIR=$scratch/runtime run /PT full.fil PDF pdf "$out"
        printed "$out"
        [ -z "$(ls -A "$scratch/runtime")" ] || fail "left in the runtime folder: $(ls -A "$scratch/runtime")"
        rm -f "$out"
        XDG_RUNTIME_DIR='' run_within 30 /PT full.fil PDF pdf "$out"
        [ "$status" -ne 0 ] || fail "exit status 0 with nowhere to write"
        grep -q 'The form cannot be shown: its drawing could not be written' "$scratch/err" ||
            fail "no reason on standard error"
        [ ! -e "$out" ] || fail "something was printed"
        [ -z "$(left_behind)" ] || fail "left behind: $(left_behind)"
        ;;
    unwritable)
        run /PT full.fil PDF pdf /nonexistent/folder/out.pdf
        [ "$status" -ne 0 ] || fail "exit status 0 although nothing was printed"
        grep -q 'The form was not printed' "$scratch/err" || fail "no reason on standard error"
        [ -z "$(left_behind)" ] || fail "temporary files left behind"
        ;;
    *)
        echo "unknown case $case_name" >&2
        exit 2
        ;;
esac
