#!/usr/bin/env bash
# Runs an installed VtRecorder by hand as a user does, on the caller's private X server of 1280 x 800:
# command lines it cannot record are refused at once with one sentence and status 31, leaving nothing
# (an area off the screen or larger than a movie holds, a word of its own, no editor and no input, no
# display); a folder it cannot write is refused with an error file in the user's own folder alone,
# never in the temporary folder every login writes; -c 1 -f FOLDER -n NAME records the bundle
# NAME.vlrec whole; and its manual page says where the names of microphones and cameras are found, in
# the user's words.
# usage: installed-recorder.sh <installed tree>   (DISPLAY names the 1280 x 800 screen)
set -euo pipefail
prefix="$(cd "$1" && pwd)"
recorder="$prefix/bin/VtRecorder"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
# The text here is what the recorder says; its leaks are checked by its own tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A temporary folder every login may write, as /tmp, and a runtime folder of the user's own. No editor
# of this user's listens on this command channel.
shared="$work/shared" runtime="$work/run"
mkdir -p "$shared" "$runtime"
chmod 1777 "$shared"
chmod 700 "$runtime"
export TMPDIR="$shared" XDG_RUNTIME_DIR="$runtime" VT_RECORDER_CHANNEL_SUFFIX="installed-recorder-$$"
out="$work/recordings"
mkdir -p "$out"

refused=" Nothing was recorded; see VtRecorder --help."
no_editor="VtRecorder: no editor started this recorder, and without one it records only when told what to record and where: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA, and -f NAME.vlrec (such as VtRecorder --screen -f Recording.vlrec).$refused"
no_display="the screen cannot be recorded: DISPLAY is not set. Start VtRecorder in the desktop session whose screen it records, or set DISPLAY to its display (such as :0)."
too_large="a movie is at most 65535 pixels wide and high."
# Each row: the line the recorder prints, then its arguments, one a line up to a blank line: "@" stands
# for the recordings' folder, "(empty)" for an empty argument, "(none)" for no argument at all, and
# "(no display)" first runs it without DISPLAY.
while IFS= read -r says; do
    arguments=()
    while IFS= read -r argument && [ "$argument" != "" ]; do
        [ "$argument" = "(empty)" ] && argument=""
        arguments+=("${argument//@/$out}")
    done
    status=0
    environment=()
    if [ "${arguments[0]}" = "(no display)" ]; then
        environment=(-u DISPLAY)
        arguments=("${arguments[@]:1}")
    fi
    [ "${arguments[0]}" = "(none)" ] && arguments=()
    timeout 60 env "${environment[@]}" "$recorder" "${arguments[@]}" >"$work/out" 2>"$work/err" </dev/null || status=$?
    [ "$status" -eq 31 ] && [ "$(cat "$work/out")" = "$says" ] || {
        cat "$work/out" "$work/err"
        fail "VtRecorder ${arguments[*]} ended with status $status, without saying only: $says"
    }
    [ -z "$(ls -A "$out")" ] || fail "VtRecorder ${arguments[*]} left $(ls -A "$out")"
done <<ROWS
VtRecorder: the width (-w) cannot be 65536: $too_large$refused
--screen
-w
65536
-f
@/a.vlrec

VtRecorder: the width (-w) cannot be 99999: $too_large$refused
--screen
-w
99999
-f
@/a.vlrec

VtRecorder: the width (-w) cannot be 70000: $too_large$refused
--screen
-w
70000
-f
@/a.vlrec

VtRecorder: the height (-h) cannot be 70000: $too_large$refused
--screen
-h
70000
-f
@/a.vlrec

VtRecorder: the area of 500 x 800 at 1200, 0 does not lie inside the screen it records (1280 x 800 at 0, 0): give -x and -y of at least 0 and 0, -x plus -w of at most 1280 and -y plus -h of at most 800.$refused
--screen
-x
1200
-w
500
-f
@/a.vlrec

VtRecorder: "extra" is no option: each value follows its option (such as -f NAME.vlrec), and a value with spaces is given in quotes.$refused
--screen
-f
@/x.vlrec
extra

$no_editor
(none)

$no_editor
-f
@/x

VtRecorder: -f is given no path: give the recording's path, such as -f NAME.vlrec.$refused
-f
(empty)

VtRecorder: nothing to record was given: give --screen, -a MICROPHONE, --systemAudio or -v CAMERA.$refused
-f
@/x.vlrec

VtRecorder: $no_display$refused
(no display)
--screen
-f
@/x.vlrec

ROWS

# A folder it cannot make: the reason, and the error file the editor would read in the user's own
# folder, in the words of the command line; nothing in the folder every login writes.
: >"$work/a-file"
status=0
"$recorder" --screen -f "$work/a-file/x.vlrec" >"$work/out" 2>"$work/err" </dev/null || status=$?
[ "$status" -eq 31 ] && grep -qxF "VtRecorder: nothing was recorded: the folder $work/a-file/x.vlrec cannot be made: Not a directory. Give -f a place you can write to." "$work/out" || {
    cat "$work/out" "$work/err"
    fail "VtRecorder -f <below a file> ended with status $status without saying why"
}
[ -z "$(ls -A "$shared")" ] || fail "VtRecorder left $(ls -A "$shared") in the temporary folder every login writes"
error_file="$runtime/veltrano/recorderError.txt"
[ -f "$error_file" ] || fail "VtRecorder left no error file in $runtime/veltrano"
[ "$(stat -c %a "$runtime/veltrano")" = 700 ] && [ "$(stat -c %a "$error_file")" = 600 ] ||
    fail "the recorder's error file or its folder is open to others"
grep -qF "<string>The folder $work/a-file/x.vlrec cannot be made: Not a directory. Give -f a place you can write to.</string>" \
    "$error_file" && ! grep -q "Preferences" "$error_file" || {
    cat "$error_file"
    fail "the error file of a recorder started by hand does not hold the reason it printed"
}

# -n NAME names the bundle NAME.vlrec, recorded whole.
"$recorder" --screen -c 1 -f "$out/dir" -n second >"$work/named.out" 2>"$work/named.err" </dev/null &
recorder_pid=$!
for _ in $(seq 300); do
    grep -qx "%running" "$work/named.out" && break
    kill -0 "$recorder_pid" 2>/dev/null || break
    sleep 0.1
done
# The length of the recording itself.
sleep 1
kill -INT "$recorder_pid" 2>/dev/null || true
status=0
wait "$recorder_pid" || status=$?
[ "$status" -eq 0 ] || {
    cat "$work/named.out" "$work/named.err"
    fail "VtRecorder --screen -c 1 -f <folder> -n second ended with status $status"
}
[ "$(ls -A "$out/dir")" = second.vlrec ] || fail "VtRecorder -n second made $(ls -A "$out/dir"), not second.vlrec"
for file in project.xml screen.mov cursorlocation.dat cursorImageData.dat; do
    [ -s "$out/dir/second.vlrec/$file" ] || fail "the bundle -n second made lacks $file: $(ls "$out/dir/second.vlrec")"
done

# The manual page: where missing folders go and the names of microphones and cameras are found, none
# of the editor's or the codecs' own words, and no default the text contradicts.
page="$prefix/share/man/man1/VtRecorder.1.gz"
[ -f "$page" ] || fail "VtRecorder's manual page was not installed"
LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" >"$work/page.txt" 2>/dev/null || fail "man cannot show VtRecorder's manual page"
for text in "that are missing are made" "pactl list short sources" "pactl set-default-source" "arecord -l" \
    "ls /dev/video*" "v4l2-ctl --list-devices" "-n [ --name ] NAME" "-b [ --project ]" "-c [ --commandline ] MODE"; do
    grep -qF -- "$text" "$work/page.txt" || {
        cat "$work/page.txt"
        fail "VtRecorder's manual page does not say \"$text\""
    }
done
for word in bundleToLumrec lumrecFileName Lumrec KRY2 KRDR "(=0)" "combined settings" "hand-off"; do
    if grep -F -- "$word" "$work/page.txt"; then
        fail "VtRecorder's manual page says \"$word\""
    fi
done

echo "The installed VtRecorder refused what it cannot record and said why."
