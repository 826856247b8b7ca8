#!/usr/bin/env bash
# Runs the four programs with no display at all: --help and --version answer and end with status 0, and
# the editor and the crash reporter started without a display say why they cannot start and end with
# status 1.
# usage: usage-without-display.sh <version> <Veltrano> <KryCrashReporter> <VtExporter> <VtRecorder>
set -uo pipefail
version="$1" veltrano="$2" reporter="$3" exporter="$4" recorder="$5"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# Runs a program without a display (nor a platform that needs none) and checks its status, and that its
# standard output (or error) holds the given line.
check() {
    local expected_status="$1" stream="$2" expected="$3"
    shift 3
    # A program that waits for a display or for commands instead of answering is ended after a minute.
    timeout 60 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" >"$work/out" 2>"$work/err" </dev/null
    local status=$?
    if [ "$status" -ne "$expected_status" ]; then
        echo "FAIL: $* ended with status $status, not $expected_status; it wrote:"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    elif ! grep -qxF -- "$expected" "$work/$stream"; then
        echo "FAIL: $* did not write the line \"$expected\" on its standard $stream; it wrote:"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    fi
}

check 0 out "Veltrano $version" "$veltrano" --version
check 0 out "usage: Veltrano [--help] [--version] [--screenshot <file.png>] [project.vlproj ...]" "$veltrano" --help
check 0 out "usage: Veltrano [--help] [--version] [--screenshot <file.png>] [project.vlproj ...]" "$veltrano" -h
check 0 out "       Veltrano --start-recording | --stop-recording" "$veltrano" --help
check 1 err "Veltrano needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set)" "$veltrano"
check 1 err "Veltrano needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set)" "$veltrano" "$work/some.vlproj"
check 0 out "KryCrashReporter $version" "$reporter" --version
check 0 out "usage: KryCrashReporter [--help] [--version] <crash file>" "$reporter" --help
check 1 err "KryCrashReporter needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set)" "$reporter"
check 1 err "KryCrashReporter needs a graphical display (no DISPLAY or WAYLAND_DISPLAY is set)" "$reporter" \
    "$work/crash-hand-off.plist"
check 0 out "VtExporter $version" "$exporter" --version
check 0 out "VtRecorder $version" "$recorder" --version

[ "$failures" -eq 0 ] || exit 1
echo "The programs answered without a display."
