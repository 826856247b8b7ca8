// The decoder thread of the asynchronous extractor: runs a synchronous extractor on its own thread and
// decodes ahead into a ring of fixed-size chunks, one chunk per message. Owned by its front end, which
// starts it, stops it with 'quit' and joins it before deleting it. Messages come from any thread; the
// extractor and all decoding stay on the actor's thread. Decoder failures are reported on stderr and
// answered, never left to end the thread.
#pragma once

#include "audiosiphon/CoreAudioTypes.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "audiosiphon/RingBuffer.h"
#include "cueline/SimpleActor.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace AudioSiphon {

class ExtractorActor : public Cueline::SimpleActor {
public:
    // One chunk of decoded audio.
    struct FillBufferResult {
        AudioBufferList* list = nullptr;
        std::uint32_t frames = 0;
        std::uint32_t fullByteSize = 0;
        std::uint32_t consumed = 0;

        // A chunk of `frames` frames in `format`, holding nothing.
        static FillBufferResult* create(std::uint32_t frames, AudioStreamBasicDescription const& format);
        static void reset(FillBufferResult* chunk);
        static void destroy(FillBufferResult* chunk);
    };
    using Ring = RingBuffer<FillBufferResult>;

    // Not started. The movie stays the caller's and must outlive the actor.
    static ExtractorActor* create(Movie movie, std::int32_t framesPerChunk);
    ~ExtractorActor() override;

    // The ring, or null until the first fill or prefill reaches the actor. Any thread.
    Ring* ringBuffer() const { return m_ring.load(std::memory_order_acquire); }

    // Copies up to `frames` frames from the ring into `list` (b = bytes per frame of one buffer) and
    // completes the request with silence; returns the frames copied. The consumer's side of the ring.
    static std::uint32_t fillOutputBufferFromRingBuffer(Ring* ring, std::uint32_t frames,
                                                        AudioBufferList* list, std::uint32_t bytesPerFrame);
    // The same for a caller that already holds the ring's consumerMutex().
    static std::uint32_t copyFromLockedRing(Ring* ring, std::uint32_t frames, AudioBufferList* list,
                                            std::uint32_t bytesPerFrame);
    // Frames left in the chunk at the read index; the caller holds the ring's consumerMutex().
    static std::uint32_t unconsumedInReadChunk(Ring const* ring);

protected:
    void quit() override;
    void handleMessage(Cueline::Message* message) override;
    void init() override;

private:
    ExtractorActor(Movie movie, std::int32_t framesPerChunk);
    void dispatch(Cueline::Message* message);
    void setUpRing();
    void decodeAhead();
    void serveFill(Cueline::Message* message);
    void answerFailure(std::int32_t code);

    std::unique_ptr<MovieAudioExtractor> m_extractor;
    Movie m_movie;
    std::unique_ptr<Ring> m_ownedRing;
    std::atomic<Ring*> m_ring{nullptr};
    std::int32_t m_framesPerChunk;
};

} // namespace AudioSiphon
