#!/usr/bin/env bash
# Validates the files that put the editor into the desktop's menus, software centre and file manager
# with the desktop's own tools: the desktop entry (desktop-file-validate), the AppStream metadata
# (appstreamcli with its network checks, failing on any remark above the pedantic ones; the metadata
# names no address, so that they fetch nothing and pass without a network too) and the file
# types (update-mime-database reads them into a database of their own and must not complain). With a folder, validates the files as installed there
# (a prefix that "cmake --install" filled); without, the ones in the source tree.
# usage: validate-desktop-files.sh [installed prefix]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
if [ $# -ge 1 ]; then
    desktop="$1/share/applications/org.veltrano.Veltrano.desktop"
    metainfo="$1/share/metainfo/org.veltrano.Veltrano.metainfo.xml"
    mime="$1/share/mime/packages/org.veltrano.Veltrano.xml"
else
    desktop="$root/desktop/data/org.veltrano.Veltrano.desktop"
    metainfo="$root/desktop/data/org.veltrano.Veltrano.metainfo.xml"
    mime="$root/desktop/data/org.veltrano.Veltrano.mime.xml"
fi
fail() {
    echo "FAIL: $*"
    exit 1
}
for file in "$desktop" "$metainfo" "$mime"; do
    [ -f "$file" ] || fail "$file is missing"
done

# desktop-file-validate prints hints without failing; any line it prints is a fault here.
report="$(desktop-file-validate "$desktop" 2>&1)" || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The project has no web site of its own yet: an address would name someone else's host, or one that
# does not resolve, which a software centre shows as a broken link.
if grep -nE '(https?|ftp)://' "$metainfo"; then
    fail "$metainfo names an address; the project has no host of its own to name"
fi
appstreamcli validate --strict --no-color "$metainfo" >"$work/appstream.log" 2>&1 || {
    cat "$work/appstream.log"
    fail "appstreamcli does not accept $metainfo"
}

mkdir -p "$work/mime/packages"
cp "$mime" "$work/mime/packages/org.veltrano.Veltrano.xml"
report="$(update-mime-database "$work/mime" 2>&1)" || fail "update-mime-database: $report"
# It warns of the folder not being among the XDG data folders; any other word is about the file.
report="$(grep -v -e "is not in the search path" -e "XDG_DATA_HOME and XDG_DATA_DIRS" -e "environment variables" \
    -e "be able to find it" -e "directories currently searched" -e '^- /' -e '^$' <<<"$report" || true)"
[ -z "$report" ] || fail "update-mime-database: $report"
for type in application/x-veltrano-project application/x-veltrano-recording; do
    [ -f "$work/mime/$type.xml" ] || fail "update-mime-database made no entry for $type"
done
echo "The desktop entry, the AppStream metadata and the file types validate."
