/*
 * Builds one queued extractor for a path, gives it the track's format and a channel layout to go
 * with it, and passes client registration through to it by id.
 */
#include "engine/audio/QuicktimeMovieAudioExtractor.h"

namespace VtRenderLib {

namespace {
constexpr std::int32_t kFramesPerChunk = 1470;
} // namespace

QuicktimeMovieAudioExtractor::QuicktimeMovieAudioExtractor(std::string const& path, int,
                                                           AudioStreamBasicDescription const& format)
    : m_extractor(AudioSiphon::QueuedAudioExtractor::create(path, kFramesPerChunk)) {
    // Both settings are made in the constructor, before extractor() or createUniqueID() can hand
    // the object to a client.
    m_extractor->setAudioStreamBasicDescription(format);
    m_extractor->setAudioChannelLayout(format.mChannelsPerFrame == 1
                                           ? AudioSiphon::kAudioChannelLayoutTag_Mono
                                           : AudioSiphon::kAudioChannelLayoutTag_Stereo);
}

std::uint32_t QuicktimeMovieAudioExtractor::createUniqueID(AudioStreamBasicDescription const& format) {
    std::uint32_t id = 0;
    return m_extractor->createBufferForID(&id, format) ? id : 0u;
}

void QuicktimeMovieAudioExtractor::removeUniqueID(std::uint32_t id) {
    m_extractor->removeUniqueID(id);
}

} // namespace VtRenderLib
