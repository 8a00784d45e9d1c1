#!/usr/bin/env bash
# Installs the built program with the real `cmake --install` of its build tree into a scratch
# prefix and checks what the desktop makes of it: the menu entry (desktop-file-validate), the
# type of .fil files (update-mime-database, gio), the manual page (groff, man), and that
# `./install --uninstall` leaves nothing behind, or only what other programs have there.
# Usage: install.sh BUILD SOURCE SCRATCH CASE
set -u
build=$1
source_dir=$2
scratch=$3
case_name=$4

rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/files"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
unset XDG_DATA_HOME XDG_DATA_DIRS
prefix=$scratch/prefix
share=$prefix/share
log=$scratch/log

fail() {
    echo "FAIL ($case_name): $*" >&2
    echo "--- last output:" >&2
    cat "$log" >&2
    exit 1
}

# Installs the build tree into PREFIX (default $prefix), the output in $log.
install_into() {
    cmake --install "$build" --prefix "${1:-$prefix}" >"$log" 2>&1 || fail "cmake --install failed"
}
uninstall_from() {
    bash "$source_dir/install" --uninstall "${1:-$prefix}" >"$log" 2>&1 ||
        fail "./install --uninstall failed"
}
# The key's value in the installed desktop entry ($1: the entry, $2: the key).
entry_value() { sed -n "s/^$2=//p" "$1"; }
# The content type gio gives a file, with the prefix's types before the system's.
content_type() {
    XDG_DATA_HOME=$share XDG_DATA_DIRS=$share:/usr/share \
        gio info -a standard::content-type "$1" 2>>"$log" | sed -n 's/^ *standard::content-type: //p'
}

type=application/x-fill-in-data
entry=$share/applications/jobform7b.desktop

case $case_name in
    entry)
        install_into
        [ -x "$prefix/bin/jobform7b" ] || fail "no program in bin"
        # The user guide's pictures go beside it, each as the guide has it.
        pictures=$(cd "$source_dir/docs/images" && find . -type f |
            sed 's|^\./|share/doc/jobform7b/docs/images/|')
        # shellcheck disable=SC2086 # one picture a word
        expected=$(printf '%s\n' bin/jobform7b libexec/jobform7b-desktop share/applications/jobform7b.desktop \
            share/doc/jobform7b/README.md share/doc/jobform7b/docs/user-guide.md $pictures \
            share/icons/hicolor/scalable/apps/jobform7b.svg share/jobform7b/installed-files \
            share/man/man1/jobform7b.1 share/mime/packages/jobform7b.xml | sort)
        [ "$(grep -v '/$' "$share/jobform7b/installed-files" | sort)" = "$expected" ] ||
            fail "the record lists: $(cat "$share/jobform7b/installed-files")"
        for picture in $pictures; do
            cmp -s "$source_dir/docs/images/${picture##*/}" "$prefix/$picture" ||
                fail "$picture is not the guide's"
        done
        desktop-file-validate "$entry" >"$log" 2>&1 || fail "desktop-file-validate failed"
        [ ! -s "$log" ] || fail "desktop-file-validate warned"
        [ "$(entry_value "$entry" Exec)" = "$prefix/libexec/jobform7b-desktop %f" ] ||
            fail "Exec is wrong"
        [ "$(entry_value "$entry" Name)" = "Application For Employment" ] || fail "Name is wrong"
        [ "$(entry_value "$entry" Icon)" = jobform7b ] || fail "Icon is wrong"
        [ "$(entry_value "$entry" MimeType)" = "$type;" ] || fail "MimeType is wrong"
        # The start script chooses the folder when the form starts.
        ! grep -q '^Path=' "$entry" || fail "Path= in the entry"
        # The databases were refreshed: the entry opens the type, and the icon is in the cache.
        grep -qx "$type=jobform7b.desktop;" "$share/applications/mimeinfo.cache" ||
            fail "the entry is not in mimeinfo.cache"
        [ -s "$share/icons/hicolor/icon-theme.cache" ] || fail "no icon cache"
        XDG_DATA_HOME=$share XDG_DATA_DIRS=$share:/usr/share gio mime "$type" >"$log" 2>&1
        grep -q 'Default application for .*: jobform7b.desktop' "$log" ||
            fail "gio does not open the type with the entry"
        ;;
    desktop-start)
        # Started from the desktop, the form runs in the user's documents folder (the one
        # xdg-user-dirs names, else ~/Documents, else the home folder), whatever folder the
        # desktop starts it in: its settings file shows where.
        mkdir -p "$XDG_CONFIG_HOME" "$HOME/.local/bin"  # a folder that was there before
        install_into "$HOME/.local"
        start=$HOME/.local/libexec/jobform7b-desktop
        cp "$source_dir/tests/e2e/full.fil" "$scratch/files/app.fil"
        # what the user has, the folder the settings file must be in
        while read -r setup expected; do
            rm -rf "$HOME/Documents" "$HOME/My Papers" "$XDG_CONFIG_HOME/user-dirs.dirs"
            find "$HOME" -name jobform7b.ini -delete
            # shellcheck disable=SC2016 # $HOME is for xdg-user-dir to expand
            case $setup in
                documents) mkdir "$HOME/Documents" ;;
                user-dirs) mkdir "$HOME/My Papers" &&
                    printf 'XDG_DOCUMENTS_DIR="$HOME/My Papers"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs" ;;
            esac
            (cd "$scratch/files" && TARSEL_ROOT=$scratch/tarsel QT_QPA_PLATFORM=offscreen \
                "$start" /PT "$scratch/files/app.fil" PDF pdf "$scratch/out.pdf") >"$log" 2>&1 ||
                fail "$setup: the start script did not print"
            [ -f "$HOME/$expected/jobform7b.ini" ] ||
                fail "$setup: settings in $(find "$scratch" -name jobform7b.ini), expected ~/$expected"
            [ ! -e "$scratch/files/jobform7b.ini" ] || fail "$setup: settings beside the file opened"
        done <<EOF
documents Documents
user-dirs My Papers
none .
EOF
        uninstall_from "$HOME/.local"
        [ "$(cd "$HOME/.local" && find . -mindepth 1)" = ./bin ] ||
            fail "left in ~/.local: $(find "$HOME/.local" -mindepth 1)"
        ;;
    mime)
        install_into
        [ -f "$share/mime/$type.xml" ] || fail "update-mime-database did not take the type"
        [ -s "$share/mime/mime.cache" ] || fail "no MIME cache"
        # Run again, it says nothing about the type's description.
        XDG_DATA_DIRS=$share:/usr/share update-mime-database "$share/mime" >"$log" 2>&1 ||
            fail "update-mime-database failed"
        [ ! -s "$log" ] || fail "update-mime-database complained"
        cd "$scratch/files" || exit 1
        cp "$source_dir/tests/e2e/full.fil" app.fil
        cp app.fil renamed
        cp app.fil renamed.form
        cp app.fil APP.FIL
        cp "$source_dir/tests/data/lowercase_header.fil" lower.fil
        printf 'FormNumber=jobform7b\r\n[FIL=HEADER]\r\n' >late-header
        printf 'Just some notes\n' >notes
        # file, the type it must have (renamed files by their first line, the rest by name)
        while read -r file expected; do
            actual=$(content_type "$file")
            [ "$actual" = "$expected" ] || fail "$file is '$actual', expected '$expected'"
        done <<EOF
app.fil $type
renamed $type
renamed.form $type
APP.FIL $type
lower.fil $type
late-header text/plain
notes text/plain
EOF
        ;;
    manual)
        install_into
        page=$share/man/man1/jobform7b.1
        groff -man -ww -z "$page" >"$log" 2>&1 || fail "groff failed"
        [ ! -s "$log" ] || fail "groff warned"
        MANWIDTH=80 man -l "$page" 2>"$log" | col -b >"$scratch/page" || fail "man failed"
        [ ! -s "$log" ] || fail "man warned"
        for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' ENVIRONMENT FILES 'SEE ALSO'; do
            grep -qx "$section" "$scratch/page" || fail "no section $section"
        done
        # Every switch the program lists, with an example of its use.
        "$prefix/bin/jobform7b" '/?' >"$scratch/usage" 2>"$log" || fail "/? failed"
        switches=$(grep -o '^/[A-Z?]*' "$scratch/usage")
        [ "$(echo "$switches" | wc -l)" -eq 9 ] || fail "the usage lists: $switches"
        sed 's/^[[:space:]]*//' "$scratch/page" >"$scratch/lines"
        for switch in $switches; do
            grep -qF "jobform7b $switch " "$scratch/lines" || grep -qxF "jobform7b $switch" "$scratch/lines" ||
                fail "no example of $switch"
        done
        for name in TARSEL_ROOT jobform7b.ini win.ini autosave.fil eformlog.txt jobform7b.hlp; do
            grep -q "$name" "$scratch/page" || fail "$name is not described"
        done
        ;;
    uninstall)
        # Alone in an empty prefix: nothing at all is left, and a second uninstall says so.
        install_into
        uninstall_from
        [ -d "$prefix" ] || fail "the prefix itself was removed"
        [ -z "$(find "$prefix" -mindepth 1)" ] || fail "left behind: $(find "$prefix" -mindepth 1)"
        uninstall_from
        grep -q 'Nothing of jobform7b is installed' "$log" || fail "a second uninstall did not say so"
        # The same with the prefix given by a way round.
        install_into "$scratch/files/../prefix"
        uninstall_from
        [ -z "$(find "$prefix" -mindepth 1)" ] || fail "left behind: $(find "$prefix" -mindepth 1)"

        # Beside another program: its files, its type, its entry and its icon stay in the
        # refreshed databases, and so does a folder that was empty before.
        mkdir -p "$share/applications" "$share/mime/packages" "$share/icons/hicolor/48x48/apps" \
            "$share/other-empty"
        printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other %%f\nMimeType=text/x-other;\n' \
            >"$share/applications/other.desktop"
        printf '<?xml version="1.0"?>\n<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">\n<mime-type type="text/x-other"><comment>Other</comment><glob pattern="*.oth"/></mime-type>\n</mime-info>\n' \
            >"$share/mime/packages/other.xml"
        cp "$source_dir/assets/icon.svg" "$share/icons/hicolor/48x48/apps/other.svg"
        find "$share" -type f | sort >"$scratch/before"
        install_into
        uninstall_from
        find "$share" -type f ! -name mime.cache ! -name mimeinfo.cache ! -name icon-theme.cache \
            ! -path "$share/mime/*" -o -path "$share/mime/packages/*" | sort >"$scratch/after"
        diff "$scratch/before" "$scratch/after" >"$log" || fail "other files changed"
        [ -d "$share/other-empty" ] || fail "a folder that was empty before was removed"
        [ -z "$(find "$prefix" -name '*jobform7b*' -o -name "${type#*/}*")" ] ||
            fail "left behind: $(find "$prefix" -name '*jobform7b*' -o -name "${type#*/}*")"
        grep -q 'text/x-other=other.desktop' "$share/applications/mimeinfo.cache" ||
            fail "mimeinfo.cache lost the other entry"
        ! grep -q jobform7b "$share/applications/mimeinfo.cache" || fail "mimeinfo.cache keeps the entry"
        grep -qa 'x-other' "$share/mime/mime.cache" || fail "mime.cache lost the other type"
        ! grep -qa "$type" "$share/mime/mime.cache" || fail "mime.cache keeps the type"
        [ -s "$share/icons/hicolor/icon-theme.cache" ] || fail "the icon cache was not kept"
        ! grep -qa jobform7b "$share/icons/hicolor/icon-theme.cache" || fail "the icon cache keeps the icon"
        ;;
    destdir)
        # Staged for a package: everything under DESTDIR, the entry for the real prefix, no
        # database generated (the package manager does that), the record relative to the prefix.
        DESTDIR=$scratch/stage cmake --install "$build" --prefix /usr/local >"$log" 2>&1 ||
            fail "cmake --install failed"
        staged=$scratch/stage/usr/local
        # Only the files of the record, no database beside them.
        [ "$(cd "$scratch/stage" && find . -type f | sed 's|^\./usr/local/||' | sort)" = \
            "$(grep -v '/$' "$staged/share/jobform7b/installed-files" | sort)" ] ||
            fail "staged: $(find "$scratch/stage" -type f)"
        [ "$(entry_value "$staged/share/applications/jobform7b.desktop" Exec)" = \
            "/usr/local/libexec/jobform7b-desktop %f" ] || fail "Exec is not the installed start script"
        grep -qx "exec '/usr/local/bin/jobform7b' \"\$@\"" "$staged/libexec/jobform7b-desktop" ||
            fail "the start script does not run the installed program"
        ! grep -q '^Path=' "$staged/share/applications/jobform7b.desktop" || fail "Path= in a package"
        grep -qx bin/jobform7b "$staged/share/jobform7b/installed-files" || fail "the record is not relative"
        ;;
    *)
        echo "unknown case $case_name" >&2
        exit 2
        ;;
esac
