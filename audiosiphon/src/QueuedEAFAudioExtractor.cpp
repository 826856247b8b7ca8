/*
 * Adapts a single-client extractor to the multi-client interface by dropping the buffer ID from
 * the calls that carry one and forwarding the rest to m_extractor. Format, layout, position and
 * fills all act on that one extractor, so a change made under one ID shows under every other.
 * Calls about per-client buffers or movie inserts do nothing, since no decoded audio is held here.
 */
#include "audiosiphon/QueuedEAFAudioExtractor.h"

namespace AudioSiphon {

bool QueuedEAFAudioExtractor::canOpenFile(std::string const& path) {
    return EAFAudioExtractor::canOpenFile(path);
}

// The unique_ptr owns the opened extractor until the wrapper takes it over, so a failed allocation
// of the wrapper does not leak it.
QueuedEAFAudioExtractor* QueuedEAFAudioExtractor::create(std::string const& path) {
    std::unique_ptr<EAFAudioExtractor> extractor(EAFAudioExtractor::create(path));
    if (!extractor)
        return nullptr;
    return new QueuedEAFAudioExtractor(std::move(extractor));
}

QueuedEAFAudioExtractor::QueuedEAFAudioExtractor(std::unique_ptr<EAFAudioExtractor> extractor)
    : m_extractor(std::move(extractor)) {}

bool QueuedEAFAudioExtractor::createBufferForID(std::uint32_t*, AudioStreamBasicDescription) {
    return false;
}

void QueuedEAFAudioExtractor::removeUniqueID(std::uint32_t) {}

AudioChannelLayoutWrapper QueuedEAFAudioExtractor::getAudioChannelLayout() {
    return m_extractor->getAudioChannelLayout();
}

void QueuedEAFAudioExtractor::setAudioChannelLayout(AudioChannelLayoutWrapper const& layout) {
    m_extractor->setAudioChannelLayout(layout);
}

void QueuedEAFAudioExtractor::setAudioChannelLayout(std::uint32_t layoutTag) {
    m_extractor->setAudioChannelLayout(layoutTag);
}

AudioStreamBasicDescription QueuedEAFAudioExtractor::getAudioStreamBasicDescription() {
    return m_extractor->getAudioStreamBasicDescription();
}

void QueuedEAFAudioExtractor::setAudioStreamBasicDescription(AudioStreamBasicDescription format) {
    m_extractor->setAudioStreamBasicDescription(format);
}

void QueuedEAFAudioExtractor::registerMovieInsert(QTAudioContextInsertRegistryInfo) {}

// Moves the single shared position, whatever ID is passed.
void QueuedEAFAudioExtractor::setExtractionLocation(std::int64_t frame, std::uint32_t) {
    m_extractor->setExtractionLocation(frame);
}

std::int64_t QueuedEAFAudioExtractor::extractionLocation(std::uint32_t) const {
    return m_extractor->extractionLocation();
}

// There is nothing to empty: the next fill reads straight from the extractor at its current
// position.
void QueuedEAFAudioExtractor::clearBuffers(std::uint32_t) {}

std::uint32_t QueuedEAFAudioExtractor::fillBuffer(std::uint32_t frames, AudioBufferList* list,
                                                  std::uint32_t) {
    return m_extractor->fillBuffer(frames, list);
}

// Has no effect, as fillBuffer() decodes on demand.
void QueuedEAFAudioExtractor::prefillBuffer(std::uint32_t, std::uint32_t) {}

} // namespace AudioSiphon
