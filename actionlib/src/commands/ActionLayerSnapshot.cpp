/*
 * Records keyframes and ranges as pairs of object pointer and copied state, so that restoring
 * brings back the same objects and not equal ones. take collects the actions, then their ranges,
 * then the parameters behind those ranges, and hands each parameter to capture. restore works in a
 * fixed order: surplus ranges come off, putBack refills the parameters, and last the ranges are
 * pointed at their keyframes.
 */
#include "actionlib/commands/ActionLayerSnapshot.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ParameterRange.h"

#include <algorithm>

namespace ZuMediaLib {

// Copies time, value, lead-in and interpolator beside the pointer, because the keyframe object
// stays in use and may be edited after the snapshot.
template <class T>
ActionLayerSnapshot::ParameterState<T>
ActionLayerSnapshot::capture(std::shared_ptr<VtMediaLib::Parameter<T>> parameter) {
    ParameterState<T> state{parameter, {}};
    auto const times = parameter->keyframeTimes();
    for (VtMediaLib::RationalTime const t : *times) {
        auto keyframe = parameter->keyframeAtTime(t);
        state.keyframes.push_back({keyframe, keyframe->time(), keyframe->value(), keyframe->leadInLength(),
                                   keyframe->interpolater()});
    }
    return state;
}

// Empties the parameter first, which also drops keyframes added since. A keyframe recorded at 3
// with value 10 and since moved to 5 with value 8 is taken off at 5, reset to 3 and 10, and added
// again.
template <class T> void ActionLayerSnapshot::putBack(ParameterState<T> const& state) {
    auto const& parameter = state.parameter;
    auto const times = parameter->keyframeTimes();
    for (VtMediaLib::RationalTime const t : *times)
        parameter->removeKeyFrame(t);
    for (KeyFrameState<T> const& kept : state.keyframes) {
        // The state is reset while the keyframe is off the parameter, so it goes back on with its
        // recorded time.
        kept.keyframe->setTime(kept.time);
        kept.keyframe->setValue(kept.value);
        kept.keyframe->setLeadInLength(kept.leadIn);
        kept.keyframe->setInterpolater(kept.interpolater);
        parameter->addKeyFrame(kept.keyframe);
    }
}

ActionLayerSnapshot
ActionLayerSnapshot::take(std::shared_ptr<VtMediaLib::Media const> const& clip, ActionBin const& bin,
                          std::shared_ptr<Action const> const& action,
                          std::vector<std::shared_ptr<DoubleParameter const>> const& extra) {
    std::vector<std::shared_ptr<Action const>> actions;
    auto const filed = bin.mediasActions(clip);
    actions.assign(filed->begin(), filed->end());
    // An action already filed in the bin must not be recorded twice.
    if (action && std::find(actions.begin(), actions.end(), action) == actions.end())
        actions.push_back(action);

    ActionLayerSnapshot snapshot;
    std::vector<std::shared_ptr<DoubleParameter const>> parameters = extra;
    for (auto const& held : actions) {
        ActionState state{std::const_pointer_cast<Action>(held), {}};
        auto const ranges = held->parameterRanges();
        for (auto const& range : *ranges) {
            state.ranges.push_back({range, range->leftKeyframe(), range->rightKeyframe()});
            parameters.push_back(range->parameter());
        }
        snapshot.m_actions.push_back(std::move(state));
    }
    // Sorting by address brings equal pointers together, so unique leaves one of each. Two ranges
    // on one parameter would otherwise have it captured and put back twice.
    std::sort(parameters.begin(), parameters.end());
    parameters.erase(std::unique(parameters.begin(), parameters.end()), parameters.end());
    for (auto const& parameter : parameters) {
        if (!parameter)
            continue;
        auto writable = std::const_pointer_cast<DoubleParameter>(parameter);
        snapshot.m_doubles.push_back(capture(writable));
        if (auto interpolaters = parameter->interpolaterParam())
            snapshot.m_interpolaters.push_back(
                capture(std::const_pointer_cast<VtMediaLib::Parameter<InterpolaterPtr>>(interpolaters)));
    }
    return snapshot;
}

void ActionLayerSnapshot::restore() const {
    // Comes before the keyframes are put back, so that whatever removing a range does to a
    // recorded parameter is overwritten.
    for (ActionState const& state : m_actions) {
        auto const ranges = state.action->parameterRanges();
        for (auto const& range : *ranges) {
            bool const recorded =
                std::any_of(state.ranges.begin(), state.ranges.end(),
                            [&range](RangeState const& kept) { return kept.range == range; });
            if (!recorded)
                state.action->removeParameterRange(*range);
        }
    }
    for (auto const& parameter : m_doubles)
        putBack(parameter);
    for (auto const& parameter : m_interpolaters)
        putBack(parameter);
    for (ActionState const& state : m_actions) {
        for (RangeState const& kept : state.ranges) {
            // A range without the mutable interface cannot be repointed and is passed over.
            auto* mutableRange = dynamic_cast<MutableParameterRange*>(kept.range.get());
            if (!mutableRange)
                continue;
            // Compares object identity, not time or value: an equal but different keyframe is
            // still replaced.
            if (kept.range->leftKeyframe() != kept.left)
                mutableRange->setLeftKeyframe(kept.left);
            if (kept.range->rightKeyframe() != kept.right)
                mutableRange->setRightKeyframe(kept.right);
        }
    }
}

} // namespace ZuMediaLib
