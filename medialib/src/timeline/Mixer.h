// A mixer as the core model code sees it: its tracks in order and its change
// notifications. Owned by the timeline; const members may be called by any
// thread allowed to read the model, attaching and notifying happen on the
// editing thread.
#pragma once

#include "datatypes/ConstIterator.h"
#include "datatypes/Observable.h"
#include "parameters/Parametric.h"

#include <memory>
#include <vector>

namespace VtMediaLib {

class Track;

// Observers attached with attach() are told (after the command) when tracks
// come or go.
class Mixer : public virtual Observable, public virtual Parametric {
public:
    using TrackVector = std::vector<std::shared_ptr<Track const>>;
    using TrackIterator = ConstIterator<TrackVector>;

    ~Mixer() override = default;

    // The tracks in order; the iterators keep the project read-locked while
    // they exist.
    virtual TrackIterator trackBegin() const = 0;
    virtual TrackIterator trackEnd() const = 0;
};

} // namespace VtMediaLib
