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

} // namespace AudioSiphon::platform
