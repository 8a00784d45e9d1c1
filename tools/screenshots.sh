#!/usr/bin/env bash
# Makes the pictures of the user guide (docs/user-guide.md) anew, into docs/images/.
#
#     tools/screenshots.sh
#
# Builds the Release program as ./run does (in build/screenshots), starts a screen of its own
# (Xvfb, 1024x768, with the openbox window manager), runs the form there on a sample data file in a scratch folder with its
# own HOME and TARSEL_ROOT, drives it with xdotool and takes the pictures with ImageMagick's
# import. Besides the build, nothing outside the scratch folder and docs/images/ is touched, and
# docs/images/ only when every picture was taken; the scratch folder, the screen and the program
# are gone when the script ends, however it ends. About half a minute once the program is built.
#
# The pictures come out the same on every run for the same program: the form's clock stands at a
# fixed date (libfaketime), the sample file and its time are fixed, the fonts are the Liberation
# fonts alone, the widget style is Fusion, CUPS is out of reach (so the print dialog shows the PDF
# printer alone), and the About box's build time is the clock's (SOURCE_DATE_EPOCH).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
images="$here/docs/images"
# The scratch folder has a fixed path because it shows in the pictures of the Save and print
# dialogs.
scratch=/tmp/jobform7b-screenshots
# The form's clock: the sample file's date.
clock="2026-03-04 09:30:00"

die() {
    echo "tools/screenshots.sh: $*" >&2
    exit 1
}

# shellcheck source-path=SCRIPTDIR/..
source "$here/cmake/deps.sh"
jf_install_packages "${JF_RUN_PACKAGES[@]}" xvfb xdotool imagemagick openbox x11-utils \
    libfaketime
faketime_lib=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$') ||
    die "libfaketime.so.1 not found"
liberation=$(dirname "$(dpkg -L fonts-liberation | grep -m1 '\.ttf$')") ||
    die "the Liberation fonts were not found"

# The program, built as ./run builds it but in a folder of its own, so that the About box's build
# time can stand at the form's clock (SOURCE_DATE_EPOCH, which GCC's __DATE__ and __TIME__ follow)
# without touching the build ./run starts. Without ccache, which would hand back an object built
# elsewhere with another time.
build="$here/build/screenshots"
jf_configure "$build" -DCMAKE_BUILD_TYPE=Release -DJF_BUILD_TESTS=OFF
CCACHE_DISABLE=1 SOURCE_DATE_EPOCH=$(date -u -d "$clock UTC" +%s) \
    cmake --build "$build" -j2 --target jobform7b >&2
program="$build/jobform7b"

# --- the scratch folder, the screen, and their end ---------------------------------------

xvfb_pid=""
openbox_pid=""
program_pid=""
cleanup() {
    local status=$?
    for pid in $program_pid $openbox_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $program_pid $openbox_pid $xvfb_pid; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
    exit $status
}

if [ -e "$scratch" ]; then
    # A folder left by a run that was killed outright; one that is running keeps its pid there.
    if [ -f "$scratch/pid" ] && kill -0 "$(cat "$scratch/pid")" 2>/dev/null; then
        die "another run is busy in $scratch"
    fi
    rm -rf "$scratch"
fi
mkdir -m 0700 "$scratch"
trap cleanup EXIT
trap 'exit 130' INT TERM
echo $$ >"$scratch/pid"

home="$scratch/ann"
forms="$home/forms"
mkdir -p "$forms" "$scratch/tarsel" "$scratch/runtime" "$scratch/raw"
chmod 0700 "$scratch/runtime"

# Fonts: the Liberation fonts alone, Arial and the form's other faces mapped onto them.
cat >"$scratch/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$liberation</dir>
  <cachedir>$scratch/fontcache</cachedir>
  <match target="pattern"><edit name="family" mode="append_last"><string>sans-serif</string></edit></match>
  <alias binding="same"><family>Arial</family><accept><family>Liberation Sans</family></accept></alias>
  <alias binding="same"><family>Helvetica</family><accept><family>Liberation Sans</family></accept></alias>
  <alias binding="same"><family>Times New Roman</family><accept><family>Liberation Serif</family></accept></alias>
  <alias binding="same"><family>Courier New</family><accept><family>Liberation Mono</family></accept></alias>
  <alias><family>sans-serif</family><prefer><family>Liberation Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>Liberation Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Liberation Mono</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
  </match>
</fontconfig>
EOF

# The sample: a filled form of a made-up applicant (the SSN is one of those kept for examples).
tab=$'\t'
sed 's/$/\r/' >"$forms/applicant.fil" <<EOF
[FIL=HEADER]
FormNumber=jobform7b
FormRevision=1.00
FilSeqNumber=1
UserID=
CompanyID=
FilIsMailed=False

[FIL=DATA]
FormNumber(0)=jobform7b
todaydate(0)=March 04, 2026
lastnam(0)=Delgado
firstnam(0)=Rosa
midi(0)=M
ssnum(0)=987-65-4321
street1(0)=218 Juniper Court
city1(0)=Springfield
state1(0)=IL
zip1(0)=62704
street2(0)=77 Orchard Lane
city2(0)=Decatur
state2(0)=IL
zip2(0)=62521
prephon1(0)=217
phone1(0)=555-0134
refby(0)=Samuel Ortiz
prephon2(0)=217
phone2(0)=555-0188
age(0)=YES
posdes(0)=Office Manager
saldes(0)=\$48,500.00
datavil(0)=April 13, 2026
evrwkbef(0)=NO
evrapbef(0)=NO
retohere(0)=NO
empnow(0)=YES
willref(0)=YES
emgcont(0)=Luis Delgado
relation(0)=Brother
emgtele(0)=217-555-0161
emrgadd(0)=15 Walnut Street
emgcity(0)=Springfield
emgstate(0)=IL
emgzip(0)=62702
ifyesexp(0)=
empfrm1(0)=08/02/2021
empto1(0)=02/27/2026
naademp1(0)=Prairie State Insurance${tab}400 Monroe Street${tab}Springfield, IL 62701
salbeg1(0)=3,200
salend1(0)=3,900
pos1(0)=Office Coordinator
realev1(0)=Looking for a${tab}manager's post
empfrm2(0)=06/15/2017
empto2(0)=07/30/2021
naademp2(0)=Lincoln Dental Group${tab}1200 Wabash Avenue${tab}Springfield, IL 62704
salbeg2(0)=2,400
salend2(0)=2,950
pos2(0)=Receptionist
realev2(0)=A larger office
empfrm3(0)=09/01/2014
empto3(0)=06/01/2017
naademp3(0)=Capitol Books${tab}22 Sixth Street${tab}Springfield, IL 62701
salbeg3(0)=1,500
salend3(0)=1,800
pos3(0)=Sales Associate
realev3(0)=Finished college
yes1(0)=0
no1(0)=1
no2(0)=0
yes2(0)=1
yes3(0)=1
no3(0)=0
EOF
touch -d "$clock UTC" "$forms/applicant.fil"

# A free display from 20 up; Xvfb refuses one that is taken, and the next is tried.
for n in $(seq 20 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
done
[ -n "$xvfb_pid" ] || die "no free display for Xvfb between :20 and :99"

export HOME="$home" TARSEL_ROOT="$scratch/tarsel" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_CACHE_HOME="$home/.cache" FONTCONFIG_FILE="$scratch/fonts.conf"
export LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC QT_QPA_PLATFORM=xcb QT_STYLE_OVERRIDE=Fusion
export CUPS_SERVER="$scratch/no-cups.sock"
unset WAYLAND_DISPLAY QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    QT_FONT_DPI SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS

openbox >"$scratch/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    die "openbox did not start (see $scratch/openbox.log)"

# --- driving the program --------------------------------------------------------------------

# The visible top-level windows of the program whose title matches the pattern $1 (a regular
# expression), one id a line.
windows_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$program_pid" ] && echo "$id"
    done
    return 0
}

# Waits up to 10 s for the window $2 (a description for the message of a failure), titled $3 (a
# regular expression) and none of the windows $4...; sets the variable named $1 to its id.
wait_window() {
    local var=$1 what=$2 pattern=$3
    shift 3
    local id known
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || die "the program ended while waiting for $what"
        for id in $(windows_named "$pattern"); do
            for known in "$@"; do [ "$id" = "$known" ] && continue 2; done
            printf -v "$var" '%s' "$id"
            return 0
        done
        sleep 0.1
    done
    die "$what did not appear (no window titled '$pattern' within 10 s)"
}

# Waits up to 10 s for the window $1 to be gone (closed or hidden).
wait_gone() {
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    die "the window '$(xdotool getwindowname "$1" 2>/dev/null)' did not close"
}

# Waits up to 5 s for a menu of the program to open (an unmanaged window) and sets popup_x,
# popup_y, popup_w and popup_h to its place on the screen.
wait_popup() {
    local id info
    for _ in $(seq 50); do
        for id in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
            info=$(xwininfo -id "$id" 2>/dev/null) || continue
            grep -q 'Override Redirect State: yes' <<<"$info" || continue
            read -r popup_x popup_y popup_w popup_h < <(awk '
                /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
                /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}' <<<"$info")
            return 0
        done
        sleep 0.1
    done
    die "the menu did not open"
}

# Opens the menu with the key $1 and waits for it.
open_menu() {
    keys "$1"
    wait_popup
}

# Keys to the program's active window.
keys() { xdotool key --delay 60 "$@"; }

# Writes the picture $2 as $1.png, small: no metadata, 256 colours without dithering (the text
# stays crisp).
keep() {
    convert "$2" -strip +dither -colors 256 \
        -define png:exclude-chunks=date,time,tEXt,zTXt -define png:compression-level=9 \
        "PNG8:$stage/$1.png"
    echo "  $1.png" >&2
}

# The pixels of the picture $1, for comparing.
pixels() { convert "$1" -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

# Takes the picture $1 of what `import $2...` captures once the screen holds still (two captures
# in a row alike).
capture() {
    local name=$1 first="$scratch/raw/first.png" second="$scratch/raw/second.png"
    shift
    for _ in $(seq 30); do
        import "$@" "$first"
        sleep 0.05
        import "$@" "$second"
        if [ "$(pixels "$first")" = "$(pixels "$second")" ]; then
            keep "$name" "$second"
            return 0
        fi
        sleep 0.1
    done
    die "the screen did not settle for $name.png"
}

# capture for a picture with a blinking text cursor: of a dozen captures over more than a blink,
# the darkest that shows twice, which has the cursor.
capture_blinking() {
    local name=$1 i
    shift
    for i in $(seq 12); do
        import "$@" "$scratch/raw/blink$i.png"
        sleep 0.1
    done
    local chosen
    chosen=$(for i in $(seq 12); do
        echo "$(convert "$scratch/raw/blink$i.png" -format '%[fx:mean]' info:)" \
            "$(pixels "$scratch/raw/blink$i.png")" "$i"
    done | sort -g | awk '{ if (++seen[$2] == 2) { print $3; exit } }')
    [ -n "$chosen" ] || die "the screen did not settle for $name.png"
    keep "$name" "$scratch/raw/blink$chosen.png"
}

# The picture $1 of the window $2 with its frame and title.
capture_window() { capture "$1" -frame -window "$2"; }

# The picture $1 of the screen's part $2 (WIDTHxHEIGHT+X+Y).
capture_region() { capture "$1" -window root -crop "$2" +repage; }

# The picture $1 of the open menu: the main window from its top left to a little past the menu.
capture_menu() {
    capture_region "$1" "$((popup_x + popup_w + 24))x$((popup_y + popup_h + 12 - main_y))+0+$main_y"
    keys Escape
}

stage="$scratch/images"
mkdir -p "$stage"
echo "Pictures for $images:" >&2

cd "$forms"
LD_PRELOAD="$faketime_lib" FAKETIME="@$clock" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$program" applicant.fil >&2 &
program_pid=$!
# The mouse stays away from everything it could light up.
xdotool mousemove 1023 767

# The main window fills the screen; the splash (the About box without its OK button), of the
# same title, goes away at a click.
title='^Application For Employment \(Face\)$'
main=""
for _ in $(seq 100); do
    for id in $(windows_named "$title"); do
        width=$(xwininfo -id "$id" | awk '/Width:/ {print $2}')
        [ "${width:-0}" -ge 1000 ] && main=$id
    done
    [ -n "$main" ] && break
    kill -0 "$program_pid" 2>/dev/null || die "the program ended before its window appeared"
    sleep 0.1
done
[ -n "$main" ] || die "the form's window did not appear (no window titled '$title' within 10 s)"
for id in $(windows_named "$title"); do
    if [ "$id" != "$main" ]; then
        xdotool mousemove --window "$id" 20 20 click 1 mousemove 1023 767
        wait_gone "$id"
    fi
done
main_y=$(xwininfo -id "$main" | awk '/Absolute upper-left Y/ {print $4}')
xdotool windowactivate --sync "$main"
# The ids of the windows the pictures are taken of, set by wait_window.
help="" picker="" save="" print="" about="" quote=""

capture_window form-filled "$main"

open_menu alt+f
capture_menu file-menu
open_menu alt+o
capture_menu options-menu
open_menu alt+w
capture_menu window-menu

# F12 brings the part "Employment Desired" into view with its first field, Position, in the
# focus; two Tabs on is the field Date You Can Start. It lies at this place of the window then.
date_x=845 date_y=$((main_y + 116))
date_crop="350x50+640+$((main_y + 90))"
keys F12
# A double quote is refused with a message.
xdotool type '"'
wait_window quote "the message on a double quote" '^Double Quote ERROR!$'
capture_window double-quote "$quote"
keys Return
wait_gone "$quote"
keys Tab Tab
xdotool type --delay 80 "5/4"
capture_blinking date-typing -window root -crop "$date_crop" +repage
keys F1
wait_window help "the help window" '^Help - '
capture_window field-help "$help"
xdotool windowactivate --sync "$help" key alt+F4
wait_gone "$help"
xdotool windowactivate --sync "$main"
keys Tab
capture_region date-tidied "$date_crop"

xdotool mousemove "$date_x" "$date_y" click --repeat 2 --delay 80 1 mousemove 1023 767
wait_window picker "the date picker" '^[A-Z][a-z]+ [0-9][0-9], [0-9]{4}$'
capture_window date-picker "$picker"
keys Escape
wait_gone "$picker"

keys alt+v
wait_window save "the Save dialog" '^Save Fill-In Form File As:$'
xdotool type --delay 40 "rosa-delgado.fil"
capture_blinking save-dialog -frame -window "$save"
keys Escape
wait_gone "$save"

keys ctrl+p
wait_window print "the print dialog" '^Print$'
capture_window print-dialog "$print"
keys Escape
wait_gone "$print"

open_menu alt+h
keys a
wait_window about "the About box" "$title" "$main"
capture_window about "$about"
keys Return
wait_gone "$about"

# File, Exit: the question whether to save the changes (Enter is No), or the confirmation when
# nothing changed (Enter is OK); either way the program ends.
open_menu alt+f
keys x
wait_window question "the question of File, Exit" '^Exit Application For Employment \(Face\)$'
keys Return
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && die "the program did not end after File, Exit"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || die "the program ended with status $status"

mkdir -p "$images"
rm -f "$images"/*.png
cp "$stage"/*.png "$images/"
echo "Done: $(find "$stage" -name '*.png' | wc -l) pictures in $images." >&2
