// The single-client extractor interface: decoded audio of one movie (or audio file) from a frame
// position, in an output format that the caller sets. Positions are frames of the output format,
// counted from the start of the movie. Every implementation is created by a static function and owned
// by the caller; one thread at a time uses an extractor.
#pragma once

#include "audiosiphon/AudioChannelLayoutWrapper.h"
#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/MovieTypes.h"

#include <cstdint>
#include <string>

namespace AudioSiphon {

class MovieAudioExtractor {
public:
    virtual ~MovieAudioExtractor() {}

    virtual AudioChannelLayoutWrapper getAudioChannelLayout() = 0;
    virtual void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) = 0;
    virtual void setAudioChannelLayout(std::uint32_t layoutTag) = 0;
    virtual AudioStreamBasicDescription getAudioStreamBasicDescription() = 0;
    virtual void setAudioStreamBasicDescription(AudioStreamBasicDescription format) = 0;
    virtual void registerMovieInsert(QTAudioContextInsertRegistryInfo info) = 0;
    virtual void setExtractionLocation(std::int64_t frame) = 0;
    virtual std::int64_t extractionLocation() const = 0;
    virtual void clearBuffers() = 0;
    // Fills `list` (able to hold `frames` frames of the output format) and returns the frames delivered.
    virtual std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list) = 0;
    virtual void prefillBuffer(std::uint32_t frames) = 0;

    // Synchronous extractors over a movie file (opened and closed by the extractor) or over a movie
    // that the caller keeps open for the extractor's lifetime.
    static MovieAudioExtractor* create(std::string const& path);
    static MovieAudioExtractor* create(Movie movie);
    static Movie movieForPath(std::string const& path);
    // A movie whose sound alone is read, its tracks known already (see
    // SynchronousMovieAudioExtractor::movieForSoundOf).
    static Movie movieForSoundOf(std::string const& path);
};

} // namespace AudioSiphon
