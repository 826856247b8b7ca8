// The decoder thread of the queued extractor: one movie, a synchronous extractor that answers for the
// format and the layout, and a table of clients, each with its own decode position and ring of decoded
// chunks. The actor serves the clients in turn, one chunk per message. A client's chunks are decoded by
// a decoder that starts afresh where the client sought and again every kChunksPerRestart chunks after,
// and reads on between: a chunk holds the same samples whichever client the actor served before it
// (the clients' turns depend on the threads' timing). The clients' decoders share the movie; the actor
// keeps at most kDecodersKept of them, and a client whose decoder it let go decodes again from its last
// restart to the chunk due, which gives the same samples. So clients that read the same stretch (one
// movie under several clips at the same times) share its decoding: the chunks decoded last are kept,
// while the actor serves more than one client, and a client due a kept chunk gets a copy of it.
#pragma once

#include "audiosiphon/ExtractorActor.h"
#include "audiosiphon/MovieAudioExtractor.h"
#include "audiosiphon/RingBuffer.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "cueline/SimpleActor.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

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
    static constexpr std::int64_t kChunksPerRestart = 16;
    static constexpr std::size_t kDecodersKept = 8;
    // Chunks kept for other clients: two rings' worth, as clients playing together fill theirs in turn.
    static constexpr std::size_t kChunksShared = 2 * kRingCapacity;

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

    // A client's decoding, on the actor's thread: where its client sought last, its decoder when the
    // actor keeps one (in which format, where it restarted last, when it decoded last).
    struct ClientDecoder {
        std::uint64_t seeks = 0;
        bool sought = false;
        std::int64_t from = 0;
        std::unique_ptr<SynchronousMovieAudioExtractor> extractor;
        std::uint64_t formatChanges = 0;
        std::int64_t restartedAt = 0;
        std::uint64_t lastUse = 0;
    };
    // Where the client's decoder restarts for a chunk at `position` (noting a seek of the client).
    std::int64_t restartFor(FillBufferInfo const& info, std::int64_t position);
    // Leaves the client's decoder at `position`, the start of its next chunk.
    SynchronousMovieAudioExtractor& decoderAt(FillBufferInfo const& info, std::int64_t position);

    // A chunk decoded from a restart, as a copy, and where decoding stood after it.
    struct SharedChunk {
        std::int64_t restart = 0;
        std::int64_t position = 0;
        std::uint64_t formatChanges = 0;
        std::uint32_t frames = 0;
        std::int64_t end = 0;
        std::vector<std::vector<unsigned char>> buffers;
    };
    // Copies a kept chunk into `chunk`: false when none fits.
    bool takeSharedChunk(std::int64_t restart, std::int64_t position, QueuedFillBufferResult& chunk,
                         std::int64_t& end) const;
    void shareChunk(std::int64_t restart, std::int64_t position, QueuedFillBufferResult const& chunk,
                    std::int64_t end);
    bool servesSeveralClients() const;
    // A decoder in the shared extractor's format and layout for a client that has none: the least
    // recently used one when the actor keeps as many as it may, else a new one. Forgets clients that
    // are gone.
    std::unique_ptr<SynchronousMovieAudioExtractor> spareDecoder();

    std::unique_ptr<SynchronousMovieAudioExtractor> m_extractor;
    // Actor thread only: the clients' decoding; how often the format or layout was set (decoders
    // made before are made again) and whether a layout was ever set; a count of decodes.
    std::map<std::uint32_t, ClientDecoder> m_decoders;
    std::deque<SharedChunk> m_sharedChunks;
    std::uint64_t m_formatChanges = 0;
    bool m_layoutSet = false;
    std::uint64_t m_uses = 0;
    Movie m_movie;
    std::int32_t m_framesPerChunk;
    mutable std::mutex m_clientsMutex;
    std::map<std::uint32_t, std::shared_ptr<FillBufferInfo>> m_clients;
};

} // namespace AudioSiphon
