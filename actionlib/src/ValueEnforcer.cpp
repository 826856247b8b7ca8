/*
 * Carries value changes at the ends of an action's ranges over to the adjacent keyframe outside
 * them. The enforcer hears of actions entering and leaving the bin and keeps, per action, one
 * listener on the action and a list of listeners on its ranges. A changed range reaches its range
 * listener, which writes the neighbouring keyframe; a changed action reaches the action listener,
 * which matches the list to the action's present ranges. Both kinds work on the one map the
 * enforcer owns, so action listeners must be gone before that map is.
 */
#include "actionlib/ValueEnforcer.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/CommandZuExecutor.h"
#include "actionlib/Modifier.h"
#include "actionlib/ParameterRange.h"
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/KeyFrameMapUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace ZuMediaLib {

using VtMediaLib::RationalTime;

namespace {

using DoubleParameter = VtMediaLib::Parameter<double>;

// The keyframe at `at` takes the value of its neighbour on the given side, when it differs (a NaN
// always differs). Written into the keyframe itself: no command, no notification.
void copyNeighbourValue(DoubleParameter const& parameter, RationalTime at, bool fromBefore) {
    // The range hands out its parameter as const, so the cast is what allows the write. `at` must
    // hold a keyframe, because the result is used without a check.
    auto& writable = const_cast<DoubleParameter&>(parameter);
    auto const keyframe = writable.keyframeAtTime(at);
    // With keyframes at 2 (value 10) and 5 (value 7), `at` 5 and fromBefore true, the neighbour is
    // 2 and the keyframe at 5 becomes 10. With `at` 2 and fromBefore false, the keyframe at 2
    // becomes 7.
    RationalTime const neighbour = fromBefore ? parameter.previousKeyFrameTime(keyframe->time())
                                              : parameter.nextKeyFrameTime(keyframe->time());
    double const value = parameter.valueAtTime(neighbour);
    if (!(keyframe->value() == value))
        keyframe->setValue(value);
}

} // namespace

// Watches one range for as long as it exists. Its shared pointer to the range keeps the range
// alive until the destructor has detached from it.
class ValueEnforcer::ParameterRangeListener : public VtMediaLib::Observer {
public:
    ParameterRangeListener(std::shared_ptr<CommandZuExecutor> executor, std::shared_ptr<ActionBin> bin,
                           ActionPtr action, std::shared_ptr<ParameterRange> range)
        : m_executor(std::move(executor)), m_bin(std::move(bin)), m_action(std::move(action)),
          m_range(std::move(range)) {
        m_range->attach(this);
    }
    ~ParameterRangeListener() override { m_range->detach(this); }
    // A copy would never have attached itself, yet its destructor would still detach.
    ParameterRangeListener(ParameterRangeListener const&) = delete;
    ParameterRangeListener& operator=(ParameterRangeListener const&) = delete;

    std::shared_ptr<ParameterRange> const& range() const { return m_range; }

    // The modifier's direction picks the side: forward adjusts the keyframe after the range,
    // otherwise the one before it. The mode object is a local so that it spans the whole sync.
    void observerUpdate() override {
        VtMediaLib::ExecutingUpdateCommandsMode updating;
        if (m_range->modifier().forwardModifier())
            syncRightKeyframe();
        else
            syncLeftKeyframe();
    }

    // For a range ending at 4 with the next keyframe at 9, the keyframe at 9 takes the value of
    // the one at 4. If two actions meet at 4, or no keyframe follows, nothing is written.
    void syncRightKeyframe() {
        RationalTime const rightTime = m_range->rightTime();
        if (isKeyframeShared(rightTime))
            return;
        auto const parameter = m_range->parameter();
        RationalTime const next = parameter->nextKeyFrameTime(rightTime);
        if (next == VtMediaLib::endOfTimeSentinel())
            return;
        copyNeighbourValue(*parameter, next, true);
    }

    // Mirror of syncRightKeyframe: for a range starting at 3 with a keyframe before it at 1, the
    // keyframe at 1 takes the value of the one at 3.
    void syncLeftKeyframe() {
        RationalTime const leftTime = m_range->leftTime();
        if (isKeyframeShared(leftTime))
            return;
        auto const parameter = m_range->parameter();
        RationalTime const previous = parameter->previousKeyFrameTime(leftTime);
        if (previous == VtMediaLib::startOfTimeSentinel())
            return;
        copyNeighbourValue(*parameter, previous, false);
    }

    // Picks the keyframe to mend once the action goes. With the action out of the bin and its
    // right end at 6, that is the keyframe at 6 if one is still there, otherwise the next, say at
    // 8, which then takes the value of the keyframe before it.
    void syncAfterRemoval() {
        auto const parameter = m_range->parameter();
        RationalTime const rightTime = m_range->rightTime();
        auto const parametric = m_range->parametric();
        RationalTime at;
        if (m_bin->containsAction(m_action))
            at = isTimeShared(*m_bin, parametric, rightTime) ? rightTime
                                                             : parameter->nextKeyFrameTime(rightTime);
        else
            at = parameter->hasKeyFrameAtTime(rightTime) ? rightTime : parameter->nextKeyFrameTime(rightTime);
        if (at == VtMediaLib::endOfTimeSentinel())
            return;
        // A clip that left the timeline, alone or with its whole track, takes its actions along and
        // gets them back unchanged when it returns: its keyframes stay as they are.
        auto const clip = m_action->parametric();
        // The parent links are weak, so a lock that fails counts as off the timeline, just as a
        // null clip does.
        auto const track = clip ? clip->parentTrack().lock() : nullptr;
        if (!track || !track->parentMixer().lock() || isTimeShared(*m_bin, parametric, at))
            return;
        copyNeighbourValue(*parameter, at, true);
    }

    // The count can include this listener's own action, hence the threshold of two.
    bool isKeyframeShared(RationalTime time) const {
        return m_bin->actionsForParametricContainingParameterTime(m_action->parametric(), time).size() >= 2;
    }

private:
    std::shared_ptr<CommandZuExecutor> m_executor;
    std::shared_ptr<ActionBin> m_bin;
    ActionPtr m_action;
    std::shared_ptr<ParameterRange> m_range;
};

// Keeps the range listeners of one action in line with its ranges. It holds a bare pointer to the
// enforcer's map, so it must not outlive that map.
class ValueEnforcer::ActionListener : public VtMediaLib::Observer {
public:
    ActionListener(std::shared_ptr<CommandZuExecutor> executor, RangeListenerMap* rangeListeners,
                   std::shared_ptr<ActionBin> bin, ActionPtr action)
        : m_executor(std::move(executor)), m_rangeListeners(rangeListeners), m_action(std::move(action)),
          m_bin(std::move(bin)) {
        m_action->attach(this);
    }
    ~ActionListener() override { m_action->detach(this); }
    ActionListener(ActionListener const&) = delete;
    ActionListener& operator=(ActionListener const&) = delete;

    // Ranges that came get a listener, listeners of ranges that went are dropped.
    void observerUpdate() override {
        // A working copy from which the ranges already watched are struck off, leaving the new
        // ones. With ranges A and C and listeners for A and B, A is struck off, B loses its
        // listener and C gets one.
        auto ranges = *m_action->parameterRanges();
        // Copied because removeRangeListener erases from the map's own list during the loop. The
        // copy also keeps a dropped listener alive, and attached, until this method returns.
        auto const listeners = (*m_rangeListeners)[m_action];
        for (auto const& listener : listeners) {
            auto const held = std::find(ranges.begin(), ranges.end(), listener->range());
            if (held != ranges.end())
                ranges.erase(held);
            else
                removeRangeListener(m_action, listener->range(), m_rangeListeners);
        }
        for (auto const& range : ranges)
            addRangeListener(m_rangeListeners, m_bin, m_action, range);
    }

    void addRangeListener(RangeListenerMap* map, std::shared_ptr<ActionBin> const& bin,
                          ActionPtr const& action, std::shared_ptr<ParameterRange> const& range) {
        (*map)[action].push_back(std::make_shared<ParameterRangeListener>(m_executor, bin, action, range));
    }

    static void removeRangeListener(ActionPtr const& action, std::shared_ptr<ParameterRange> const& range,
                                    RangeListenerMap* map) {
        // The subscript creates an empty list for an action the map does not hold. onRemoveAction
        // therefore drops the action listener before it erases the entry.
        auto& listeners = (*map)[action];
        auto const found = std::find_if(listeners.begin(), listeners.end(), [&range](auto const& listener) {
            return listener->range() == range;
        });
        if (found != listeners.end())
            listeners.erase(found);
    }

private:
    std::shared_ptr<CommandZuExecutor> m_executor;
    RangeListenerMap* m_rangeListeners;
    ActionPtr m_action;
    std::shared_ptr<ActionBin> m_bin;
};

std::unique_ptr<ValueEnforcer> ValueEnforcer::create(std::shared_ptr<CommandZuExecutor> executor,
                                                     std::shared_ptr<ActionBin> bin) {
    return std::unique_ptr<ValueEnforcer>(new ValueEnforcer(std::move(executor), std::move(bin)));
}

ValueEnforcer::ValueEnforcer(std::shared_ptr<CommandZuExecutor> executor, std::shared_ptr<ActionBin> bin)
    : m_executor(std::move(executor)), m_bin(std::move(bin)) {
    // No listener is made here; they come with onAddAction. The cast names the base registered
    // with the bin, and the destructor detaches the same one.
    m_bin->attach(static_cast<ActionBinObserver*>(this));
}

ValueEnforcer::~ValueEnforcer() {
    // Detached first, so the bin cannot call back while the maps are being emptied.
    m_bin->detach(static_cast<ActionBinObserver*>(this));
    // The action listeners point into the range-listener map: they go first.
    m_actionListeners.clear();
    m_rangeListeners.clear();
}

void ValueEnforcer::onAddAction(ActionPtr const& action) {
    // Removed again before the news of its addition arrived.
    if (!m_bin->containsAction(action))
        return;
    std::list<std::shared_ptr<ParameterRangeListener>> listeners;
    auto const ranges = action->parameterRanges();
    for (auto const& range : *ranges)
        listeners.push_back(std::make_shared<ParameterRangeListener>(m_executor, m_bin, action, range));
    // Filed before the action listener exists, because that listener compares the action's ranges
    // with this entry and would add second listeners if it found the entry empty.
    m_rangeListeners[action] = std::move(listeners);
    m_actionListeners[action] =
        std::make_shared<ActionListener>(m_executor, &m_rangeListeners, m_bin, action);
}

void ValueEnforcer::onRemoveAction(ActionPtr const& action) {
    // Goes first so that no later change of the action can put listeners back into the map.
    m_actionListeners.erase(action);
    auto const found = m_rangeListeners.find(action);
    if (found == m_rangeListeners.end())
        return;
    // A copy of the list holds the listeners alive through the syncs, whatever happens to the map
    // entry.
    auto const listeners = found->second;
    for (auto const& listener : listeners)
        listener->syncAfterRemoval();
    m_rangeListeners.erase(action);
}

// Counts the actions that contain the time: none or one is not shared, two or more are.
bool ValueEnforcer::isTimeShared(ActionBin const& bin, VtMediaLib::Parametric const* parametric,
                                 RationalTime time) {
    return bin.actionsForParametricContainingParameterTime(parametric, time).size() >= 2;
}

} // namespace ZuMediaLib
