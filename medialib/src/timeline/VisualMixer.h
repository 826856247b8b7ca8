// The mixer of drawn tracks: it carries a transform that applies to all of
// them. Owned by the timeline; const members may be called by any thread
// allowed to read the model.
#pragma once

#include "datatypes/SafeRational.h"
#include "datatypes/TransformMatrix.h"
#include "timeline/Mixer.h"

namespace VtMediaLib {

class VisualMixer : public virtual Mixer {
public:
    ~VisualMixer() override = default;

    // The mixer's transform at a timeline time, its parameters read through
    // the given parametric (normally the mixer itself).
    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;
};

} // namespace VtMediaLib
