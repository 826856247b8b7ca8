/*
 * Answers placement queries by asking the wrapped clip afresh each time; `media` must not be null,
 * since it is dereferenced unchecked.
 */
#include "editor/core/preview/PreviewMedia.h"

#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

namespace VtEditor {

PreviewMedia::PreviewMedia(std::shared_ptr<VtMediaLib::Media const> media) : m_media(std::move(media)) {}

PreviewMedia::~PreviewMedia() = default;

VtMediaLib::Range<long long> PreviewMedia::trackRange() const {
    return m_media->trackRange();
}

long long PreviewMedia::trackStartTime() const {
    return trackRange().start();
}

std::shared_ptr<VtMediaLib::Track const> PreviewMedia::parentTrack() const {
    // Locking the weak link gives the caller shared ownership of the track.
    return m_media->parentTrack().lock();
}

} // namespace VtEditor
