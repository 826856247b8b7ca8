#!/usr/bin/env bash
# Records the sample's screen recording with the real recorder: a private X server of 1280 x 720 with
# a window manager, a private sound server whose null sink plays a short tone, VtRecorder recording
# the whole screen with the system's sound, and VtSampleScene playing the desktop scene on it.
# usage: record-sample.sh <VtRecorder> <KeloCodec plug-in> <VtSampleScene> <folder>
# The folder receives "Sample Recording.vlrec" (the recorder's bundle) and "scene.txt" (where the
# scene's windows lay and the pointer's path). Where something it needs cannot start, it says so in
# one line, leaves no bundle and still ends with status 0, so that a build falls back to the colour
# bars; "status" in the folder says "recorded" or why not. Every wait has a deadline.
set -uo pipefail
recorder="$1" codec="$2" scene_program="$3" out="$4"
bundle_name="Sample Recording.vlrec"

mkdir -p "$out"
rm -rf "$out/$bundle_name" "$out/scene.txt" "$out/status"
work="$(mktemp -d)"
pids=()
cleanup() {
  [ -n "${tone_module:-}" ] && pactl unload-module "$tone_module" >/dev/null 2>&1
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

give_up() {
  echo "No sample recording ($1): the sample shows colour bars only. docs/building.md names the packages that make it."
  echo "$1" >"$out/status"
  rm -rf "$out/$bundle_name"
  exit 0
}

# The sound server's client, never waiting on a server that does not answer.
pactl() { timeout 10 /usr/bin/env pactl "$@"; }

# Polls a command until it succeeds, for at most $1 tenths of a second.
wait_for() {
  local tenths="$1"
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Polls, for at most $1 tenths of a second and while process $2 runs, until file $3 has a line that
# starts with $4: whether it came.
wait_for_line() {
  local tenths="$1" pid="$2" file="$3" start="$4"
  for _ in $(seq "$tenths"); do
    grep -q "^$start" "$file" && return 0
    ended "$pid" && return 1
    sleep 0.1
  done
  return 1
}

for program in Xvfb openbox pulseaudio pactl; do
  type -P "$program" >/dev/null || give_up "$program is not installed"
done

. "$(dirname "$0")/../../../scripts/private-display.sh"
start_private_display 1280x720x24
display_status=$?
pids+=(${xvfb_pid:+"$xvfb_pid"} ${wm_pid:+"$wm_pid"})
[ "$display_status" = 0 ] || give_up "$private_display_failure"

# A sound server of our own with a null sink, unless one is given.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
if [ -z "${PULSE_SERVER:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --use-pid-file=no --load=module-native-protocol-unix "--load=module-null-sink sink_name=samplesink" \
    >/dev/null 2>&1 &
  pids+=($!)
  wait_for 150 timeout 10 pactl info >/dev/null 2>&1 || give_up "the private sound server did not start"
  pactl set-default-sink samplesink >/dev/null 2>&1 || give_up "the sound server took no null sink"
  sink=samplesink
else
  pactl info >/dev/null 2>&1 || give_up "the sound server $PULSE_SERVER does not answer"
  sink="$(pactl get-default-sink 2>/dev/null)"
fi

# The scene's windows first, so the recording starts on them.
mkfifo "$work/go"
"$scene_program" "$out/scene.txt" <"$work/go" >"$work/scene.out" 2>"$work/scene.err" &
scene_pid=$!
pids+=($scene_pid)
exec 4>"$work/go"
wait_for_line 150 "$scene_pid" "$work/scene.out" ready || give_up "the scene did not show: $(head -c 200 "$work/scene.err")"

"$recorder" --screen -x 0 -y 0 -w 1280 -h 720 -F 30 --KRY2 -K 90 -M 1048576 -q "$codec" --systemAudio \
  -f "$out" -b -n "$bundle_name" "--recoveryDirectoryPath=$out/$bundle_name" -c 1 \
  >"$work/recorder.out" 2>"$work/recorder.err" &
recorder_pid=$!
pids+=($recorder_pid)
# Until it records, or it has ended without recording.
wait_for_line 300 "$recorder_pid" "$work/recorder.out" %running || give_up "the recorder did not start: $(tail -c 300 "$work/recorder.err")"

# A tone through the null sink while the first three seconds play.
tone_module="$(pactl load-module module-sine "sink=$sink" frequency=660 2>/dev/null)"
echo go >&4
wait_for 150 grep -q '^quiet' "$work/scene.out"
[ -n "$tone_module" ] && pactl unload-module "$tone_module" >/dev/null 2>&1
tone_module=
wait_for 300 ended "$scene_pid" || give_up "the scene did not end"
wait "$scene_pid" || give_up "the scene failed: $(head -c 200 "$work/scene.err")"

# SIGINT ends the recording: the recorder finishes its movies and writes the bundle.
kill -INT "$recorder_pid"
wait_for 600 ended "$recorder_pid" || give_up "the recorder did not end its recording"
wait "$recorder_pid" || give_up "the recorder failed: $(tail -c 300 "$work/recorder.err")"
[ -s "$out/$bundle_name/screen.mov" ] && [ -f "$out/$bundle_name/project.xml" ] ||
  give_up "the recorder left no whole bundle"
echo recorded >"$out/status"
