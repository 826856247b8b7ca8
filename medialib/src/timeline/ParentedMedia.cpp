/*
 * Forwards edits to a clip, looking for a living parent track at construction and again before
 * each edit, so that a refusal comes before the clip is touched.
 */
#include "medialib/timeline/ParentedMedia.h"

#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

ParentedMedia::ParentedMedia(std::shared_ptr<Media> media) : m_media(std::move(media)) {
    assertParented();
}

// The parent is held weakly, so a clip whose track has been destroyed counts as parentless too.
// The clip pointer must not be null: the constructor already dereferences it through this check.
void ParentedMedia::assertParented() const {
    if (std::as_const(*m_media).parentTrack().expired())
        throw ValueException<std::shared_ptr<Media>>(
            "trying to edit a parentless media like a parented media", m_media);
}

void ParentedMedia::move(long long offset) {
    assertParented();
    m_media->move(offset);
}

void ParentedMedia::trimStart(long long offset) {
    assertParented();
    m_media->trimStart(offset);
}

void ParentedMedia::trimEnd(long long offset) {
    assertParented();
    m_media->trimEnd(offset);
}

double ParentedMedia::stretch(double factor) {
    assertParented();
    return m_media->stretch(factor);
}

SafeRational ParentedMedia::rationalStretch(SafeRational factor) {
    assertParented();
    return m_media->rationalStretch(factor);
}

} // namespace VtMediaLib
