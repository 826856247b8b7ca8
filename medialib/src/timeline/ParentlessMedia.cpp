#include "timeline/ParentlessMedia.h"

#include "exceptions/ValueException.h"
#include "timeline/Media.h"

#include <utility>

namespace VtMediaLib {

ParentlessMedia::ParentlessMedia(std::shared_ptr<Media> media) : m_media(std::move(media)) {
    assertParentless(m_media);
}

void ParentlessMedia::assertParentless(std::shared_ptr<Media> const& media) {
    if (!std::as_const(*media).parentTrack().expired())
        throw ValueException<std::shared_ptr<Media>>("trying to edit parented media like a parentless media", media);
}

void ParentlessMedia::trimStart(long long tick) {
    assertParentless(m_media);
    m_media->trimStart(tick);
}

void ParentlessMedia::trimEnd(long long tick) {
    assertParentless(m_media);
    m_media->trimEnd(tick);
}

void ParentlessMedia::setTrackStart(long long tick) {
    assertParentless(m_media);
    m_media->setTrackStart(tick);
}

} // namespace VtMediaLib
