// The queued extractor over a movie file: the front end on the caller's thread, with one
// QueuedExtractorActor that decodes for every client. Reads copy straight from the client's decoded
// chunks when they hold enough audio, and otherwise ask the actor and wait. Owned by the caller; one
// caller thread at a time, since answers are matched by code only.
#pragma once

#include "audiosiphon/QueuedAudioExtractor.h"

#include <cstdint>
#include <memory>
#include <string>

namespace AudioSiphon {

class QueuedExtractorActor;

class QueuedAsynchronousMovieAudioExtractor : public QueuedAudioExtractor {
public:
    // Opens the movie on the calling thread (throws as SynchronousMovieAudioExtractor::movieForPath)
    // and starts the actor.
    static QueuedAsynchronousMovieAudioExtractor* create(std::string const& path,
                                                         std::int32_t framesPerChunk);
    // Stops the actor after the messages queued so far and joins it.
    ~QueuedAsynchronousMovieAudioExtractor() override;

    bool createBufferForID(std::uint32_t* id, AudioStreamBasicDescription format) override;
    void removeUniqueID(std::uint32_t id) override;
    AudioChannelLayoutWrapper getAudioChannelLayout() override;
    void setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) override;
    void setAudioChannelLayout(std::uint32_t layoutTag) override;
    AudioStreamBasicDescription getAudioStreamBasicDescription() override;
    void setAudioStreamBasicDescription(AudioStreamBasicDescription format) override;
    // Does nothing.
    void registerMovieInsert(QTAudioContextInsertRegistryInfo info) override;
    void setExtractionLocation(std::int64_t frame, std::uint32_t id) override;
    std::int64_t extractionLocation(std::uint32_t id) const override;
    void clearBuffers(std::uint32_t id) override;
    // After the end of the movie, or a decoder failure, silence and the count asked for; 0 for an ID
    // without a client.
    std::uint32_t fillBuffer(std::uint32_t frames, AudioBufferList* list, std::uint32_t id) override;
    void prefillBuffer(std::uint32_t frames, std::uint32_t id) override;

    QueuedExtractorActor* actor() const;

private:
    QueuedAsynchronousMovieAudioExtractor(Movie movie, std::int32_t framesPerChunk);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace AudioSiphon
