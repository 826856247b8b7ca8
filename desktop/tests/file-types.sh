#!/usr/bin/env bash
# Checks the installed file types of an installed tree on real packages and bundles, as the desktop
# looks them up: a MIME database made of the tree's types alone (in a scratch data folder, the tree
# is not changed) names each path by its extension, a project package or a recording bundle, a kind
# of folder with its own icon, while a lookup by content sees the folder that it is; the tree's desktop
# entry is the program that opens both types.
# usage: file-types.sh <installed prefix> <VtMimeTypeOf> <package.vlproj | bundle.vlrec> ...
set -euo pipefail
prefix="$1" mime_type_of="$2"
shift 2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

data="$work/data"
mkdir -p "$data/mime/packages" "$data/applications" "$work/home/.config"
cp "$prefix/share/mime/packages/org.veltrano.Veltrano.xml" "$data/mime/packages/"
cp "$prefix/share/applications/org.veltrano.Veltrano.desktop" "$data/applications/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$data" XDG_DATA_DIRS="$data:/usr/share"
update-mime-database "$data/mime" >/dev/null 2>&1 || fail "update-mime-database did not read the installed types"
update-desktop-database "$data/applications" || fail "update-desktop-database did not read the desktop entry"

for path in "$@"; do
    [ -d "$path" ] || fail "$path is not a folder"
    case "$path" in
        *.vlproj) type=application/x-veltrano-project ;;
        *.vlrec) type=application/x-veltrano-recording ;;
        *) fail "$path is neither a package nor a bundle" ;;
    esac
    read -r _ by_name by_content icon kind < <("$mime_type_of" "$path")
    [ "$by_name" = "$type" ] || fail "$path is $by_name by its name, not $type"
    [ "$by_content" = inode/directory ] || fail "$path is $by_content by its content"
    [ "$icon" = "${type/\//-}" ] || fail "the icon of $type is $icon"
    [ "$kind" = folder ] || fail "$type is not a kind of folder"
    # A folder inside is a plain folder again.
    mkdir -p "$work/inside"
    read -r _ by_name _ < <("$mime_type_of" "$work/inside")
    case "$by_name" in application/x-veltrano-*) fail "a plain folder is $by_name" ;; esac
    handler="$(xdg-mime query default "$type")"
    [ "$handler" = org.veltrano.Veltrano.desktop ] || fail "$type opens with '$handler'"
done
