// FFmpeg's analysis of an opened movie's tracks, for every reader of movies: the track facts the
// container's header leaves open are found by decoding a little of each track. Called once per
// opened file, on the thread that owns it.
#pragma once

struct AVFormatContext;

namespace VtMediaLib::platform {

// avformat_find_stream_info for the tracks FFmpeg can decode. A picture track it has no decoder for
// (the screen codec of our own component registry) is left out: FFmpeg would read on to its limits
// and warn that the track's parameters are missing, though the header gives its code and size.
// FFmpeg's return value.
int findStreamInfoOfDecodableTracks(AVFormatContext* format);

} // namespace VtMediaLib::platform
