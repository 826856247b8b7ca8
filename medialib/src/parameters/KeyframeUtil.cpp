#include "medialib/parameters/KeyframeUtil.h"

#include "medialib/parameters/Parametric.h"

namespace VtMediaLib {

Range<RationalTime> KeyframeUtil::keyframeRange(Parametric const* owner) {
    const std::unique_ptr<Parametric::ParameterList> list = owner->parameterVector();
    if (list->empty())
        return Range<RationalTime>(RationalTime(0), RationalTime(0));

    auto it = list->begin();
    Range<RationalTime> result = (*it)->keyframeRange();
    // Parameters after the first widen the span only when they have two
    // keyframes or more; a single keyframe is a value, not a span.
    for (++it; it != list->end(); ++it) {
        if ((*it)->numKeyFrames() <= 1)
            continue;
        Range<RationalTime> const k = (*it)->keyframeRange();
        const RationalTime start = k.start() < result.start() ? k.start() : result.start();
        const RationalTime end = result.end() < k.end() ? k.end() : result.end();
        result = Range<RationalTime>(start, end - start);
    }
    return result;
}

} // namespace VtMediaLib
