// The decoder thread of the queued extractor: one movie, a synchronous extractor that answers for the
// format and the layout, and a table of clients, each with its own decode position and ring of decoded
// chunks. The actor serves the clients in turn, one chunk per message. Each client decodes with a
// decoder of its own over the shared movie: it starts afresh where the client sought and goes on from
// there chunk after chunk, so a chunk holds the same samples whichever client the actor served before
// it (the clients' turns depend on the threads' timing).
// The client table is changed on the caller's thread (createBufferForID, removeUniqueID) and read on
// both, under one mutex; a client stays alive while either thread works on its ring. The actor owns
// the movie. Decoder failures are reported on stderr and never end the thread or leave a caller waiting.
#pragma once

#include "audiosiphon/ExtractorActor.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "audiosiphon/RingBuffer.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "cueline/SimpleActor.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace AudioSiphon {

struct PrefillBufferBuffer;

class QueuedExtractorActor : public Cueline::SimpleActor {
public:
    using QueuedFillBufferResult = ExtractorActor::FillBufferResult;
    using Ring = RingBuffer<QueuedFillBufferResult>;

    // One client.
    class FillBufferInfo {
    public:
        FillBufferInfo(std::uint32_t id, std::int64_t position, std::unique_ptr<Ring> ring,
                       AudioStreamBasicDescription const& format);

        std::uint32_t id() const { return m_id; }
        Ring* ring() const { return m_ring.get(); }
        AudioStreamBasicDescription const& format() const { return m_format; }

        std::int64_t extractionLocation() const { return m_position.load(); }
        // A seek by the client: it wins over a decode that was under way when it came.
        void setExtractionLocation(std::int64_t position);
        std::uint64_t seekCount() const { return m_seeks.load(); }
        // Stores where decoding stopped, unless the client sought after `seekCountAtStart`.
        void storeDecodedPosition(std::int64_t position, std::uint64_t seekCountAtStart);

    private:
        std::uint32_t m_id;
        std::mutex m_positionMutex;
        std::atomic<std::int64_t> m_position;
        std::atomic<std::uint64_t> m_seeks{0};
        std::unique_ptr<Ring> m_ring;
        AudioStreamBasicDescription m_format;
    };

    // Not started; takes over the movie.
    static QueuedExtractorActor* create(Movie movie, std::int32_t framesPerChunk);
    ~QueuedExtractorActor() override;

    // Caller's thread.
    bool createBufferForID(std::uint32_t* id, AudioStreamBasicDescription const& format);
    void removeUniqueID(std::uint32_t id);
    bool setExtractionLocation(std::int64_t position, std::uint32_t id);
    std::int64_t extractionLocation(std::uint32_t id) const;
    std::shared_ptr<FillBufferInfo> bufferInfo(std::uint32_t id) const;

    static std::uint32_t fillOutputBufferFromRingBuffer(FillBufferInfo* info, std::uint32_t frames,
                                                        AudioBufferList* list, std::uint32_t bytesPerFrame);

    // What a client's ring holds for its fills: the decoded frames no fill has taken yet, and whether
    // nothing follows them (the last chunk came short: the end of the sound, or a decode that failed).
    struct Stock {
        std::uint64_t frames = 0;
        bool ended = false;
    };
    // Under the ring's consumer mutex, or on the actor's thread while the client waits for a fill.
    Stock stockOf(Ring const& ring) const;
    void setAudioThreadPriority();

    static constexpr std::int32_t kRingCapacity = 10;

protected:
    void run() override;
    void quit() override;
    void handleMessage(Cueline::Message* message) override;
    void init() override;

private:
    QueuedExtractorActor(Movie movie, std::int32_t framesPerChunk);
    void dispatch(Cueline::Message* message);
    void decodeFor(Cueline::Message* message);
    void serveFill(Cueline::Message* message);

    // A client's own decoder, on the actor's thread: where its client sought last when it was placed,
    // and in which format.
    struct ClientDecoder {
        std::unique_ptr<SynchronousMovieAudioExtractor> extractor;
        std::uint64_t seeks = 0;
        bool placed = false;
        std::uint64_t formatChanges = 0;
    };
    // The client's decoder, made or made again in the shared extractor's format and layout.
    ClientDecoder& decoderFor(FillBufferInfo const& info);
    // Drops the decoders of clients that are gone.
    void dropLeftDecoders();

    std::unique_ptr<SynchronousMovieAudioExtractor> m_extractor;
    // Actor thread only: the clients' decoders, and how often the format or layout was set (the
    // decoders made before are made again); whether a layout was ever set.
    std::map<std::uint32_t, ClientDecoder> m_decoders;
    std::uint64_t m_formatChanges = 0;
    bool m_layoutSet = false;
    Movie m_movie;
    std::int32_t m_framesPerChunk;
    mutable std::mutex m_clientsMutex;
    std::map<std::uint32_t, std::shared_ptr<FillBufferInfo>> m_clients;
};

} // namespace AudioSiphon
