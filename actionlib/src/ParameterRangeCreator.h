// Makes the parameter range of one range description for one clip and one stretch of the clip's
// time: finds the parameter (on the clip, its effects or its drawing), computes the two end values
// through the description's modifier and makes keyframes for them that are not yet on the
// parameter. Keeps no state.
#pragma once

#include "actionlib/ActionDescription.h"
#include "actionlib/ExpressionValues.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/parameters/ParametricHolder.h"

#include <memory>

namespace VtMediaLib {
class Media;

// The action layer finds a description's parameter on the clip, then on its effects (the name may
// carry the effect's name and ":"), then in a callout's drawing.
template <>
std::pair<ParametricHolder, std::shared_ptr<Parameter<double> const>>
ParameterFinder<double>::findParameterPairOnMedia(std::shared_ptr<Media const> const& media,
                                                  std::string const& name);
} // namespace VtMediaLib

namespace ZuMediaLib {

class TwoKeyframeParameterRange;

class ParameterRangeCreator {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    // ZuException "attempting to create an action on a media without specified parameter" when
    // neither the clip, its effects nor its drawing has the parameter.
    static std::unique_ptr<TwoKeyframeParameterRange>
    createParamRange(ExpressionValues const& values, MediaPtr const& clip,
                     ActionDescription::RangeDescription const& description,
                     VtMediaLib::Range<VtMediaLib::SafeRational> const& range);
    static std::unique_ptr<TwoKeyframeParameterRange>
    createParamRange(MediaPtr const& clip, ActionDescription::RangeDescription const& description,
                     VtMediaLib::Range<VtMediaLib::SafeRational> const& range);

    // A keyframe at the owner's parameter time of the clip time, not added to the parameter.
    static std::shared_ptr<VtMediaLib::KeyFrame<double>>
    createKeyFrameAtTime(VtMediaLib::ParametricHolder const& owner,
                         std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter,
                         VtMediaLib::SafeRational clipTime, double value);
};

} // namespace ZuMediaLib
