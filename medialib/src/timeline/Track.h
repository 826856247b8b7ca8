// A track as the core model code sees it: the clips it holds at a tick or
// within a range, and its change notifications. Owned by its mixer; const
// members may be called by any thread allowed to read the model, attaching
// and notifying happen on the editing thread.
#pragma once

#include "datatypes/Observable.h"
#include "datatypes/Pair.h"
#include "datatypes/Range.h"
#include "parameters/Parametric.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Media;

// Observers attached with attach() are held back while a command runs; the
// track tells them when its clips change.
class Track : public virtual Observable, public virtual Parametric {
public:
    using MediaList = std::list<std::shared_ptr<Media const>>;

    ~Track() override = default;

    // The first and the second clip at that tick; either may be empty.
    virtual Pair<std::shared_ptr<Media const>> mediaAtTime(long long tick) const = 0;
    // The clips intersecting the range, without `excluded` (an empty pointer
    // leaves nothing out).
    virtual std::shared_ptr<MediaList>
    mediasIntersectingRange(Range<long long> const& range,
                            std::shared_ptr<Media const> const& excluded) const = 0;
};

} // namespace VtMediaLib
