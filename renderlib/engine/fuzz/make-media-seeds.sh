#!/usr/bin/env bash
# Writes the media fuzz target's seeds with the ffmpeg program: movies and sounds of a few frames, one
# per codec and container the readers meet, each a few kilobytes, into MediaFileSeeds/ beside this
# script (or the folder given).
set -euo pipefail
out="${1:-$(cd "$(dirname "$0")" && pwd)/MediaFileSeeds}"
mkdir -p "$out"
bars="-f lavfi -i testsrc2=size=16x16:rate=10:duration=0.3"
tone="-f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.1"
make() {
  local name="$1"
  shift
  ffmpeg -nostdin -loglevel error -y "$@" -map_metadata -1 -fflags +bitexact -flags:v +bitexact \
    -flags:a +bitexact "$out/$name"
}
make h264.mov $bars -c:v libx264 -preset ultrafast -g 2 -pix_fmt yuv420p
make h264-aac.mp4 $bars $tone -c:v libx264 -preset ultrafast -g 2 -pix_fmt yuv420p -c:a aac -b:a 8k -shortest
make mpeg4-pcm.mov $bars $tone -c:v mpeg4 -q:v 31 -c:a pcm_s16le -shortest
make qtrle.mov $bars -c:v qtrle -frames:v 2
make png.mov $bars -c:v png -frames:v 1
make mjpeg.avi $bars -c:v mjpeg -q:v 31 -frames:v 1
make prores.mov -f lavfi -i testsrc2=size=16x16:rate=10:duration=0.1 -c:v prores_ks -profile:v 0
make picture.png -f lavfi -i testsrc2=size=16x16:rate=1 -frames:v 1
make rotated.mov $bars -c:v mpeg4 -q:v 31 -metadata:s:v rotate=90
make sound.wav $tone -c:a pcm_s16le
make sound.aiff $tone -c:a pcm_s16be
make sound-float.wav -f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.05 -c:a pcm_f32le -ac 2
make sound-flac.oga $tone -c:a flac
make sound-aac.m4a $tone -c:a aac -b:a 8k
make sound-alac.m4a $tone -c:a alac
if ffmpeg -hide_banner -encoders 2>/dev/null | grep -q libmp3lame; then
  make sound.mp3 $tone -c:a libmp3lame -b:a 8k
fi
# A damaged movie: its track says 1280 x 720, and its pictures after the first are one row of 1200
# pixels, which the pictures' converter (on threads of its own at that size) cannot scale to 24 x 18.
parts="$(mktemp -d)"
make_part() {
  local name="$1"
  shift
  ffmpeg -nostdin -loglevel error -y "$@" -map_metadata -1 -fflags +bitexact -flags:v +bitexact "$parts/$name"
}
make_part first.mov -f lavfi -i "color=c=red:size=1280x720:rate=10,format=rgb24" -frames:v 1 -c:v png
make_part rows.mov -f lavfi -i rgbtestsrc=size=1200x1:rate=10 -frames:v 3 -c:v png
printf "file '%s'\nfile '%s'\n" "$parts/first.mov" "$parts/rows.mov" >"$parts/list.txt"
make one-row-pictures.mov -f concat -safe 0 -i "$parts/list.txt" -c copy
rm -r "$parts"
