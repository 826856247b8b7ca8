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
