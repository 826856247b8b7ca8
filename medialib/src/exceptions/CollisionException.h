// A clip that would overlap clips already on its track; carries the colliding clips.
// Thrown by value and caught by reference; any thread may throw and copy it.
#pragma once

#include "medialib/exceptions/VtMediaLibException.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Media;

class CollisionException : public VtMediaLibException {
public:
    using MediaList = std::list<std::shared_ptr<Media const>>;

    // Keeps the very list given (shared with the thrower).
    explicit CollisionException(std::shared_ptr<MediaList> medias);
    explicit CollisionException(std::shared_ptr<Media const> const& media);
    explicit CollisionException(std::shared_ptr<Media> const& media);
    // A new list holding each clip of the given one, in order.
    explicit CollisionException(std::shared_ptr<std::list<std::shared_ptr<Media>>> const& medias);

    std::shared_ptr<MediaList> const& collidingMedias() const { return m_medias; }

private:
    std::shared_ptr<MediaList> m_medias;
};

} // namespace VtMediaLib
