/*
 * Decodes one movie for several clients by sending messages to itself. A decode message adds at
 * most one chunk to a client's ring and queues the next until the ring is full, so clients take
 * turns. A fill message copies out of the ring, or goes back into the queue behind another decode.
 * Callers' threads share the client table, guarded by m_clientsMutex, and each client's position,
 * where a seek count keeps a running decode from overwriting a seek. Decoders, kept chunks and the
 * format counter have no lock, so they must stay with message handling and shutdown.
 */
#include "audiosiphon/QueuedExtractorActor.h"

#include "audiosiphon/ExtractorMessages.h"
#include "audiosiphon/ExtractorRequests.h"
#include "vtlog/Log.h"

#include <algorithm>

namespace AudioSiphon {

namespace {

// Bounds the search for a free ID, which runs with two mutexes held.
constexpr std::uint32_t kIdAttempts = 10000;

// Buffer IDs are unique in the process, across queued extractors.
std::mutex nextIdMutex;
std::uint32_t nextId = 1;

} // namespace

QueuedExtractorActor::FillBufferInfo::FillBufferInfo(std::uint32_t id, std::int64_t position,
                                                     std::unique_ptr<Ring> ring,
                                                     AudioStreamBasicDescription const& format)
    : m_id(id), m_position(position), m_ring(std::move(ring)), m_format(format) {}

// Position and count change under one lock, so storeDecodedPosition() cannot compare the count
// between the two and then overwrite the new position.
void QueuedExtractorActor::FillBufferInfo::setExtractionLocation(std::int64_t position) {
    std::lock_guard<std::mutex> lock(m_positionMutex);
    m_position.store(position);
    ++m_seeks;
}

// A decode that began at seek count 3 and ends at count 4 stores nothing: the client's new
// position stands and the next chunk starts there.
void QueuedExtractorActor::FillBufferInfo::storeDecodedPosition(std::int64_t position,
                                                                std::uint64_t seekCountAtStart) {
    std::lock_guard<std::mutex> lock(m_positionMutex);
    if (m_seeks.load() == seekCountAtStart)
        m_position.store(position);
}

QueuedExtractorActor* QueuedExtractorActor::create(Movie movie, std::int32_t framesPerChunk) {
    return new QueuedExtractorActor(movie, framesPerChunk);
}

QueuedExtractorActor::QueuedExtractorActor(Movie movie, std::int32_t framesPerChunk)
    : m_movie(movie), m_framesPerChunk(framesPerChunk) {
    setName("QueuedExtractorActor");
    // The actor listens to its own two messages, which is how an emit() in decodeFor() or
    // serveFill() queues further work for this same actor.
    addListener(kFillBuffer, this, kFillBuffer);
    addListener(kDecodeChunk, this, kDecodeChunk);
}

QueuedExtractorActor::~QueuedExtractorActor() {
    // The decoders work on m_movie, so they must be gone before it is disposed of.
    m_decoders.clear();
    m_extractor.reset();
    disposeMovie(m_movie);
    std::lock_guard<std::mutex> lock(m_clientsMutex);
    m_clients.clear();
}

// Locks nextIdMutex before m_clientsMutex; code that needs both must keep this order. If building
// the ring throws, the table, nextId and *id are unchanged.
bool QueuedExtractorActor::createBufferForID(std::uint32_t* id, AudioStreamBasicDescription const& format) {
    std::lock_guard<std::mutex> idLock(nextIdMutex);
    std::lock_guard<std::mutex> lock(m_clientsMutex);
    std::uint32_t candidate = nextId;
    for (std::uint32_t attempt = 0; attempt < kIdAttempts; ++attempt, ++candidate) {
        // ID 0 is not handed out. The candidate reaches it when the unsigned counter wraps past
        // 0xFFFFFFFF, and the next attempt tries 1.
        if (candidate == 0 || m_clients.count(candidate))
            continue;
        auto const frames = static_cast<std::uint32_t>(m_framesPerChunk);
        // All the ring's chunks are allocated here, on the caller's thread, in the client's
        // format, so decoding later reuses them.
        auto ring = std::make_unique<Ring>(
            [frames, format] { return QueuedFillBufferResult::create(frames, format); },
            &QueuedFillBufferResult::reset, &QueuedFillBufferResult::destroy, kRingCapacity);
        m_clients.emplace(candidate, std::make_shared<FillBufferInfo>(candidate, 0, std::move(ring), format));
        *id = candidate;
        nextId = candidate == 0xFFFFFFFFu ? 1 : candidate + 1;
        return true;
    }
    VtLog::warn("createBufferForID() failed");
    return false;
}

void QueuedExtractorActor::removeUniqueID(std::uint32_t id) {
    // Declared outside the locked block so that, if this is the last holder, the ring is freed
    // after m_clientsMutex is released.
    std::shared_ptr<FillBufferInfo> removed;
    {
        std::lock_guard<std::mutex> lock(m_clientsMutex);
        auto found = m_clients.find(id);
        if (found == m_clients.end())
            return;
        removed = std::move(found->second);
        m_clients.erase(found);
    }
    // The ring goes with the last holder: here, or on the actor thread when it is decoding into it.
}

bool QueuedExtractorActor::setExtractionLocation(std::int64_t position, std::uint32_t id) {
    std::shared_ptr<FillBufferInfo> info = bufferInfo(id);
    if (!info)
        return false;
    info->setExtractionLocation(position);
    return true;
}

std::int64_t QueuedExtractorActor::extractionLocation(std::uint32_t id) const {
    std::shared_ptr<FillBufferInfo> info = bufferInfo(id);
    return info ? info->extractionLocation() : 0;
}

// Returns shared ownership, so a caller can go on using the client and its ring after the lock is
// released, even if removeUniqueID() runs meanwhile. Null for an unknown ID.
std::shared_ptr<QueuedExtractorActor::FillBufferInfo>
QueuedExtractorActor::bufferInfo(std::uint32_t id) const {
    std::lock_guard<std::mutex> lock(m_clientsMutex);
    auto found = m_clients.find(id);
    return found == m_clients.end() ? nullptr : found->second;
}

std::uint32_t QueuedExtractorActor::fillOutputBufferFromRingBuffer(FillBufferInfo* info, std::uint32_t frames,
                                                                   AudioBufferList* list,
                                                                   std::uint32_t bytesPerFrame) {
    return ExtractorActor::fillOutputBufferFromRingBuffer(info->ring(), frames, list, bytesPerFrame);
}

// With 1024 frames per chunk, a ring holding chunks of 1024 (1000 consumed), 1024 and 300 frames
// gives 24 + 1024 + 300 = 1348 frames, and the short last chunk sets ended.
QueuedExtractorActor::Stock QueuedExtractorActor::stockOf(Ring const& ring) const {
    Stock stock;
    std::uint32_t const filled = ring.filledCount();
    for (std::uint32_t i = 0; i < filled; ++i) {
        // The index wraps: with capacity 10, read index 8 and three filled chunks, the entries
        // visited are 8, 9 and 0.
        auto const* chunk = ring.entry((ring.readIndex() + i) % static_cast<std::uint32_t>(ring.capacity()));
        stock.frames += chunk->frames > chunk->consumed ? chunk->frames - chunk->consumed : 0;
        if (chunk->frames < static_cast<std::uint32_t>(m_framesPerChunk))
            stock.ended = true;
    }
    return stock;
}

void QueuedExtractorActor::setAudioThreadPriority() {
    // Raising the priority needs a privilege an ordinary user does not have; the sound is extracted the
    // same without it.
    if (!setThreadPriority(90))
        VtLog::debug("the sound extraction runs at the normal thread priority: raising it to 90 was refused");
}

// The priority is set from inside run(), before the message loop starts.
void QueuedExtractorActor::run() {
    setAudioThreadPriority();
    SimpleActor::run();
}

// This decoder holds the current format and layout, from which spareDecoder() sets up the clients'
// decoders; it does not itself decode their chunks.
void QueuedExtractorActor::init() {
    m_extractor = openDecoder(m_movie, "QueuedExtractorActor");
}

void QueuedExtractorActor::quit() {
    m_decoders.clear();
    m_extractor.reset();
}

// Keeps an exception in one request from leaving the message handler. The four codes listed have a
// caller waiting for an answer, so they get kRequestFailed; for other codes the error is just
// logged.
void QueuedExtractorActor::handleMessage(Cueline::Message* message) {
    std::int32_t const code = message->code;
    try {
        dispatch(message);
    } catch (std::exception const& e) {
        VtLog::error("QueuedExtractorActor: ", e.what());
        if (code == kGetChannelLayout || code == kGetStreamDescription || code == kGetLocation ||
            code == kFillBuffer)
            emit(kRequestFailed);
    }
}

void QueuedExtractorActor::dispatch(Cueline::Message* message) {
    switch (message->code) {
    case kDecodeChunk:
        decodeFor(message);
        return;
    case kFillBuffer:
        serveFill(message);
        return;
    case kClearBuffers:
        if (auto id = takePayload<SoloBuffer<std::uint32_t>>(message))
            if (std::shared_ptr<FillBufferInfo> info = bufferInfo(id->value))
                info->ring()->clear();
        return;
    case kPrefill:
        // A prefill is the first link of a decode chain: its payload passes on unchanged to
        // kDecodeChunk, and decodeFor() then repeats it until the ring is full.
        if (auto prefill = takePayload<PrefillBufferBuffer>(message))
            emit(kDecodeChunk, Cueline::unique_ptr<PrefillBufferBuffer>(prefill.release()));
        return;
    case kSetStreamDescription:
        // Raising the count makes existing decoders and kept chunks stale, since both carry the
        // count they were made under. The change itself is applied further down, within the same
        // message, so no decode falls between the two.
        ++m_formatChanges;
        break;
    case kSetChannelLayout:
    case kSetChannelLayoutTag:
        ++m_formatChanges;
        m_layoutSet = true;
        break;
    default:
        break;
    }
    // Without a decoder the three queries still get an answer, so that their callers stop waiting;
    // other requests are dropped.
    if (!m_extractor) {
        if (message->code == kGetChannelLayout || message->code == kGetStreamDescription ||
            message->code == kGetLocation)
            emit(kRequestFailed);
        return;
    }
    answerExtractorRequest(*this, *m_extractor, message);
}

// Decodes one chunk into the slot at the write index, which readers do not see until
// advanceWrite(). The chain of decode messages ends when the client is gone, its ring is full or
// decoding fails; a later fill starts it again.
void QueuedExtractorActor::decodeFor(Cueline::Message* message) {
    std::unique_ptr<PrefillBufferBuffer> request = takePayload<PrefillBufferBuffer>(message);
    if (!request)
        return;
    std::shared_ptr<FillBufferInfo> info = bufferInfo(request->clientID);
    if (!info || info->ring()->isFull())
        return;
    Ring* ring = info->ring();
    QueuedFillBufferResult* chunk = ring->writeEntry();
    QueuedFillBufferResult::reset(chunk);
    try {
        if (!m_extractor)
            throw std::runtime_error("no decoder for the movie");
        // The count must be read before the position. In the other order, a seek between the two
        // reads would go unnoticed, and the end of the old stretch would overwrite the position
        // the client asked for.
        std::uint64_t const seeks = info->seekCount();
        std::int64_t const position = info->extractionLocation();
        std::int64_t const restart = restartFor(*info, position);
        std::int64_t end = 0;
        // A copied chunk leaves the client's own decoder where it was. When the client next has to
        // decode for itself, decoderAt() sees the mismatch and restarts it.
        if (takeSharedChunk(restart, position, *chunk, end)) {
            info->storeDecodedPosition(end, seeks);
        } else {
            SynchronousMovieAudioExtractor& decoder = decoderAt(*info, position);
            chunk->frames = decoder.fillBuffer(static_cast<std::uint32_t>(m_framesPerChunk), chunk->list);
            info->storeDecodedPosition(decoder.extractionLocation(), seeks);
            // With a single client nobody else could use the copy, so the copying is skipped.
            if (servesSeveralClients())
                shareChunk(restart, position, *chunk, decoder.extractionLocation());
        }
    } catch (std::exception const& e) {
        // The damaged stretch ends this client's audio, as the end of the movie does: an empty
        // chunk answers its waiting fills with silence, and decoding for it stops here.
        VtLog::error("QueuedExtractorActor: buffer ", info->id(), ": ", e.what());
        // The failed decoder is dropped, not reused: the next decode for this client gets another
        // from spareDecoder().
        if (auto found = m_decoders.find(info->id()); found != m_decoders.end())
            found->second.extractor.reset();
        QueuedFillBufferResult::reset(chunk);
        // The empty chunk is still published. Being shorter than a full one, it makes stockOf()
        // report the end, so a waiting fill is answered and not queued again forever.
        ring->advanceWrite();
        return;
    }
    // Must come before advanceWrite(), which hands the chunk to the reader.
    chunk->consumed = 0;
    ring->advanceWrite();
    if (!ring->isFull())
        emit(kDecodeChunk, Cueline::unique_ptr<PrefillBufferBuffer>(request.release()));
}

// With 1024 frames per chunk the span is 16 * 1024 = 16384. A client that sought to 1000 and now
// stands at 21480 is 20480 frames on, so its restart is 1000 + 1 * 16384 = 17384. A position
// before the last seek restarts at itself.
std::int64_t QueuedExtractorActor::restartFor(FillBufferInfo const& info, std::int64_t position) {
    ClientDecoder& client = m_decoders[info.id()];
    std::uint64_t const seeks = info.seekCount();
    if (!client.sought || client.seeks != seeks) {
        client.sought = true;
        client.seeks = seeks;
        client.from = position;
    }
    // The restart due at or before the position: one where the client sought, one every so many
    // chunks after.
    std::int64_t const span = kChunksPerRestart * m_framesPerChunk;
    return position >= client.from ? client.from + (position - client.from) / span * span : position;
}

bool QueuedExtractorActor::servesSeveralClients() const {
    std::lock_guard<std::mutex> lock(m_clientsMutex);
    return m_clients.size() > 1;
}

// The restart is part of the match because the samples may depend on where decoding began, not
// just on the chunk's position. The format count rules out chunks made before a format or layout
// change.
bool QueuedExtractorActor::takeSharedChunk(std::int64_t restart, std::int64_t position,
                                           QueuedFillBufferResult& chunk, std::int64_t& end) const {
    for (SharedChunk const& kept : m_sharedChunks) {
        if (kept.restart != restart || kept.position != position || kept.formatChanges != m_formatChanges ||
            kept.buffers.size() != chunk.list->mNumberBuffers)
            continue;
        // All buffers are measured before the first is copied, so a kept chunk that does not fit
        // leaves the target untouched.
        bool fits = true;
        for (std::uint32_t b = 0; b < chunk.list->mNumberBuffers; ++b)
            fits = fits && kept.buffers[b].size() <= chunk.fullByteSize;
        if (!fits)
            continue;
        for (std::uint32_t b = 0; b < chunk.list->mNumberBuffers; ++b) {
            std::copy(kept.buffers[b].begin(), kept.buffers[b].end(),
                      static_cast<unsigned char*>(chunk.list->mBuffers[b].mData));
            chunk.list->mBuffers[b].mDataByteSize = static_cast<std::uint32_t>(kept.buffers[b].size());
        }
        chunk.frames = kept.frames;
        end = kept.end;
        return true;
    }
    return false;
}

// Stores a deep copy, since the ring's chunk is reset and refilled later while other clients may
// still want these samples.
void QueuedExtractorActor::shareChunk(std::int64_t restart, std::int64_t position,
                                      QueuedFillBufferResult const& chunk, std::int64_t end) {
    SharedChunk kept;
    // At the limit of 20 the oldest entry is moved out before it is popped, so assign() below can
    // reuse its memory.
    if (m_sharedChunks.size() >= kChunksShared) {
        // The oldest chunk's storage holds the newest.
        kept = std::move(m_sharedChunks.front());
        m_sharedChunks.pop_front();
    }
    kept.restart = restart;
    kept.position = position;
    kept.formatChanges = m_formatChanges;
    kept.frames = chunk.frames;
    kept.end = end;
    kept.buffers.resize(chunk.list->mNumberBuffers);
    for (std::uint32_t b = 0; b < chunk.list->mNumberBuffers; ++b) {
        auto const* data = static_cast<unsigned char const*>(chunk.list->mBuffers[b].mData);
        kept.buffers[b].assign(data, data + chunk.list->mBuffers[b].mDataByteSize);
    }
    m_sharedChunks.push_back(std::move(kept));
}

// Goes on with the client's decoder if it already stands at the position, and otherwise restarts
// it. For restart 17384 and position 21480 that means restarting at 17384 and discarding 4096
// frames, four chunks of 1024.
SynchronousMovieAudioExtractor& QueuedExtractorActor::decoderAt(FillBufferInfo const& info,
                                                                std::int64_t position) {
    std::int64_t const restart = restartFor(info, position);
    ClientDecoder& client = m_decoders[info.id()];
    if (client.extractor && client.formatChanges != m_formatChanges)
        client.extractor.reset();
    client.lastUse = ++m_uses;
    // A chunk that begins on a restart point is refused here even if the decoder stands there
    // already. Reading on would give samples that depend on earlier decoding, and they could
    // differ from those of a client that restarted.
    bool const goesOn = client.extractor && client.restartedAt == restart && restart != position &&
                        client.extractor->extractionLocation() == position;
    if (!goesOn) {
        if (!client.extractor) {
            std::unique_ptr<SynchronousMovieAudioExtractor> made = spareDecoder();
            // Looked up again because spareDecoder() erases the entries of removed clients. If
            // this client was removed meanwhile, the reference taken above no longer refers to a
            // live entry.
            ClientDecoder& kept = m_decoders[info.id()];
            kept.extractor = std::move(made);
            kept.formatChanges = m_formatChanges;
        }
        ClientDecoder& kept = m_decoders[info.id()];
        kept.restartedAt = restart;
        kept.extractor->restartAt(restart);
        // Decoding again the chunks since the restart gives the samples a decoder kept from there gave.
        if (position > restart)
            kept.extractor->discard(position - restart);
    }
    return *m_decoders[info.id()].extractor;
}

std::unique_ptr<SynchronousMovieAudioExtractor> QueuedExtractorActor::spareDecoder() {
    {
        std::lock_guard<std::mutex> lock(m_clientsMutex);
        // erase() returns the following entry, so the loop advances in just one of the two
        // branches.
        for (auto i = m_decoders.begin(); i != m_decoders.end();)
            i = m_clients.count(i->first) ? std::next(i) : m_decoders.erase(i);
    }
    std::size_t kept = 0;
    auto oldest = m_decoders.end();
    // Finds the decoder with the lowest lastUse. The client asking has none at this point, so it
    // cannot be picked itself.
    for (auto i = m_decoders.begin(); i != m_decoders.end(); ++i) {
        if (!i->second.extractor)
            continue;
        ++kept;
        if (oldest == m_decoders.end() || i->second.lastUse < oldest->second.lastUse)
            oldest = i;
    }
    // The least recently used decoder serves the new client as it is: a restart leaves nothing of what
    // it read before.
    if (kept >= kDecodersKept) {
        // The decoder leaves its owner in either case. One in an outdated format is destroyed at
        // the end of this block and a new one made, which keeps the total within the limit.
        std::unique_ptr<SynchronousMovieAudioExtractor> taken = std::move(oldest->second.extractor);
        if (oldest->second.formatChanges == m_formatChanges)
            return taken;
    }
    std::unique_ptr<SynchronousMovieAudioExtractor> made(
        SynchronousMovieAudioExtractor::createOffMainThread(m_movie));
    // A new decoder does not know of earlier format requests, so it copies what the shared
    // extractor holds now. The layout is copied only once one has been set.
    made->setAudioStreamBasicDescription(m_extractor->getAudioStreamBasicDescription());
    if (m_layoutSet)
        made->setAudioChannelLayout(m_extractor->getAudioChannelLayout());
    return made;
}

// With 512 frames per chunk, a fill of 2048 waits while three chunks (1536 frames) are held and is
// served at four. A fill of 5000 is served once the ring is full, at nine chunks or 4608 frames.
void QueuedExtractorActor::serveFill(Cueline::Message* message) {
    std::unique_ptr<FillBufferBuffer> request = takePayload<FillBufferBuffer>(message);
    if (!request)
        return;
    std::shared_ptr<FillBufferInfo> info = bufferInfo(request->clientID);
    if (!info) {
        // The caller waits for an answer whatever became of its buffer.
        emit(kRequestFailed);
        return;
    }
    // A fill is answered once the ring holds all it asks for, or all that is left of the sound, or as
    // much as the ring can hold: a short answer in mid-sound would put silence into the sound and play
    // the rest of it that much later. Until then it goes back behind the decode of one more chunk.
    Ring const& ring = *info->ring();
    Stock const stock = stockOf(ring);
    // An empty ring always waits, even after the end of the sound: the decode queued here then
    // adds a short or empty chunk, which lets the fill be answered.
    if (ring.isEmpty() || (stock.frames < request->frames && !stock.ended && !ring.isFull())) {
        emit(kDecodeChunk, Cueline::unique_ptr<PrefillBufferBuffer>(
                               new PrefillBufferBuffer{request->frames, request->clientID}));
        emit(kFillBuffer, Cueline::unique_ptr<FillBufferBuffer>(request.release()));
        return;
    }
    // The chunks were made in the client's format, so their frames are copied in its frame size.
    fillOutputBufferFromRingBuffer(info.get(), request->frames, request->list, info->format().mBytesPerFrame);
    // Replaces what the fill has just taken. The request is still read here, so it is released
    // only in the answer that follows, which passes it on.
    emit(kDecodeChunk, Cueline::unique_ptr<PrefillBufferBuffer>(
                           new PrefillBufferBuffer{request->frames, request->clientID}));
    emit(kBufferFilled, Cueline::unique_ptr<FillBufferBuffer>(request.release()));
}

} // namespace AudioSiphon
