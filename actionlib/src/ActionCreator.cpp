/*
 * Builds an action in two steps: the range descriptions that apply to the clip are worked out,
 * then ParameterRangeCreator turns each into a parameter range that is added to a new
 * CenterAction. A restore description is expanded from the clip's parameters as they stand at the
 * call, so the same description can give different ranges for different clips.
 */
#include "actionlib/ActionCreator.h"

#include "actionlib/ActionImpl.h"
#include "actionlib/MediaParts.h"
#include "actionlib/ParameterRangeCreator.h"
#include "actionlib/Transform.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"

namespace ZuMediaLib {

namespace {

using ParameterList = VtMediaLib::Parametric::ParameterList;

// One restoring range description per animated double parameter of the list.
void addRestoring(ActionDescription::RangeDescriptions& into, ParameterList const& parameters,
                  std::string const& prefix) {
    for (auto const& parameter : parameters) {
        auto doubles = std::dynamic_pointer_cast<VtMediaLib::Parameter<double> const>(parameter);
        // A single keyframe gives a constant, so a parameter counts as animated from two keyframes
        // on.
        if (!doubles || doubles->numKeyFrames() < 2)
            continue;
        const std::string name = prefix + doubles->ident();
        // The test is on the bare identifier, so an effect's opacity, with a name such as
        // "Blur:opacity", takes this branch too.
        if (doubles->ident() == "opacity")
            into.insert(ActionDescription::RangeDescription(name, OrigToModified(), SetTransform(), 1.0));
        else
            into.insert(ActionDescription::RangeDescription(name, RestoreModifier(), SetTransform(), 1.0));
    }
}

} // namespace

ActionDescription::RangeDescriptions
ActionCreator::effectiveRangeDescriptions(MediaPtr const& clip, ActionDescription const& description) {
    // The emptiness test has to come first, because begin() of an empty set must not be
    // dereferenced.
    if (description.begin() == description.end() ||
        !dynamic_cast<RestoreModifier const*>(&description.begin()->modifier()))
        return description.rangeDescriptions();

    ActionDescription::RangeDescriptions result;
    addRestoring(result, *clip->parameterVector(), "");
    if (VtMediaLib::Effectable const* effects = effectsOf(*clip)) {
        for (int i = 0; i < effects->numEffects(); ++i) {
            auto effect = effects->effectAtIndex(i);
            // The prefix keeps an effect's parameter apart from one of the clip's own with the
            // same identifier; in the set they would otherwise compare equal and one would be
            // lost.
            addRestoring(result, *effect->parameterVector(), effect->name() + ":");
        }
    }
    if (auto const* callout = dynamic_cast<VtMediaLib::Callout const*>(clip.get())) {
        auto root = callout->vectorNode()->value();
        // A clip without a sub-project passes an empty weak pointer in place of the mutex.
        auto const* project = subProjectOf(*clip);
        addRestoring(
            result,
            *VtMediaLib::VectorNodeUtil::vectorNodeTreeParameterVector(
                root, project ? project->projectMutex() : std::weak_ptr<VtMediaLib::ThreadSafe const>()),
            "");
    }
    return result;
}

std::shared_ptr<Action>
ActionCreator::createAction(ExpressionValues const& values, MediaPtr const& clip,
                            ActionDescription const& description,
                            VtMediaLib::Range<VtMediaLib::SafeRational> const& range) {
    if (description.actionType() != ActionDescription::Center)
        throw ZuException("Unsupported Action Description Type in Action Creator");
    std::shared_ptr<CenterAction> action = CenterAction::create(clip);
    const ActionDescription::RangeDescriptions effective = effectiveRangeDescriptions(clip, description);
    // With no ranges, as for a restore description on a clip with nothing animated, the action
    // must be given its time directly; otherwise the time comes in with each parameter range.
    if (effective.empty()) {
        action->setParametricTimeRange(range);
    } else {
        for (auto const& rangeDescription : effective) {
            auto created = ParameterRangeCreator::createParamRange(values, clip, rangeDescription, range);
            action->addParameterRange(*created);
        }
    }
    // The description as given is stored, not the expanded ranges; ActionGroup compares this one
    // to decide whether the action belongs to it.
    action->setSourceActionDescription(description);
    return action;
}

std::shared_ptr<Action>
ActionCreator::createAction(MediaPtr const& clip, ActionDescription const& description,
                            VtMediaLib::Range<VtMediaLib::SafeRational> const& range) {
    return createAction(ExpressionValues(), clip, description, range);
}

} // namespace ZuMediaLib
