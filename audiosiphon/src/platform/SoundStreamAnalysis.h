// FFmpeg's analysis of a movie opened for its sound: the track facts the container's header leaves
// open are found by decoding a little of each track. Called once per opened movie, on the thread that
// owns it.
#pragma once

struct AVFormatContext;

namespace AudioSiphon::platform {

// avformat_find_stream_info for the tracks FFmpeg can decode. A picture track it has no decoder for (a
// screen recording's own codec) is left out: FFmpeg would read on to its limits and warn on standard
// error that the track's parameters are missing, though the sound needs nothing of it and the header
// already gives its code and size. FFmpeg's return value.
int findStreamInfoOfDecodableTracks(AVFormatContext* format);
// The same for a movie opened only to read its sound, whose other tracks are already known: every
// picture track is left out as above, so that the analysis decodes no picture (a few 1080p pictures of
// H.264 cost more than the rest of the open together).
int findStreamInfoOfSoundTracks(AVFormatContext* format);

} // namespace AudioSiphon::platform
