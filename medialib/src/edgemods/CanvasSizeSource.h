// The canvas size of a timeline, as the slide edge functions read it. The
// timeline implements it next to its Timeline interface; the slides reach it
// from the timeline of their context. Pure interface; each call takes the
// project's read lock itself.
#pragma once

#include "medialib/attributes/Attribute.h"

#include <memory>

namespace VtMediaLib {

class CanvasSizeSource {
public:
    virtual ~CanvasSizeSource() = default;

    // The canvas width and height attributes; their values are floats.
    virtual std::shared_ptr<Attribute<float> const> attributeWidth() const = 0;
    virtual std::shared_ptr<Attribute<float> const> attributeHeight() const = 0;
};

} // namespace VtMediaLib
