#!/usr/bin/env bash
# Exports a project package with the editor's own producer, as a script of the user's does: starts
# Veltrano on the package (on $DISPLAY, with a private session bus of its own), asks the opened project
# over the editor's scripting bus to export itself to the movie, waits for the export's end and closes
# the editor. A recording bundle (.vlrec) lands in the new project the editor opens, which is exported
# once it holds the recording. What the editor prints goes to the log.
# usage: export-sample.sh <Veltrano> <package.vlproj | bundle.vlrec> <movie.mp4> <log>
# Ends with status 0 once the movie is written; otherwise prints one line saying why.
set -uo pipefail
veltrano="$1" package="$2" movie="$3" log="$4"
V=org.veltrano.Veltrano
R=/org/veltrano/Veltrano
call() { timeout 20 gdbus call --session --dest $V --object-path "$@"; }
get() { call "$1" --method org.freedesktop.DBus.Properties.Get "$V.$2" "$3"; }

[ -n "${DISPLAY:-}" ] || {
  echo "export-sample.sh needs a display"
  exit 1
}
command -v gdbus >/dev/null || {
  echo "gdbus (libglib2.0-bin) is not installed"
  exit 1
}
rm -f "$movie"
# A bus and a runtime folder of its own: an editor the user (or a test) runs elsewhere owns the
# editor's name on the session bus, so that a second start would hand the package to it, and holds the
# lock of the usual runtime folder.
. "$(dirname "$0")/../../../scripts/session-bus.sh"
session_bus_pid=
runtime="$(mktemp -d)"
editor=
cleanup() {
  [ -z "$editor" ] || { kill "$editor" 2>/dev/null && wait "$editor" 2>/dev/null; }
  [ -z "$session_bus_pid" ] || kill "$session_bus_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
start_session_bus
XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "$veltrano" "$package" >"$log" 2>&1 &
editor=$!

# The project whose path is the package's, once the editor has opened it, or the one the recording
# has given a length (within two minutes).
project=
for _ in $(seq 1200); do
  kill -0 "$editor" 2>/dev/null || break
  for p in $(get $R Application projects 2>/dev/null | grep -o "$R/project/[0-9]*"); do
    case "$package" in
      *.vlrec | *.vlrec/)
        case "$(get "$p" Project duration 2>/dev/null)" in "(<0.0>,)" | "") ;; *) project="$p" ;; esac ;;
      *)
        case "$(get "$p" Project path 2>/dev/null)" in *"$package"*) project="$p" ;; esac ;;
    esac
  done
  [ -n "$project" ] && break
  sleep 0.1
done
[ -n "$project" ] || {
  echo "Veltrano did not open $package (its messages are in $log)"
  exit 1
}
call "$project" --method $V.Project.exportToFile "{'file': <'$movie'>}" >/dev/null || {
  echo "Veltrano did not start the export of $package (its messages are in $log)"
  exit 1
}
# exportStatus: 0 while running, 1 written, 2 cancelled, 3 failed (within ten minutes).
status=
for _ in $(seq 6000); do
  status="$(get "$project" Project exportStatus 2>/dev/null | grep -o -- '-\?[0-9]\+' | head -n 1)"
  case "$status" in 1 | 2 | 3) break ;; esac
  kill -0 "$editor" 2>/dev/null || break
  sleep 0.1
done
[ "$status" = 1 ] && [ -s "$movie" ] || {
  echo "Veltrano could not export $package (its messages are in $log)"
  exit 1
}
