#include "audiosiphon/AsynchronousMovieAudioExtractor.h"

#include "audiosiphon/ExtractorActor.h"
#include "audiosiphon/ExtractorActorLink.h"
#include "audiosiphon/ExtractorMessages.h"
#include "cueline/Receiver.h"

namespace AudioSiphon {

struct AsynchronousMovieAudioExtractor::Impl : ExtractorActorLink<ExtractorActor> {
    std::int64_t location = 0;
    AudioStreamBasicDescription format{};

    // Waits for the actor's answer; the payload, if any, is the caller's to take.
    Cueline::Message wait() {
        Cueline::Message answer;
        receiver->poll(&answer);
        return answer;
    }
    template <class T> std::unique_ptr<T> take(Cueline::Message& answer) {
        T* payload = answer.safe_cast<T>(answer.payload);
        if (payload)
            answer.payload = nullptr;
        answer.freePayload();
        return std::unique_ptr<T>(payload);
    }
};

AsynchronousMovieAudioExtractor* AsynchronousMovieAudioExtractor::create(Movie movie,
                                                                         std::int32_t framesPerChunk) {
    return new AsynchronousMovieAudioExtractor(movie, framesPerChunk);
}

AsynchronousMovieAudioExtractor::AsynchronousMovieAudioExtractor(Movie movie, std::int32_t framesPerChunk)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->start(ExtractorActor::create(movie, framesPerChunk));
}

AsynchronousMovieAudioExtractor::~AsynchronousMovieAudioExtractor() {
    m_impl->stop();
}

ExtractorActor* AsynchronousMovieAudioExtractor::actor() const {
    return m_impl->actor.get();
}

AudioChannelLayoutWrapper AsynchronousMovieAudioExtractor::getAudioChannelLayout() {
    m_impl->send(kGetChannelLayout);
    Cueline::Message answer = m_impl->wait();
    if (answer.code == kChannelLayout)
        if (auto layout = m_impl->take<SoloBuffer<AudioChannelLayoutWrapper>>(answer))
            return layout->value;
    answer.freePayload();
    return AudioChannelLayoutWrapper();
}

void AsynchronousMovieAudioExtractor::setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) {
    m_impl->send(kSetChannelLayout, new SoloBuffer<AudioChannelLayoutWrapper>{layout});
}

void AsynchronousMovieAudioExtractor::setAudioChannelLayout(std::uint32_t layoutTag) {
    m_impl->send(kSetChannelLayoutTag, new SoloBuffer<std::uint32_t>{layoutTag});
}

AudioStreamBasicDescription AsynchronousMovieAudioExtractor::getAudioStreamBasicDescription() {
    m_impl->send(kGetStreamDescription);
    Cueline::Message answer = m_impl->wait();
    if (answer.code == kStreamDescription)
        if (auto format = m_impl->take<SoloBuffer<AudioStreamBasicDescription>>(answer))
            return format->value;
    answer.freePayload();
    return AudioStreamBasicDescription{};
}

void AsynchronousMovieAudioExtractor::setAudioStreamBasicDescription(AudioStreamBasicDescription format) {
    m_impl->format = format;
    m_impl->send(kSetStreamDescription, new SoloBuffer<AudioStreamBasicDescription>{format});
}

void AsynchronousMovieAudioExtractor::registerMovieInsert(QTAudioContextInsertRegistryInfo) {}

void AsynchronousMovieAudioExtractor::setExtractionLocation(std::int64_t frame) {
    m_impl->send(kSetLocation, new SoloBuffer<std::int64_t>{frame});
    m_impl->location = frame;
}

std::int64_t AsynchronousMovieAudioExtractor::extractionLocation() const {
    return m_impl->location;
}

void AsynchronousMovieAudioExtractor::clearBuffers() {
    m_impl->send(kClearBuffers);
}

std::uint32_t AsynchronousMovieAudioExtractor::fillBuffer(std::uint32_t frames, AudioBufferList* list) {
    if (ExtractorActor::Ring* ring = m_impl->actor->ringBuffer()) {
        std::unique_lock<std::mutex> lock(ring->consumerMutex());
        if (ExtractorActor::unconsumedInReadChunk(ring) >= frames) {
            std::uint32_t const copied =
                ExtractorActor::copyFromLockedRing(ring, frames, list, m_impl->format.mBytesPerFrame);
            lock.unlock();
            m_impl->location += copied;
            m_impl->send(kDecodeChunk);
            return copied;
        }
    }
    m_impl->send(kFillBuffer, new FillBufferBuffer{frames, list, 0});
    Cueline::Message answer = m_impl->wait();
    std::uint32_t delivered = 0;
    if (answer.code == kBufferFilled)
        if (auto filled = m_impl->take<FillBufferBuffer>(answer))
            delivered = filled->frames;
    answer.freePayload();
    m_impl->location += delivered;
    return delivered;
}

void AsynchronousMovieAudioExtractor::prefillBuffer(std::uint32_t frames) {
    m_impl->send(kPrefill, new PrefillBufferBuffer{frames, 0});
}

} // namespace AudioSiphon
