// The multi-client extractor interface: several clients read one movie's audio, each through its own
// buffer ID with its own position. Made by create() and owned by the caller.
#pragma once

#include "audiosiphon/AudioChannelLayoutWrapper.h"
#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/MovieTypes.h"

#include <cstdint>
#include <string>

namespace AudioSiphon {

class QueuedAudioExtractor {
public:
    virtual ~QueuedAudioExtractor() {}

    // A new client whose chunks are made in `format` (the output format set on the extractor).
    virtual bool createBufferForID(std::uint32_t* id, AudioStreamBasicDescription format) = 0;
    virtual void removeUniqueID(std::uint32_t id) = 0;
    virtual AudioChannelLayoutWrapper getAudioChannelLayout() = 0;
    virtual void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) = 0;
    virtual void setAudioChannelLayout(std::uint32_t layoutTag) = 0;
    virtual AudioStreamBasicDescription getAudioStreamBasicDescription() = 0;
    virtual void setAudioStreamBasicDescription(AudioStreamBasicDescription format) = 0;
    virtual void registerMovieInsert(QTAudioContextInsertRegistryInfo info) = 0;
    virtual void setExtractionLocation(std::int64_t frame, std::uint32_t id) = 0;
    virtual std::int64_t extractionLocation(std::uint32_t id) const = 0;
    virtual void clearBuffers(std::uint32_t id) = 0;
    virtual std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list, std::uint32_t id) = 0;
    virtual void prefillBuffer(std::uint32_t frames, std::uint32_t id) = 0;

    // Always the movie-based queued extractor, whatever the file.
    static QueuedAudioExtractor* create(std::string const& path, std::int32_t framesPerChunk);
};

} // namespace AudioSiphon
