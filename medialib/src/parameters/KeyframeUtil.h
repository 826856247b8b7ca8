// The span of time that all keyframes of one owner's parameters cover.
// Stateless; holds the project's read lock through the owner's parameter list
// while it runs; any reading thread may call.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"

namespace VtMediaLib {

class Parametric;

class KeyframeUtil {
public:
    KeyframeUtil() = delete;

    // Ranges are combined in each parameter's own time, without conversion.
    static Range<RationalTime> keyframeRange(Parametric const* owner);
};

} // namespace VtMediaLib
