#!/usr/bin/env bash
# Installs the build into a scratch prefix, moves the installed tree elsewhere and runs the programs
# from there on a private X server: the editor shows the sample package, the exporter exports it and
# the recorder records two seconds of the screen with the installed codec plug-in, and a second of the
# whole screen started by hand into a bundle named by its path, and refuses by hand what it cannot
# record (installed-recorder.sh). The installed files
# must name no folder of the build tree in their run paths, so that nothing is taken from it.
# Given an installed tree (a prefix such as the usr folder of an unpacked package), it runs that tree
# instead of installing the build.
# usage: installed-programs.sh <build folder> <VtSampleProject> <leak suppressions> [<installed tree>]
set -euo pipefail
build="$1" sample_maker="$2" suppressions="$3" given_tree="${4:-}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
cleanup() {
    [ -n "${recorder_pid:-}" ] && kill "$recorder_pid" 2>/dev/null || true
    [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "${session_bus_pid:-}" ] && kill "$session_bus_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
# Waits up to 30 seconds for the recorder started in the background as $recorder_pid to say on its
# output file $1 that it records; else shows its output and its log $2 and fails with the message $3.
wait_until_recording() {
    for _ in $(seq 300); do
        grep -qx "%running" "$1" && break
        kill -0 "$recorder_pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -qx "%running" "$1" || {
        cat "$1" "$2"
        fail "$3"
    }
}

if [ -n "$given_tree" ]; then
    prefix="$(cd "$given_tree" && pwd)"
else
    # Stripped, the sanitizer build's programs install as small as a release build's.
    cmake --install "$build" --prefix "$work/installed" --strip >"$work/install.log" || {
        cat "$work/install.log"
        fail "the install failed"
    }
    mv "$work/installed" "$work/moved"
    prefix="$work/moved"
fi
for program in Veltrano KryCrashReporter VtExporter VtRecorder; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program was not installed"
done
[ -f "$prefix/share/veltrano/actions.plist" ] || fail "the resources were not installed in share/veltrano"
[ -d "$prefix/share/veltrano/help" ] || fail "the help pages were not installed"
component="$prefix/share/veltrano/KRY2.component"
[ -f "$component" ] || fail "KRY2.component does not lead to the installed codec plug-in"
case "$(readlink -f "$component")" in
    "$prefix"/lib*/veltrano/*) ;;
    *) fail "KRY2.component leads to $(readlink -f "$component"), outside the library folder" ;;
esac
# Our libraries are the programs' own, apart from the libraries other programs link; a program lies
# among them, not among the resources.
[ -z "$(find "$prefix"/lib* -maxdepth 2 -name 'libVtBase.so*' -not -path '*/veltrano/*')" ] ||
    fail "libVtBase is installed outside the library folder's veltrano folder"
if [ -e "$prefix/share/veltrano/CrashAudioCheck" ]; then
    case "$(readlink -f "$prefix/share/veltrano/CrashAudioCheck")" in
        "$prefix"/lib*/veltrano/CrashAudioCheck) ;;
        *) fail "share/veltrano/CrashAudioCheck is no link to the program in the library folder" ;;
    esac
fi

# No installed file looks for its libraries in the build tree, and the moved programs find them all
# in the moved tree.
while IFS= read -r -d '' file; do
    if head -c 4 "$file" | grep -q $'\x7fELF'; then
        if readelf -d "$file" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
            fail "$file names the build tree in its run path: $(readelf -d "$file" | grep -E 'R(UN)?PATH')"
        fi
    fi
done < <(find "$prefix" -type f -print0)
for program in Veltrano VtExporter VtRecorder KryCrashReporter; do
    ldd "$prefix/bin/$program" >"$work/ldd"
    if grep -q "not found" "$work/ldd"; then
        fail "$program lacks libraries: $(grep 'not found' "$work/ldd")"
    fi
    if ! grep -qE "=> $prefix/(bin/\.\./)?lib[^ ]*/libVtBase.so" "$work/ldd"; then
        fail "$program does not take libVtBase from the installed tree: $(grep VtBase "$work/ldd")"
    fi
done

export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
# Whatever the caller set, the programs look for their resources beside themselves.
unset VELTRANO_RESOURCES
"$sample_maker" "$work/sample" >/dev/null
package="$work/sample/sample.vlproj"

# The exporter exports the sample to a movie FFmpeg reads.
"$prefix/bin/VtExporter" --project "$work/sample/sample.xml" --combinedSettings "$work/sample/sample-mp4.plist" \
    --outputFile "$work/sample.mp4" >"$work/exporter.log" 2>&1 || {
    cat "$work/exporter.log"
    fail "the installed VtExporter did not export the sample"
}
frames="$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=nb_read_frames -of csv=p=0 \
    "$work/sample.mp4")"
[ "${frames:-0}" -gt 0 ] || fail "the exported movie has no pictures"

# A private X server with a window manager, and a session bus of our own when the caller has none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    . "$root/scripts/session-bus.sh"
    start_session_bus
fi
. "$root/scripts/private-display.sh"
start_private_display 1280x800x24 || fail "$private_display_failure"
export QT_QPA_PLATFORM=xcb

# The editor shows the sample package's project window: its preview holds the sample's colour bars.
shot="$work/window.png"
"$prefix/bin/Veltrano" --screenshot "$shot" "$package" >"$work/veltrano.out" 2>"$work/veltrano.log" || {
    tail -n 30 "$work/veltrano.log"
    fail "the installed Veltrano did not show the sample project"
}
[ -s "$shot" ] || fail "the installed Veltrano saved no picture of its window"
. "$root/desktop/tests/colour-bars.sh"
shows_colour_bars "$shot" || fail "the editor's window does not show the sample's colour bars"

# The recorder records two seconds of the screen into a recording bundle with the installed codec.
recordings="$work/recordings"
mkdir -p "$recordings"
"$prefix/bin/VtRecorder" --screen -x 0 -y 0 -w 320 -h 240 -f"$recordings" -b -nInstalled.vlrec \
    -q"$component" -F15 --KRY2 -K90 -M1048576 --recoveryDirectoryPath="$recordings/Installed.vlrec" \
    -c 1 >"$work/recorder.out" 2>"$work/recorder.log" &
recorder_pid=$!
wait_until_recording "$work/recorder.out" "$work/recorder.log" "the installed VtRecorder did not start recording"
# The length of the recording itself, not a wait for something to happen.
sleep 2
kill -INT "$recorder_pid"
status=0
wait "$recorder_pid" || status=$?
recorder_pid=
[ "$status" -eq 0 ] || {
    cat "$work/recorder.out" "$work/recorder.log"
    fail "the installed VtRecorder ended with status $status"
}
[ -f "$recordings/Installed.vlrec/project.xml" ] || fail "the recording bundle has no project document"
packets="$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 \
    "$recordings/Installed.vlrec/screen.mov")"
[ "${packets:-0}" -gt 0 ] || fail "the recorded screen movie has no pictures"

# Started by hand with only the obvious options, and no editor running, the recorder records the whole
# screen at once into a whole bundle named by its path: the movie, the pointer's and the window's data
# and the project the editor opens.
by_hand="$recordings/By hand.vlrec"
"$prefix/bin/VtRecorder" --screen -f "$by_hand" >"$work/by-hand.out" 2>"$work/by-hand.log" &
recorder_pid=$!
wait_until_recording "$work/by-hand.out" "$work/by-hand.log" "VtRecorder --screen -f <bundle> did not start recording"
# The length of the recording itself.
sleep 1
kill -INT "$recorder_pid"
status=0
wait "$recorder_pid" || status=$?
recorder_pid=
[ "$status" -eq 0 ] || {
    cat "$work/by-hand.out" "$work/by-hand.log"
    fail "VtRecorder --screen -f <bundle> ended with status $status"
}
for file in project.xml screen.mov screen.bif cursorlocation.dat cursoraction.dat frontmost.dat recordingregion.dat \
    dirtyrect.dat cursorImageData.dat; do
    [ -s "$by_hand/$file" ] || fail "the bundle VtRecorder --screen -f made lacks $file: $(ls "$by_hand")"
done
packets="$(ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=nb_read_packets -of csv=p=0 \
    "$by_hand/screen.mov")"
[ "${packets:-0}" -gt 0 ] || fail "the screen movie VtRecorder --screen -f recorded has no pictures"
size="$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=p=0:s=x "$by_hand/screen.mov")"
[ "$size" = "1280x800" ] || fail "VtRecorder --screen recorded $size, not the whole 1280x800 screen"
grep -qF 'src="screen.mov" ' "$by_hand/project.xml" && grep -qF 'rect="(0,0,1280,800)"' "$by_hand/project.xml" ||
    fail "the bundle's project does not lay out its whole-screen movie: $(head -c 600 "$by_hand/project.xml")"
# It is as complete as the editor's recordings: the exporter exports it with nothing to warn of.
"$prefix/bin/VtExporter" -p "$by_hand" -o "$work/by-hand.mp4" >"$work/by-hand-export.log" 2>&1 || {
    cat "$work/by-hand-export.log"
    fail "the installed VtExporter did not export the bundle VtRecorder --screen -f made"
}
if grep -E "\[(warn|error)\]" "$work/by-hand-export.log"; then
    fail "the installed VtExporter warned exporting the bundle VtRecorder --screen -f made"
fi

# By hand the recorder refuses at once what it cannot record, saying why and leaving nothing, names the
# bundle of -n NAME NAME.vlrec, and its manual page says where the names it takes are found.
"$root/desktop/tests/installed-recorder.sh" "$prefix"

# The desktop finds the installed entry, metadata, file types, icons and screenshot; they validate, and
# the file types name the sample package and the bundle the installed recorder made.
"$root/desktop/tests/validate-desktop-files.sh" "$prefix"
for file in icons/hicolor/256x256/apps/org.veltrano.Veltrano.png icons/hicolor/scalable/apps/org.veltrano.Veltrano.svg \
    icons/hicolor/48x48/mimetypes/application-x-veltrano-project.png \
    icons/hicolor/48x48/mimetypes/application-x-veltrano-recording.png veltrano/screenshots/project-window.png; do
    [ -s "$prefix/share/$file" ] || fail "share/$file was not installed"
done
"$root/desktop/tests/file-types.sh" "$prefix" "$build/bin/VtMimeTypeOf" "$package" "$recordings/Installed.vlrec"

echo "The installed programs ran from $prefix."
