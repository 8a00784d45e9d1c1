#!/usr/bin/env bash
# Removes what `cmake --install` put into PREFIX, as the record it left there names it
# (share/jobform7b/installed-files: the files, then the folders the install made, ending in "/"),
# brings the desktop's databases in PREFIX back to what is left, and removes the folders the
# install made once they are empty. Nothing outside PREFIX is touched.
# Usage: uninstall.sh PREFIX
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PREFIX" >&2; exit 2; }
prefix=$(realpath -m -- "$1")
share=$prefix/share
record=$share/jobform7b/installed-files

if [ ! -f "$record" ]; then
    echo "Nothing of jobform7b is installed in $prefix (no share/jobform7b/installed-files there)."
    exit 0
fi

# The folders the install made: removed at the end, when empty.
folders=()
named_entry=0 named_type=0 named_icon=0
mapfile -t lines <"$record"
for line in "${lines[@]}"; do
    [ -n "$line" ] || continue
    case "/$line" in
        //* | */../* | */.. | */./* | */.)
            echo "Passed over (not a path inside $prefix): $line" >&2
            continue
            ;;
    esac
    path=$prefix/${line%/}
    if [ "${line%/}" != "$line" ]; then
        folders+=("$path")
        continue
    fi
    case $path in
        "$share"/applications/*.desktop) named_entry=1 ;;
        "$share"/mime/packages/*) named_type=1 ;;
        "$share"/icons/hicolor/*) named_icon=1 ;;
    esac
    [ "$path" != "$record" ] || continue
    if [ -L "$path" ] || [ -f "$path" ]; then
        rm -f -- "$path"
        echo "Removed: $path"
    fi
done
rm -f -- "$record"
echo "Removed: $record"

# True when FOLDER holds a file that none of the NAMES (base names) describes.
has_other_files() {
    local folder=$1
    shift
    [ -d "$folder" ] || return 1
    local not=()
    local name
    for name in "$@"; do not+=(! -name "$name"); done
    [ -n "$(find "$folder" -type f "${not[@]}" -print -quit)" ]
}

# Runs TOOL with its arguments when the machine has it; else says the database is out of date.
refresh() {
    local tool=$1 folder=${*: -1}
    if command -v "$tool" >/dev/null; then
        "$@"
        echo "Refreshed: $folder"
    else
        echo "No $tool here: $folder still lists jobform7b until it is refreshed." >&2
    fi
}

# The MIME database: regenerated from the packages that are left, or, with none left, its
# generated files (the caches at its top and a folder of type descriptions a media type) go.
mime=$share/mime
if [ "$named_type" -eq 1 ] && [ -d "$mime" ]; then
    if has_other_files "$mime/packages"; then
        refresh update-mime-database "$mime"
    else
        for name in mime.cache globs globs2 magic aliases subclasses types icons generic-icons \
            XMLnamespaces treemagic version; do
            rm -f -- "${mime:?}/$name"
        done
        for media in "$mime"/*/; do
            [ "$media" != "$mime/packages/" ] || continue
            [ -d "$media" ] || continue
            find "$media" -maxdepth 1 -type f -name '*.xml' -delete
            folders+=("${media%/}")  # made by update-mime-database
        done
        echo "Removed the MIME database of $mime: no other type is left"
    fi
fi

# The desktop entries' MIME cache.
applications=$share/applications
if [ "$named_entry" -eq 1 ] && [ -d "$applications" ]; then
    if [ -n "$(find "$applications" -type f -name '*.desktop' -print -quit)" ]; then
        refresh update-desktop-database -q "$applications"
    else
        rm -f -- "$applications/mimeinfo.cache"
    fi
fi

# The icon theme's cache.
hicolor=$share/icons/hicolor
if [ "$named_icon" -eq 1 ] && [ -d "$hicolor" ]; then
    if has_other_files "$hicolor" icon-theme.cache index.theme; then
        refresh gtk-update-icon-cache -q -t -f "$hicolor"
    else
        rm -f -- "$hicolor/icon-theme.cache"
    fi
fi

# The folders the install made, deepest first, once they are empty.
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | awk '!seen[$0]++ { print length($0) "\t" $0 }' |
    sort -rn | cut -f 2-)
for folder in "${folders[@]}"; do
    if [ "$folder" != "$prefix" ]; then rmdir -- "$folder" 2>/dev/null || true; fi
done
echo "jobform7b is uninstalled from $prefix."
