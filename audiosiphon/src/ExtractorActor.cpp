/*
 * Decodes ahead on the actor's own thread and serves reads from a ring of chunks. Every message
 * goes through handleMessage() to dispatch(), which lets answerExtractorRequest() try first and
 * handles the remaining codes itself. Decoding is a chain of kDecodeChunk messages that the actor
 * sends to itself, one chunk each, so other requests get their turn between chunks. The chain
 * stops when the ring is full, and each served fill starts it again. A chunk without frames marks
 * the end of the audio and stays at the read index until the ring is cleared.
 */
#include "audiosiphon/ExtractorActor.h"

#include "audiosiphon/AudioBufferListUtil.h"
#include "audiosiphon/ExtractorMessages.h"
#include "audiosiphon/ExtractorRequests.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <cstring>

namespace AudioSiphon {

namespace {

constexpr std::int32_t kRingCapacity = 4;

// Release and construction happen in one expression, so the payload has exactly one owner when it
// passes to the message.
template <class T> Cueline::unique_ptr<T> handOver(std::unique_ptr<T> payload) {
    return Cueline::unique_ptr<T>(payload.release());
}

} // namespace

ExtractorActor::FillBufferResult*
ExtractorActor::FillBufferResult::create(std::uint32_t frames, AudioStreamBasicDescription const& format) {
    auto chunk = std::make_unique<FillBufferResult>();
    createAudioBufferList(frames, format, &chunk->list);
    // reset() writes this one size to every buffer, so the buffers of a chunk are taken to be
    // equally large.
    chunk->fullByteSize = chunk->list->mNumberBuffers > 0 ? chunk->list->mBuffers[0].mDataByteSize : 0;
    return chunk.release();
}

void ExtractorActor::FillBufferResult::reset(FillBufferResult* chunk) {
    for (std::uint32_t i = 0; i < chunk->list->mNumberBuffers; ++i)
        chunk->list->mBuffers[i].mDataByteSize = chunk->fullByteSize;
    chunk->frames = 0;
    chunk->consumed = 0;
}

void ExtractorActor::FillBufferResult::destroy(FillBufferResult* chunk) {
    cleanupAudioBufferList(&chunk->list);
    delete chunk;
}

ExtractorActor* ExtractorActor::create(Movie movie, std::int32_t framesPerChunk) {
    return new ExtractorActor(movie, framesPerChunk);
}

ExtractorActor::ExtractorActor(Movie movie, std::int32_t framesPerChunk)
    : m_movie(movie), m_framesPerChunk(framesPerChunk) {
    setName("ExtractorActor");
    // Routes the actor's own emits of these two codes back into its queue; the decode chain and
    // the requeued fill depend on it.
    addListener(kFillBuffer, this, kFillBuffer);
    addListener(kDecodeChunk, this, kDecodeChunk);
}

ExtractorActor::~ExtractorActor() {
    // Withdraws the published pointer before the ring is freed, so ringBuffer() gives null
    // afterwards.
    m_ring.store(nullptr, std::memory_order_release);
    m_ownedRing.reset();
}

void ExtractorActor::init() {
    // Null after a failure, in which case dispatch() answers without a decoder.
    m_extractor = openDecoder(m_movie, "ExtractorActor");
}

void ExtractorActor::quit() {
    m_extractor.reset();
}

void ExtractorActor::handleMessage(Cueline::Message* message) {
    // Kept apart because a handler may already have taken the message's payload when it throws.
    std::int32_t const code = message->code;
    try {
        dispatch(message);
    } catch (std::exception const& e) {
        VtLog::error("ExtractorActor: ", e.what());
        answerFailure(code);
    }
}

// Only the getters and the fill have a caller waiting, so only they are answered with
// kRequestFailed; a failed setter passes without a reply.
void ExtractorActor::answerFailure(std::int32_t code) {
    switch (code) {
    case kGetChannelLayout:
    case kGetStreamDescription:
    case kGetLocation:
    case kFillBuffer:
        emit(kRequestFailed);
        break;
    case kDecodeChunk: {
        // The damaged stretch ends the audio, as the end of the movie does: the next chunk holds
        // nothing, so waiting fills are answered with silence instead of asking again.
        Ring* ring = ringBuffer();
        // No ring exists before the first fill or prefill. After a failed decode the write index
        // has not moved, so the entry reset here is the one the decoder was writing to, and its
        // partial content is dropped.
        if (ring && !ring->isFull()) {
            FillBufferResult* chunk = ring->writeEntry();
            FillBufferResult::reset(chunk);
            ring->advanceWrite();
        }
        break;
    }
    default:
        break;
    }
}

void ExtractorActor::dispatch(Cueline::Message* message) {
    if (!m_extractor) {
        // No decoder: a waiting caller gets its fallback answer.
        answerFailure(message->code);
        return;
    }
    switch (answerExtractorRequest(*this, *m_extractor, message)) {
    case ExtractorRequest::Moved:
        // Chunks decoded before the seek belong to the old position.
        if (Ring* ring = ringBuffer())
            ring->clear();
        return;
    case ExtractorRequest::Answered:
        return;
    case ExtractorRequest::NotOurs:
        break;
    }
    // Clearing starts no decode: the next fill finds the ring empty and asks for a chunk.
    // kClearBuffers leaves the extractor's position alone, so decoding goes on after the dropped
    // audio.
    switch (message->code) {
    case kClearBuffers:
        if (Ring* ring = ringBuffer())
            ring->clear();
        break;
    case kFillBuffer:
        serveFill(message);
        break;
    case kDecodeChunk:
        decodeAhead();
        break;
    case kPrefill:
        setUpRing();
        emit(kDecodeChunk);
        break;
    default:
        break;
    }
}

// Runs once. The chunks are sized for the output format in force at the first fill or prefill, so
// the format has to be set before that.
void ExtractorActor::setUpRing() {
    if (m_ownedRing)
        return;
    AudioStreamBasicDescription const format = m_extractor->getAudioStreamBasicDescription();
    auto const frames = static_cast<std::uint32_t>(m_framesPerChunk);
    m_ownedRing =
        std::make_unique<Ring>([frames, format] { return FillBufferResult::create(frames, format); },
                               &FillBufferResult::reset, &FillBufferResult::destroy, kRingCapacity);
    // Pairs with the acquire load in ringBuffer(): a thread that sees the pointer also sees the
    // finished ring.
    m_ring.store(m_ownedRing.get(), std::memory_order_release);
}

void ExtractorActor::decodeAhead() {
    Ring* ring = ringBuffer();
    if (!ring || ring->isFull())
        return;
    FillBufferResult* chunk = ring->writeEntry();
    FillBufferResult::reset(chunk);
    // Decoding needs no lock, as the chunk belongs to the writer until advanceWrite() hands it
    // over.
    chunk->frames = m_extractor->fillBuffer(static_cast<std::uint32_t>(m_framesPerChunk), chunk->list);
    chunk->consumed = 0;
    ring->advanceWrite();
    if (!ring->isFull())
        emit(kDecodeChunk);
}

void ExtractorActor::serveFill(Cueline::Message* message) {
    std::unique_ptr<FillBufferBuffer> request = takePayload<FillBufferBuffer>(message);
    if (!request)
        return;
    if (!ringBuffer())
        setUpRing();
    Ring* ring = ringBuffer();
    // The order of the two emits matters: the decode runs first, so the fill finds an entry when
    // its turn comes. At the end of the audio or after a failure that entry is an empty chunk,
    // which keeps the fill from being requeued forever.
    if (ring->isEmpty()) {
        // Back into the queue behind the decode of the chunk it needs.
        emit(kDecodeChunk);
        emit(kFillBuffer, handOver(std::move(request)));
        return;
    }
    AudioStreamBasicDescription const format = m_extractor->getAudioStreamBasicDescription();
    fillOutputBufferFromRingBuffer(ring, request->frames, request->list, format.mBytesPerFrame);
    emit(kDecodeChunk);
    emit(kBufferFilled, handOver(std::move(request)));
}

std::uint32_t ExtractorActor::fillOutputBufferFromRingBuffer(Ring* ring, std::uint32_t frames,
                                                             AudioBufferList* list,
                                                             std::uint32_t bytesPerFrame) {
    // Locking is kept out of copyFromLockedRing() because a std::mutex must not be locked twice by
    // the same thread, and some callers already hold it.
    std::lock_guard<std::mutex> lock(ring->consumerMutex());
    return copyFromLockedRing(ring, frames, list, bytesPerFrame);
}

std::uint32_t ExtractorActor::unconsumedInReadChunk(Ring const* ring) {
    if (ring->isEmpty())
        return 0;
    FillBufferResult const* chunk = ring->readEntry();
    return chunk->frames > chunk->consumed ? chunk->frames - chunk->consumed : 0;
}

std::uint32_t ExtractorActor::copyFromLockedRing(Ring* ring, std::uint32_t frames, AudioBufferList* list,
                                                 std::uint32_t bytesPerFrame) {
    if (frames == 0)
        return 0;
    std::uint32_t copied = 0;
    while (copied < frames && !ring->isEmpty()) {
        FillBufferResult* chunk = ring->readEntry();
        // An empty chunk is left in place, so later reads stop here too and get silence.
        if (!chunk || chunk->consumed >= chunk->frames)
            break;
        // Takes what the chunk still has or what the request still needs, whichever is less. With
        // 512-frame chunks, 400 frames already consumed and 1000 wanted, the rounds copy 112, 512
        // and 376 frames; the third chunk stays at the read index with 136 frames left.
        std::uint32_t const k = std::min(chunk->frames - chunk->consumed, frames - copied);
        std::uint32_t const buffers = std::min(chunk->list->mNumberBuffers, list->mNumberBuffers);
        for (std::uint32_t i = 0; i < buffers; ++i)
            std::memcpy(static_cast<char*>(list->mBuffers[i].mData) + std::size_t{copied} * bytesPerFrame,
                        static_cast<char const*>(chunk->list->mBuffers[i].mData) +
                            std::size_t{chunk->consumed} * bytesPerFrame,
                        std::size_t{k} * bytesPerFrame);
        chunk->consumed += k;
        copied += k;
        if (chunk->consumed >= chunk->frames)
            ring->advanceRead();
    }
    // Covers all buffers of the request, but only the frames after the copied ones. With 624 of
    // 1000 frames copied at 4 bytes each, 1504 bytes from offset 2496 become silence and the size
    // is set to 4000.
    for (std::uint32_t i = 0; i < list->mNumberBuffers; ++i) {
        if (copied < frames)
            std::memset(static_cast<char*>(list->mBuffers[i].mData) + std::size_t{copied} * bytesPerFrame, 0,
                        std::size_t{frames - copied} * bytesPerFrame);
        list->mBuffers[i].mDataByteSize = frames * bytesPerFrame;
    }
    return copied;
}

} // namespace AudioSiphon
