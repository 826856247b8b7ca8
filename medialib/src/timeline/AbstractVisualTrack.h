// A track of drawn clips: it carries a transform of its own that applies to
// every clip on it. Owned by its visual mixer; const members may be called by
// any thread allowed to read the model.
#pragma once

#include "datatypes/SafeRational.h"
#include "datatypes/TransformMatrix.h"
#include "timeline/Track.h"

namespace VtMediaLib {

class AbstractVisualTrack : public virtual Track {
public:
    ~AbstractVisualTrack() override = default;

    // The track's transform at a timeline time, its parameters read through
    // the given parametric (normally the track itself).
    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;
};

} // namespace VtMediaLib
