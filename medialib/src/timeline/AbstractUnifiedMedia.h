// The common base of the clips that are at once an audio clip and a visual clip (the joined clip
// and the group): both interfaces, the transform set and the faces every clip carries, no data of
// its own. Owned like every clip by its track; see the concrete kinds for locking.
#pragma once

#include "datatypes/Transformer.h"
#include "timeline/AudioMedia.h"
#include "timeline/MediaFaces.h"
#include "timeline/VisualMedia.h"

#include <memory>

namespace VtMediaLib {

class AbstractUnifiedMedia : public AudioMedia, public VisualMedia, public Transformer, public MediaFaces {
public:
    ~AbstractUnifiedMedia() override = default;

protected:
    AbstractUnifiedMedia() = default;
    AbstractUnifiedMedia(AbstractUnifiedMedia const& other) = default;

private:
    std::shared_ptr<Media> adoptCopy() override { return std::shared_ptr<AbstractUnifiedMedia>(this); }
};

} // namespace VtMediaLib
