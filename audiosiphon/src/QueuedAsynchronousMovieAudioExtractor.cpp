/*
 * Turns calls on the caller's thread into messages to the decoding actor. Getters, and fills that
 * the decoded stock cannot cover, block in waitFor() for one answer; setters, clears and prefills
 * return once the message is sent. Client registration and positions bypass the queue and call the
 * actor object directly. Each waiting request must take its one answer before the next is sent, or
 * a later call would receive it.
 */
#include "audiosiphon/QueuedAsynchronousMovieAudioExtractor.h"

#include "audiosiphon/ExtractorActorLink.h"
#include "audiosiphon/ExtractorMessages.h"
#include "audiosiphon/QueuedExtractorActor.h"
#include "audiosiphon/SynchronousMovieAudioExtractor.h"
#include "cueline/Receiver.h"
#include "vtlog/Log.h"

namespace AudioSiphon {

struct QueuedAsynchronousMovieAudioExtractor::Impl : ExtractorActorLink<QueuedExtractorActor> {
    AudioStreamBasicDescription format{};

    // Takes the next answer, whatever its code. A different code, such as kRequestFailed, gives
    // null, and the caller then returns its fallback value.
    template <class T> std::unique_ptr<T> waitFor(std::int32_t code) {
        Cueline::Message answer;
        receiver->poll(&answer);
        T* payload = answer.code == code ? answer.safe_cast<T>(answer.payload) : nullptr;
        // Detached before freePayload(), which would otherwise free the object that the returned
        // pointer owns.
        if (payload)
            answer.payload = nullptr;
        answer.freePayload();
        return std::unique_ptr<T>(payload);
    }
};

QueuedAsynchronousMovieAudioExtractor*
QueuedAsynchronousMovieAudioExtractor::create(std::string const& path, std::int32_t framesPerChunk) {
    // Opened before anything is constructed, so a throw here leaves no actor to stop.
    Movie movie = SynchronousMovieAudioExtractor::movieForPath(path);
    return new QueuedAsynchronousMovieAudioExtractor(movie, framesPerChunk);
}

QueuedAsynchronousMovieAudioExtractor::QueuedAsynchronousMovieAudioExtractor(Movie movie,
                                                                             std::int32_t framesPerChunk)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->start(QueuedExtractorActor::create(movie, framesPerChunk));
}

QueuedAsynchronousMovieAudioExtractor::~QueuedAsynchronousMovieAudioExtractor() {
    // The actor has to be joined while Impl still exists, because its answers go to the receiver
    // held there.
    m_impl->stop();
}

QueuedExtractorActor* QueuedAsynchronousMovieAudioExtractor::actor() const {
    return m_impl->actor.get();
}

bool QueuedAsynchronousMovieAudioExtractor::createBufferForID(std::uint32_t* id,
                                                              AudioStreamBasicDescription format) {
    return m_impl->actor->createBufferForID(id, format);
}

void QueuedAsynchronousMovieAudioExtractor::removeUniqueID(std::uint32_t id) {
    m_impl->actor->removeUniqueID(id);
}

AudioChannelLayoutWrapper QueuedAsynchronousMovieAudioExtractor::getAudioChannelLayout() {
    m_impl->send(kGetChannelLayout);
    if (auto layout = m_impl->waitFor<SoloBuffer<AudioChannelLayoutWrapper>>(kChannelLayout))
        return layout->value;
    return AudioChannelLayoutWrapper();
}

void QueuedAsynchronousMovieAudioExtractor::setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) {
    m_impl->send(kSetChannelLayout, new SoloBuffer<AudioChannelLayoutWrapper>{layout});
}

void QueuedAsynchronousMovieAudioExtractor::setAudioChannelLayout(std::uint32_t layoutTag) {
    m_impl->send(kSetChannelLayoutTag, new SoloBuffer<std::uint32_t>{layoutTag});
}

AudioStreamBasicDescription QueuedAsynchronousMovieAudioExtractor::getAudioStreamBasicDescription() {
    m_impl->send(kGetStreamDescription);
    if (auto format = m_impl->waitFor<SoloBuffer<AudioStreamBasicDescription>>(kStreamDescription))
        return format->value;
    return AudioStreamBasicDescription{};
}

void QueuedAsynchronousMovieAudioExtractor::setAudioStreamBasicDescription(
    AudioStreamBasicDescription format) {
    m_impl->format = format;
    m_impl->send(kSetStreamDescription, new SoloBuffer<AudioStreamBasicDescription>{format});
}

void QueuedAsynchronousMovieAudioExtractor::registerMovieInsert(QTAudioContextInsertRegistryInfo) {}

void QueuedAsynchronousMovieAudioExtractor::setExtractionLocation(std::int64_t frame, std::uint32_t id) {
    m_impl->actor->setExtractionLocation(frame, id);
}

std::int64_t QueuedAsynchronousMovieAudioExtractor::extractionLocation(std::uint32_t id) const {
    return m_impl->actor->extractionLocation(id);
}

void QueuedAsynchronousMovieAudioExtractor::clearBuffers(std::uint32_t id) {
    m_impl->send(kClearBuffers, new SoloBuffer<std::uint32_t>{id});
}

std::uint32_t QueuedAsynchronousMovieAudioExtractor::fillBuffer(std::uint32_t frames, AudioBufferList* list,
                                                                std::uint32_t id) {
    // The shared pointer keeps the client's info alive for the whole read, even if the ID is
    // removed meanwhile.
    std::shared_ptr<QueuedExtractorActor::FillBufferInfo> info = m_impl->actor->bufferInfo(id);
    if (!info) {
        VtLog::warn("bufferInfo[", id, "] == NULL");
    } else {
        // The mutex is held over both the stock check and the copy, so no other consumer can take
        // the counted frames in between. With 1024 frames wanted, 700 left in one chunk and 512 in
        // the next make 1212 and are copied here; 700 alone would send the request to the actor.
        QueuedExtractorActor::Ring* ring = info->ring();
        std::unique_lock<std::mutex> lock(ring->consumerMutex());
        // Every decoded chunk counts, so a request that spans several is served here.
        if (!ring->isEmpty() && m_impl->actor->stockOf(*ring).frames >= frames) {
            std::uint32_t const copied =
                ExtractorActor::copyFromLockedRing(ring, frames, list, info->format().mBytesPerFrame);
            // Released before the message goes out, so the actor need not wait for this thread to
            // get at the ring.
            lock.unlock();
            // Asks for a new chunk to replace what was just consumed; nobody waits for it.
            m_impl->send(kDecodeChunk, new PrefillBufferBuffer{frames, id});
            return copied;
        }
    }
    // The lock has gone out of scope by now, so the actor can take the mutex. The message carries
    // only the pointer to the caller's list, so this call must not return before the answer
    // arrives.
    m_impl->send(kFillBuffer, new FillBufferBuffer{frames, list, id});
    if (auto filled = m_impl->waitFor<FillBufferBuffer>(kBufferFilled))
        return filled->frames;
    return 0;
}

void QueuedAsynchronousMovieAudioExtractor::prefillBuffer(std::uint32_t frames, std::uint32_t id) {
    m_impl->send(kPrefill, new PrefillBufferBuffer{frames, id});
}

} // namespace AudioSiphon
