/*
 * Turns a range description into a two-keyframe range. The parameter is looked up together with
 * the object that holds it, the description's modifier calculates a value for each end, and each
 * value becomes a keyframe at a time converted by that holder. When the description names an
 * interpolation, a keyframe for it is attached to the finished range. The parameter itself is only
 * read.
 */
#include "actionlib/ParameterRangeCreator.h"

#include "actionlib/ExpressionNode.h"
#include "actionlib/InterpolaterRange.h"
#include "actionlib/MediaParts.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/InterpolaterCodes.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeParameterSearch.h"

#include <sstream>

namespace VtMediaLib {

// The first match ends the search, so a parameter of the media hides one of the same name on an
// effect. The holder in the pair is the object the parameter was found on, because times must be
// converted through it. An empty pair means nothing was found.
template <>
std::pair<ParametricHolder, std::shared_ptr<Parameter<double> const>>
ParameterFinder<double>::findParameterPairOnMedia(std::shared_ptr<Media const> const& media,
                                                  std::string const& name) {
    if (auto own = findParamWithName(media.get(), name))
        return {ParametricHolder(media), own};
    if (Effectable const* effects = ZuMediaLib::effectsOf(*media)) {
        for (int i = 0; i < effects->numEffects(); ++i) {
            std::shared_ptr<Effect const> effect = effects->effectAtIndex(i);
            // On an effect named "Blur", "Blur:radius" is looked up as "radius". A name without
            // the prefix is tried unchanged on one effect after another, so the first effect that
            // has it wins.
            const std::string prefix = effect->name() + ":";
            const std::string local =
                name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
            if (auto found = findParamWithName(effect.get(), local))
                return {ParametricHolder(effect), found};
        }
    }
    if (auto const* callout = dynamic_cast<Callout const*>(media.get())) {
        refcount_ptr<VectorNode const> root = callout->vectorNode()->value();
        auto found = VectorNodeUtil::vectorNodeFindParameterPair<double>(root, name);
        // A half-filled result counts as not found and ends in the empty pair below.
        if (found.first && found.second)
            return {ParametricHolder(found.first), found.second};
    }
    return {};
}

} // namespace VtMediaLib

namespace ZuMediaLib {

using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;

namespace {

char const* const kNoParameter = "attempting to create an action on a media without specified parameter";

} // namespace

std::unique_ptr<TwoKeyframeParameterRange>
ParameterRangeCreator::createParamRange(ExpressionValues const& values, MediaPtr const& clip,
                                        ActionDescription::RangeDescription const& description,
                                        VtMediaLib::Range<SafeRational> const& range) {
    auto [owner, parameter] =
        VtMediaLib::ParameterFinder<double>::findParameterPairOnMedia(clip, description.parameterName());
    if (!parameter)
        throw ZuException(kNoParameter);
    // The range's start in parameter time; the modifier gets it for both end values.
    const RationalTime t = clip->toParameterTime(parameter, range.start());
    Modifier& modifier = description.modifier();
    double const left = modifier.calcLeftValue(values, parameter, t, description.expression().get());
    double const right = modifier.calcRightValue(values, parameter, t, description.expression().get());
    // Range times are clip times. A range starting at 10 with duration 5 gets its keyframes at the
    // parameter times of 10 and 15.
    auto leftKeyframe = createKeyFrameAtTime(owner, parameter, range.start(), left);
    auto rightKeyframe = createKeyFrameAtTime(owner, parameter, range.start() + range.duration(), right);
    auto created = ParameterRange::create(owner, parameter, leftKeyframe, rightKeyframe, modifier);

    auto interpolaters = parameter->interpolaterParam();
    // Without a named interpolation, or when the parameter has no interpolater parameter, the
    // range is returned with no interpolater set here.
    if (!description.interpolation().empty() && interpolaters) {
        std::shared_ptr<VtMediaLib::Interpolater<double>> interpolater;
        std::istringstream in(description.interpolation());
        VtMediaLib::operator>>(in, interpolater);
        // One keyframe at the range's start is enough for the whole range. Its time is converted
        // for the interpolater parameter, not for the animated one.
        auto keyframe = std::make_shared<VtMediaLib::KeyFrame<ParameterRange::InterpolaterPtr>>(
            interpolaters->projectMutex(), owner->toParameterTime(interpolaters, range.start()), interpolater,
            RationalTime(0, 1));
        created->setInterpolater(std::make_shared<InterpolaterRange>(interpolaters, keyframe));
    }
    return created;
}

std::unique_ptr<TwoKeyframeParameterRange>
ParameterRangeCreator::createParamRange(MediaPtr const& clip,
                                        ActionDescription::RangeDescription const& description,
                                        VtMediaLib::Range<SafeRational> const& range) {
    return createParamRange(ExpressionValues(), clip, description, range);
}

std::shared_ptr<VtMediaLib::KeyFrame<double>> ParameterRangeCreator::createKeyFrameAtTime(
    VtMediaLib::ParametricHolder const& owner,
    std::shared_ptr<VtMediaLib::Parameter<double> const> const& parameter, SafeRational clipTime,
    double value) {
    // createParamRange() has already checked this; the test serves direct callers, since the next
    // statement dereferences the parameter.
    if (!parameter)
        throw ZuException(kNoParameter);
    // The lead-in length is zero, so the keyframe alone doesn't describe a span; the pair of
    // keyframes does.
    return std::make_shared<VtMediaLib::KeyFrame<double>>(
        parameter->projectMutex(), owner->toParameterTime(parameter, clipTime), value, RationalTime(0, 1));
}

} // namespace ZuMediaLib
