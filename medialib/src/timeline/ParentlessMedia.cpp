/*
 * Forwards edits to a clip after checking, at construction and again before each edit, that no
 * living track is its parent.
 */
#include "medialib/timeline/ParentlessMedia.h"

#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

ParentlessMedia::ParentlessMedia(std::shared_ptr<Media> media) : m_media(std::move(media)) {
    assertParentless();
}

// The lock comes back empty both when no parent was set and when the track has since been
// destroyed, so either clip passes. The clip pointer must not be null.
void ParentlessMedia::assertParentless() const {
    if (m_media->parentTrack().lock())
        throw ValueException<std::shared_ptr<Media>>("trying to edit parented media like a parentless media",
                                                     m_media);
}

void ParentlessMedia::move(long long offset) {
    assertParentless();
    m_media->move(offset);
}

// ParentedMedia has no counterpart: of the two wrappers, only this one lets the start be set
// outright.
void ParentlessMedia::setTrackStart(long long start) {
    assertParentless();
    m_media->setTrackStart(start);
}

void ParentlessMedia::trimStart(long long offset) {
    assertParentless();
    m_media->trimStart(offset);
}

void ParentlessMedia::trimEnd(long long offset) {
    assertParentless();
    m_media->trimEnd(offset);
}

double ParentlessMedia::stretch(double factor) {
    assertParentless();
    return m_media->stretch(factor);
}

SafeRational ParentlessMedia::rationalStretch(SafeRational factor) {
    assertParentless();
    return m_media->rationalStretch(factor);
}

} // namespace VtMediaLib
