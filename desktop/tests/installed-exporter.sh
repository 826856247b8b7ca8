#!/usr/bin/env bash
# Runs an installed VtExporter as a user of the installed tree alone does: on the sample package with
# its screen recording (recorded by the installed VtRecorder with the installed codec plug-in), named
# by its folder, with no codec plug-in and no settings file given; on the sample's project of its
# movie alone with each export settings file the help names; on the recording bundle itself, in the
# canvas the editor's preferences give it; on the bundle without its screen movie, which it refuses
# naming the movie unless asked to export it offline; and with the editor's own option files, which it
# refuses, pointing at the presets.
# usage: installed-exporter.sh <installed tree> <VtSampleProject> <VtSampleScene>
set -euo pipefail
prefix="$(cd "$1" && pwd)" sample_maker="$2" scene="$3"
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
exporter="$prefix/bin/VtExporter"
resources="$prefix/share/veltrano"
presets="$resources/ExporterSettings"
unset VELTRANO_RESOURCES
# A user of the tree's own, with no preferences of the editor until this script gives some.
export XDG_CONFIG_HOME="$work/config"
# What is checked here is what the installed exporter makes. Its leaks are checked by its own tests in
# the build tree; here the leak checker's stop of the process at exit, whose tracer has crashed now and
# then on a loaded machine after a finished export, would fail a run that did its work.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The movie's first picture stream as "<codec>,<width>,<height>,<pictures>".
pictures_of() {
    ffprobe -v error -select_streams v:0 -count_packets -show_entries stream=codec_name,width,height,nb_read_packets \
        -of csv=p=0 "$1" 2>/dev/null || true
}
# The brightest luma of any picture of the movie (16 is black).
brightest_of() {
    ffprobe -v error -f lavfi -i "movie=$1,signalstats" -show_entries frame_tags=lavfi.signalstats.YMAX \
        -of csv=p=0 2>/dev/null | sort -n | tail -n 1
}
# Exports with the arguments to the movie and checks that it holds pictures of the size.
exports() {
    local movie="$1" size="$2"
    shift 2
    "$exporter" "$@" -o "$movie" >"$work/exporter.log" 2>&1 || {
        tail -n 20 "$work/exporter.log"
        fail "the installed VtExporter $* did not export"
    }
    local found
    found="$(pictures_of "$movie")"
    case "$found" in
        "h264,$size,"[1-9]*) ;;
        *) fail "VtExporter $* wrote $movie with pictures \"$found\", not H.264 at $size" ;;
    esac
}

# The help names where the presets lie and each of them; the folder holds those and no others.
"$exporter" --help >"$work/help" || fail "VtExporter --help ended with an error"
grep -qxF "  $presets:" "$work/help" || {
    cat "$work/help"
    fail "the help does not name the presets' folder $presets"
}
offered="$(sed -n 's/^    \([^ ]*\.plist\)   .*/\1/p' "$work/help" | sort)"
shipped="$(cd "$presets" && ls -- *.plist | sort)"
[ -n "$offered" ] && [ "$offered" = "$shipped" ] ||
    fail "the help offers the presets \"$offered\", the package holds \"$shipped\""

# The sample recording, made with the installed recorder and codec plug-in as scripts/run makes it.
"$root/editor/tools/sample/record-sample.sh" "$prefix/bin/VtRecorder" "$resources/KRY2.component" "$scene" \
    "$work/recording" >"$work/recording.log" 2>&1
[ "$(cat "$work/recording/status" 2>/dev/null)" = recorded ] || {
    cat "$work/recording.log"
    fail "the installed VtRecorder made no sample recording"
}
bundle="$work/recording/Sample Recording.vlrec"
"$sample_maker" --recording "$bundle" "$work/sample" >/dev/null
package="$work/sample/sample.vlproj"
grep -q "screen.mov" "$package/project.xml" || fail "the sample package shows no screen recording"

# The movie's first sound stream's codec.
sound_of() {
    ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 "$1" 2>/dev/null || true
}

# The package by its folder, with the installed codec plug-ins and the default preset.
exports "$work/sample.mp4" 1280,720 -p "$package"
[ "$(sound_of "$work/sample.mp4")" = aac ] || fail "the sample's movie has no AAC sound"
# Each preset, on the sample's project of its three seconds of colour bars and tone alone (the movie
# the package shows after the recording): a preset decides the movie's size and codecs whatever the
# project, and the whole package is exported above. 0 x 0 is the canvas's size.
for file in $shipped; do
    case "$file" in
        *1080p*) size=1920,1080 ;;
        *) size=1280,720 ;;
    esac
    extension=mp4
    [ "$file" = MOV.plist ] && extension=mov
    exports "$work/${file%.plist}.$extension" "$size" -p "$work/sample/sample.xml" -s "$presets/$file"
    [ "$(sound_of "$work/${file%.plist}.$extension")" = aac ] || fail "the preset $file wrote no AAC sound"
done
# The sample installed with the programs, as their help offers it.
exports "$work/installed-sample.mp4" 1280,720 -p "$resources/sample/sample.vlproj"
# Work that goes as asked prints nothing.
[ ! -s "$work/exporter.log" ] || {
    cat "$work/exporter.log"
    fail "the installed VtExporter printed messages exporting the installed sample"
}
# The recording bundle, as the editor opens it into a new project: with no display to take a share
# of, at the recording's own size; in the fixed canvas the editor's preferences name, the recording
# shrunk into it between black bars.
(
    unset DISPLAY
    exports "$work/recording.mp4" 1280,720 -p "$bundle"
    mkdir -p "$XDG_CONFIG_HOME/Veltrano"
    printf '[General]\nCanvasPercentFlag=true\nCanvasWidth=640\nCanvasHeight=400\n' \
        >"$XDG_CONFIG_HOME/Veltrano/Veltrano.conf"
    exports "$work/recording-640.mp4" 640,400 -p "$bundle"
    rm "$XDG_CONFIG_HOME/Veltrano/Veltrano.conf"
)
[ "$(brightest_of "$work/recording.mp4")" -gt 100 ] || fail "the exported recording shows nothing"

# The bundle without its screen movie: refused naming the movie, with nothing written; exported with
# nothing drawn where the movie was when --allowOfflineMedia asks for it.
offline="$work/offline/Offline.vlrec"
mkdir -p "$work/offline"
cp -a "$bundle" "$offline"
rm "$offline/screen.mov"
(
    unset DISPLAY
    status=0
    "$exporter" -p "$offline" -o "$work/offline.mp4" >"$work/offline.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] &&
        grep -qxF "error: media file not available: $offline/screen.mov: the file is missing" "$work/offline.log" &&
        grep -qxF "error: the project's media are not all available; nothing was exported (--allowOfflineMedia renders them offline)" \
            "$work/offline.log" || {
        cat "$work/offline.log"
        fail "VtExporter ended with status $status on a bundle without its screen movie, without naming it"
    }
    [ ! -e "$work/offline.mp4" ] || fail "VtExporter wrote a movie of a bundle without its screen movie"
    exports "$work/offline.mp4" 1280,720 -p "$offline" --allowOfflineMedia
)
[ "$(brightest_of "$work/offline.mp4")" -le 24 ] ||
    fail "the bundle exported offline shows a picture where its screen movie was"

# The bundle with an empty screen movie, as a recording that failed as it started leaves it: refused
# naming the movie as empty, with nothing written; exported with nothing drawn where the movie was when
# --allowOfflineMedia asks for it, as a missing movie is.
empty="$work/empty/Empty.vlrec"
mkdir -p "$work/empty"
cp -a "$bundle" "$empty"
: >"$empty/screen.mov"
(
    unset DISPLAY
    status=0
    "$exporter" -p "$empty" -o "$work/empty.mp4" >"$work/empty.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] &&
        grep -qxF "error: media file not available: $empty/screen.mov: the file is empty" "$work/empty.log" || {
        cat "$work/empty.log"
        fail "VtExporter ended with status $status on a bundle with an empty screen movie, without naming it"
    }
    [ ! -e "$work/empty.mp4" ] || fail "VtExporter wrote a movie of a bundle with an empty screen movie"
    # Named from beside it, the bundle is taken as the whole path it names there, and the movie is named
    # by that path (its document names the movie inside it).
    status=0
    (cd "$work/empty" && "$exporter" -p Empty.vlrec -o "$work/empty.mp4") >"$work/empty.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] &&
        grep -qxF "error: media file not available: $(cd "$work/empty" && pwd -P)/Empty.vlrec/screen.mov: the file is empty" \
            "$work/empty.log" || {
        cat "$work/empty.log"
        fail "VtExporter -p Empty.vlrec ended with status $status without naming Empty.vlrec/screen.mov"
    }
    exports "$work/empty.mp4" 1280,720 -p "$empty" --allowOfflineMedia
)
[ "$(brightest_of "$work/empty.mp4")" -le 24 ] ||
    fail "the bundle with an empty screen movie exported offline shows a picture where the movie was"

# Refusals say what, why and what to do, in the program's own words and never a C++ exception's,
# before anything is written. Each row: the arguments (one to a line, ended by an empty line), then
# the start of the line the refusal prints.
refused="$work/refused"
mkdir -p "$refused/folder"
head -c "$(($(wc -c <"$package/project.xml") / 2))" "$package/project.xml" >"$refused/cut.xml"
while IFS= read -r expected; do
    IFS=$'\t' read -r -a words <<<"${expected%%$'\t'=*}"
    line="${expected#*$'\t'=}"
    status=0
    "$exporter" "${words[@]}" >"$work/refusal.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] && grep -qF -- "$line" "$work/refusal.log" && ! grep -qi "exception" "$work/refusal.log" || {
        cat "$work/refusal.log"
        fail "VtExporter ${words[*]} ended with status $status without saying: $line"
    }
    [ -z "$(ls -A "$refused/folder")" ] && [ ! -e "$refused/o.txt" ] && [ ! -e "$refused/o" ] && [ ! -e "$refused/out.mp4" ] ||
        fail "VtExporter ${words[*]} wrote into $refused: $(ls -A "$refused" "$refused/folder")"
done <<ROWS
-p	$package	-o	$refused/none/out.mp4	=error: the folder $refused/none for the movie does not exist; nothing was exported (make the folder first, or give -o a path in a folder that exists)
-p	$package	-o	$refused/folder	=error: the movie's path $refused/folder is a folder; nothing was exported (give the movie a file name, such as $refused/folder/movie.mp4)
-p	$package	-o	$refused/out.mp4	--foo	=error: --foo is not an option of VtExporter; nothing was exported (VtExporter --help lists the options)
-p	$package	-o	$refused/folder/a.mp4	-o	$refused/folder/b.mp4	=error: -o (--outputFile) was given more than once; nothing was exported (give it once)
-o	$refused/folder/out.mp4	-p	=error: -p (--project) needs a value; nothing was exported
-p	$refused/cut.xml	-o	$refused/folder/out.mp4	=error: the project document $refused/cut.xml cannot be read: 
-p	$package	-o	$refused/o.txt	=error: the settings write an MP4 file (.mp4), but $refused/o.txt is named with the extension .txt; nothing was exported (name it $refused/o.mp4)
-p	$package	-o	$refused/o	=error: the settings write an MP4 file (.mp4), but $refused/o is named without an extension; nothing was exported (name it $refused/o.mp4)
ROWS

# The manual page made from the help lists each option alone on its line with its text below it
# (help2man tells them apart only by two spaces), in the words of the help.
page="$prefix/share/man/man1/VtExporter.1.gz"
[ -f "$page" ] || fail "the manual page share/man/man1/VtExporter.1.gz was not installed"
MANWIDTH=200 man -l "$page" >"$work/page.txt" 2>/dev/null || fail "man cannot show $page"
options="$(grep -E '^  -' "$work/help" | sed -E 's/^  //; s/  .*//; s/ +$//')"
[ -n "$options" ] || fail "the help lists no options"
while IFS= read -r option; do
    # A tag shorter than the page's indent shares its line with its text, as man lays out any page.
    [ "${#option}" -lt 7 ] && continue
    grep -qxF "       $option" "$work/page.txt" || {
        grep -F -- "$option" "$work/page.txt"
        fail "the manual page of VtExporter does not put $option on a line of its own"
    }
done <<<"$options"
if grep -niE "combined settings|lumrec|KRY2|KRDR" "$work/page.txt"; then
    fail "the manual page of VtExporter uses words a user cannot know"
fi

# The editor's own option files are refused with where the export settings files are.
for file in "$resources"/Default_Export_Settings_*.plist; do
    status=0
    "$exporter" -p "$package" -s "$file" -o "$work/refused.mp4" >"$work/refused.log" 2>&1 || status=$?
    [ "$status" -eq 1 ] && grep -qF "the presets in $presets are export settings files" "$work/refused.log" || {
        cat "$work/refused.log"
        fail "VtExporter -s $file ended with status $status without naming the presets"
    }
    [ ! -e "$work/refused.mp4" ] || fail "VtExporter -s $file wrote a movie"
done

# A movie already there is left as it is unless -y says to replace it.
printf 'a movie of the user' >"$work/taken.mp4"
status=0
"$exporter" -p "$package" -o "$work/taken.mp4" >"$work/taken.log" 2>&1 || status=$?
[ "$status" -eq 1 ] && grep -qxF "error: the movie $work/taken.mp4 already exists; nothing was exported (give --replaceOutputFile to replace it, or another -o)" "$work/taken.log" || {
    cat "$work/taken.log"
    fail "VtExporter ended with status $status over an existing movie without refusing it"
}
[ "$(cat "$work/taken.mp4")" = "a movie of the user" ] || fail "VtExporter replaced an existing movie unasked"
exports "$work/taken.mp4" 1280,720 -p "$package" -y

echo "The installed VtExporter exported the sample package with its recording and each preset."
