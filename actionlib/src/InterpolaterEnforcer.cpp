/*
 * Looks the parameter's name up in a fixed list and replaces the value of its single interpolator
 * keyframe with one of two shared interpolator instances, keeping the keyframe's time.
 */
#include "actionlib/InterpolaterEnforcer.h"

#include "medialib/parameters/EaseInOutDoubleExponentialSigmoidInterpolater.h"
#include "medialib/parameters/LinearInterpolater.h"

#include <array>
#include <string>

namespace ZuMediaLib {

namespace {

// The match is exact and case-sensitive: "scale1" is eased, while "scale2" is not in the list and
// gets the linear interpolator.
bool isEasedParameter(std::string const& name) {
    static const std::array<char const*, 15> kEased = {
        "translation0", "translation1", "translation2", "scale0",   "scale1",
        "scale-x",      "scale-y",      "radius-x",     "radius-y", "rect-rx",
        "rect-ry",      "fleche-x",     "fleche-ry",    "point-x",  "point-y"};
    for (char const* eased : kEased)
        if (name == eased)
            return true;
    return false;
}

} // namespace

void InterpolaterEnforcer::enforceFirstInterpolater(
    std::shared_ptr<VtMediaLib::Parameter<double>> parameter) {
    // The cast drops const because changeKeyFrame below edits this parameter in place.
    auto interpolaters =
        std::const_pointer_cast<VtMediaLib::Parameter<std::shared_ptr<VtMediaLib::Interpolater<double>>>>(
            parameter->interpolaterParam());
    // Without a keyframe there is nothing to change; with two or more, the interpolators already
    // set stay.
    if (!interpolaters || interpolaters->numKeyFrames() != 1)
        return;
    std::shared_ptr<VtMediaLib::Interpolater<double>> chosen;
    if (isEasedParameter(parameter->ident()))
        chosen = VtMediaLib::EaseInOutDoubleExponentialSigmoidInterpolater<double>::getInstance();
    else
        chosen = VtMediaLib::LinearInterpolater<double>::getInstance();
    interpolaters->changeKeyFrame(interpolaters->firstKeyFrameTime(), chosen);
}

} // namespace ZuMediaLib
