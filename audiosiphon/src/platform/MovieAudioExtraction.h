// The movie layer under the synchronous extractor: a movie file opened with libavformat, and the
// extraction of its audio (decoded with libavcodec, converted with libswresample to the format set).
// The extraction reads the first audio stream of the file in stream order; other audio streams are not
// mixed in. Seeks are sample-exact: decoding starts at a packet before the wanted frame and the frames
// before it are dropped. What a seek delivers depends only on the frame sought, never on what was read
// before it: each seek decodes with a decoder of its own. Several extractions may share one movie: each
// puts the demuxer back after its own last packet when another moved it, so what one reads never depends
// on what the others read meanwhile. Failures throw QTException with the call, the file and FFmpeg's
// reason. One thread at a time per movie.
#pragma once

#include "audiosiphon/AudioChannelLayoutWrapper.h"
#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/MovieTypes.h"

#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;

namespace AudioSiphon::platform {

// Opens the movie; throws std::runtime_error("<failure text> <path>: <reason>") when it cannot.
Movie openMovie(std::string const& path, std::string const& failureText);
// The same for reading the movie's sound alone, its other tracks known already: the picture tracks'
// facts are the header's (see findStreamInfoOfSoundTracks).
Movie openMovieForSound(std::string const& path, std::string const& failureText);

// The open movie's demuxer, its stream facts already read; owned by the movie. Readers of the movie's
// tracks ask it instead of opening the file again.
AVFormatContext const* demuxerOf(Movie movie);

class MovieAudioExtraction {
public:
    // Begins extracting the movie's audio at frame 0; throws QTException "MovieAudioExtractionBegin"
    // for a movie without audio.
    explicit MovieAudioExtraction(Movie movie);
    ~MovieAudioExtraction();
    MovieAudioExtraction(MovieAudioExtraction const&) = delete;
    MovieAudioExtraction& operator=(MovieAudioExtraction const&) = delete;

    // Until a format is set: 32-bit float, non-interleaved, at the audio's own rate and channel count.
    AudioStreamBasicDescription format() const;
    void setFormat(AudioStreamBasicDescription const& format);
    // Until a layout is set: the audio's own channels as a bitmap.
    AudioChannelLayoutWrapper layout() const;
    void setLayout(AudioChannelLayout const* layout, std::size_t byteSize);
    // No inserts can be run on this platform: always throws.
    void registerInsert(QTAudioContextInsertRegistryInfo const& info);

    // The time of the next frame that a fill delivers, in output frames over the output rate.
    TimeRecord currentTime() const;
    void setCurrentTime(TimeRecord const& time);

    // Fills up to `frames` frames; fewer near the end, 0 after it. Each buffer's mDataByteSize is set
    // to the bytes delivered.
    std::uint32_t fill(std::uint32_t frames, AudioBufferList* list);

    // True when any audio stream of the movie is MPEG layer 3.
    bool holdsMp3Audio() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace AudioSiphon::platform
