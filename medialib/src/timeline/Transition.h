// What the two transition clip kinds (audio and image) have in common: the
// span they cover on their track, the transition effect they carry and the
// clip that stands for them. Owned like every clip by its track; readers on
// any thread call it under the project's read lock.
#pragma once

#include "medialib/datatypes/Range.h"

#include <memory>

namespace VtMediaLib {

class Effect;
class Media;

class Transition {
public:
    virtual ~Transition() = default;

    virtual Range<long long> transitionRange() const = 0;
    // The effect at index 0, or empty when the transition has none.
    virtual std::shared_ptr<Effect const> transitionEffect() const = 0;
    virtual std::shared_ptr<Media const> transitionMediaRepresentation() const = 0;
};

} // namespace VtMediaLib
