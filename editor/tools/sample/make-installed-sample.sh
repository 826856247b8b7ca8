#!/usr/bin/env bash
# Makes the sample the package installs, as scripts/run makes the one it opens: the project package
# with the screen recording made at build time when there is one, with colour bars only otherwise.
# usage: make-installed-sample.sh <VtSampleProject> <recording folder> <sample folder> <stamp>
set -euo pipefail
maker="$1" recording_folder="$2" sample="$3" stamp="$4"
# The maker's leftovers at exit are no concern of the sample's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
rm -rf "$sample"
recording="$recording_folder/Sample Recording.vlrec"
if [ "$(cat "$recording_folder/status" 2>/dev/null)" != recorded ] ||
    ! "$maker" --recording "$recording" "$sample" >/dev/null; then
    echo "make-installed-sample: no screen recording for the sample; it shows colour bars only" >&2
    rm -rf "$sample"
    "$maker" "$sample" >/dev/null
fi
[ -f "$sample/sample.vlproj/project.xml" ] || {
    echo "make-installed-sample: $maker made no sample package in $sample" >&2
    exit 1
}
touch "$stamp"
