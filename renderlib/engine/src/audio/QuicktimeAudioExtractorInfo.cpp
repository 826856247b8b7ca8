/*
 * Forwards extractor calls to a shared extraction, adding this client's id wherever a position or
 * buffer is concerned. Format and layout are asked without an id, as they are the same for all
 * clients.
 */
#include "engine/audio/QuicktimeAudioExtractorInfo.h"

#include "engine/audio/QuicktimeMovieAudioExtractor.h"

namespace VtRenderLib {

QuicktimeAudioExtractorInfo::QuicktimeAudioExtractorInfo(std::shared_ptr<QuicktimeMovieAudioExtractor> shared)
    : m_shared(std::move(shared)) {
    // The shared pointer must not be null: it is used at once, and no later call checks it.
    m_id = m_shared->createUniqueID(m_shared->extractor()->getAudioStreamBasicDescription());
}

QuicktimeAudioExtractorInfo::~QuicktimeAudioExtractorInfo() {
    // Runs while m_shared is still held, so the shared extraction outlives the removal of its
    // client.
    m_shared->removeUniqueID(m_id);
}

AudioSiphon::AudioChannelLayoutWrapper QuicktimeAudioExtractorInfo::getAudioChannelLayout() {
    return m_shared->extractor()->getAudioChannelLayout();
}

AudioSiphon::AudioStreamBasicDescription QuicktimeAudioExtractorInfo::getAudioStreamBasicDescription() {
    return m_shared->extractor()->getAudioStreamBasicDescription();
}

void QuicktimeAudioExtractorInfo::setExtractionLocation(std::int64_t frame) {
    m_shared->extractor()->setExtractionLocation(frame, m_id);
}

std::int64_t QuicktimeAudioExtractorInfo::extractionLocation() const {
    return m_shared->extractor()->extractionLocation(m_id);
}

void QuicktimeAudioExtractorInfo::clearBuffers() {
    m_shared->extractor()->clearBuffers(m_id);
}

std::uint32_t QuicktimeAudioExtractorInfo::fillBuffer(std::uint32_t frames,
                                                      AudioSiphon::AudioBufferList* list) {
    // The shared extractor's frame count is passed back unchanged.
    return m_shared->extractor()->fillBuffer(frames, list, m_id);
}

void QuicktimeAudioExtractorInfo::prefillBuffer(std::uint32_t frames) {
    m_shared->extractor()->prefillBuffer(frames, m_id);
}

// A caller that sets a format or layout gets no error, so it has to read back the getters to learn
// what fillBuffer delivers.
void QuicktimeAudioExtractorInfo::setAudioChannelLayout(AudioSiphon::AudioChannelLayoutWrapper const&) {}
void QuicktimeAudioExtractorInfo::setAudioChannelLayout(std::uint32_t) {}
void QuicktimeAudioExtractorInfo::setAudioStreamBasicDescription(AudioSiphon::AudioStreamBasicDescription) {}
void QuicktimeAudioExtractorInfo::registerMovieInsert(AudioSiphon::QTAudioContextInsertRegistryInfo) {}

} // namespace VtRenderLib
