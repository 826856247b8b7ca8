// A clip that is drawn: it places itself on the canvas with its own
// transform. Owned like every clip by its track; const members may be called
// by any thread allowed to read the model.
#pragma once

#include "datatypes/SafeRational.h"
#include "datatypes/TransformMatrix.h"
#include "timeline/Media.h"

namespace VtMediaLib {

class VisualMedia : public virtual Media {
public:
    ~VisualMedia() override = default;

    // The clip's transform at a time relative to the clip, its parameters
    // read through the given parametric (normally the clip itself).
    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;
};

} // namespace VtMediaLib
