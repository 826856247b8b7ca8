// Where undoing an addition puts back a parameter's earlier value: the keyframe before the action's
// start, else the only keyframe, else the first keyframe after the start. Shared by the commands that
// add actions and parameter ranges.
#pragma once

#include "medialib/parameters/Parameter.h"

namespace ZuMediaLib {

inline VtMediaLib::RationalTime restoreTime(VtMediaLib::Parameter<double> const& parameter,
                                            VtMediaLib::RationalTime t) {
    if (auto const before = parameter.previousKeyFrameBeforeTime(t))
        return before->time();
    if (parameter.numKeyFrames() == 1)
        return parameter.firstKeyFrameTime();
    return parameter.nextKeyFrameTime(t);
}

} // namespace ZuMediaLib
