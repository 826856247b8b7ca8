// The movie handle and the small records of the movie interfaces that the extractors take. A Movie
// is an open movie file (here an FFmpeg demuxer); whoever opened it disposes of it with
// disposeMovie. One thread at a time may use a movie.
#pragma once

#include <cstdint>

namespace AudioSiphon {

struct MovieRecord;
using Movie = MovieRecord*;

// Closes the movie; null is accepted.
void disposeMovie(Movie movie);

// A point in movie time: value / scale seconds.
struct TimeRecord {
    std::int64_t value;
    std::int32_t scale;
    void* base;
};

// The description of an audio insert (an effect that processes the extracted audio in place):
// the caller's context and its callbacks.
struct QTAudioContextInsertRegistryInfo {
    void* mUserData;
    void* mInitializeCallback;
    void* mRenderCallback;
    void* mResetCallback;
};

static_assert(sizeof(QTAudioContextInsertRegistryInfo) == 32);

} // namespace AudioSiphon
