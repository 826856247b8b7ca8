// A single-client extractor that decodes ahead on its own actor thread (ExtractorActor). Reads copy
// straight from the decoded chunks when the current one holds enough audio, and otherwise ask the actor
// and wait. Owned by the caller; one caller thread at a time, since answers are matched by code only.
// After the end of the movie, or a decoder failure, reads deliver silence and the count asked for.
#pragma once

#include "audiosiphon/MovieAudioExtractor.h"

#include <cstdint>
#include <memory>

namespace Cueline {
class Receiver;
}

namespace AudioSiphon {

class ExtractorActor;

class AsynchronousMovieAudioExtractor : public MovieAudioExtractor {
public:
    // The actor already runs. The movie stays the caller's and must outlive the extractor.
    static AsynchronousMovieAudioExtractor* create(Movie movie, std::int32_t framesPerChunk);
    // Stops the actor after the messages queued so far and joins it.
    ~AsynchronousMovieAudioExtractor() override;

    AudioChannelLayoutWrapper getAudioChannelLayout() override;
    void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) override;
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    void setAudioStreamBasicDescription(AudioStreamBasicDescription format) override;
    // Does nothing.
    void registerMovieInsert(QTAudioContextInsertRegistryInfo info) override;
    void setExtractionLocation(std::int64_t frame) override;
    // The position last set plus the frames read since; does not ask the actor.
    std::int64_t extractionLocation() const override;
    void clearBuffers() override;
    std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list) override;
    void prefillBuffer(std::uint32_t frames) override;

    ExtractorActor* actor() const;

private:
    AsynchronousMovieAudioExtractor(Movie movie, std::int32_t framesPerChunk);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace AudioSiphon
