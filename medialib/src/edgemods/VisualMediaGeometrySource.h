// What the slide edge functions read of a visual clip's placement: its natural
// size, its geometry crop, its scale and its transform. Visual clips implement
// it next to their VisualMedia interface; the slides reach it from the clip of
// their context. Pure interface; const members, callable by any thread that
// may read the model.
#pragma once

#include "medialib/datatypes/SafeRational.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {

class VectorParam;

class VisualMediaGeometrySource {
public:
    virtual ~VisualMediaGeometrySource() = default;

    // The clip's size before its transform, at a clip time. Single precision, as the clips keep
    // their natural size; the slides widen it to double for their arithmetic.
    virtual float width(SafeRational time) const = 0;
    virtual float height(SafeRational time) const = 0;
    // "geometryCrop": four doubles, the amounts cut at the left, top, right and bottom.
    virtual std::shared_ptr<VectorParam const> geometryCropParam() const = 0;
    // Element 0 is the horizontal factor.
    virtual std::shared_ptr<VectorParam const> scale() const = 0;
    // The matrix the clip's transform parameters give at a clip time.
    virtual TransformMatrix transformAtTime(SafeRational time) const = 0;
};

} // namespace VtMediaLib
