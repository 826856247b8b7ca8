/*
 * Gives all the constructors one fixed message and brings a single clip or a list of clips into
 * the same form, a shared list of pointers to const clips.
 */
#include "medialib/exceptions/CollisionException.h"

namespace VtMediaLib {

namespace {

char const* const kCollisionMessage = "Collision exception.";

} // namespace

CollisionException::CollisionException(std::shared_ptr<MediaList> medias)
    : VtMediaLibException(kCollisionMessage), m_medias(std::move(medias)) {}

CollisionException::CollisionException(std::shared_ptr<Media const> const& media)
    : VtMediaLibException(kCollisionMessage), m_medias(std::make_shared<MediaList>(1, media)) {}

CollisionException::CollisionException(std::shared_ptr<Media> const& media)
    : VtMediaLibException(kCollisionMessage), m_medias(std::make_shared<MediaList>(1, media)) {}

CollisionException::CollisionException(std::shared_ptr<std::list<std::shared_ptr<Media>>> const& medias)
    : VtMediaLibException(kCollisionMessage), m_medias(std::make_shared<MediaList>()) {
    // A null list is accepted and leaves an empty one here, whereas the first constructor stores
    // its pointer as given, null included.
    if (medias)
        m_medias->assign(medias->begin(), medias->end());
}

} // namespace VtMediaLib
