#!/usr/bin/env bash
# Takes the picture of the editor that the AppStream metadata shows in software centres, at build time:
# the real program, on a private X server with a window manager, shows the sample package and saves a
# picture of its project window. Nothing of the user's is read or changed: the editor runs with a home,
# a runtime folder and defaults of its own.
# usage: take-screenshot.sh <Veltrano> <VtSampleProject> <picture.png>
set -euo pipefail
veltrano="$1" sample_maker="$2" picture="$3"
work="$(mktemp -d)"
cleanup() {
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "take-screenshot: $*" >&2
    exit 1
}

# A build's sanitizers report the libraries' leftovers at the end: the picture is all that counts here.
# The last value of an option wins, so that the caller's own leak setting goes before ours.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" TMPDIR="$work"
mkdir -p "$XDG_CONFIG_HOME/Veltrano" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nwelcomeFlag=0\n' >"$XDG_CONFIG_HOME/Veltrano/Veltrano.conf"
"$sample_maker" "$work/sample" >/dev/null

. "$(dirname "$0")/../scripts/private-display.sh"
start_private_display 1280x800x24 || fail "$private_display_failure"
export QT_QPA_PLATFORM=xcb

mkdir -p "$(dirname "$picture")"
"$veltrano" --screenshot "$work/shot.png" "$work/sample/sample.vlproj" >"$work/veltrano.out" 2>"$work/veltrano.log" || {
    tail -n 30 "$work/veltrano.log" >&2
    fail "the editor did not show the sample project"
}
mv "$work/shot.png" "$picture"
