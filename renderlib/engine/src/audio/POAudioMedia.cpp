/*
 * Holds the clip in a private struct, so the header needs no definition of AudioMedia.
 */
#include "engine/audio/POAudioMedia.h"

#include "medialib/timeline/AudioMedia.h"

namespace VtRenderLib {

struct POAudioMedia::Impl {
    std::shared_ptr<VtMediaLib::AudioMedia const> media;
};

POAudioMedia::POAudioMedia(std::shared_ptr<VtMediaLib::AudioMedia const> media)
    : m_impl(std::make_unique<Impl>(Impl{std::move(media)})) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
POAudioMedia::~POAudioMedia() = default;

std::shared_ptr<VtMediaLib::AudioMedia const> const& POAudioMedia::audioMedia() const {
    return m_impl->media;
}

} // namespace VtRenderLib
