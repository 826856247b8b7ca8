/*
 * Changes double parameters in one of two ways. The keyframe-adding way writes key frames around
 * one moment, after giving nearby actions a flat range on the parameter; the cascading way maps
 * the value of every key frame with one function. Factories choose the way and settle time and
 * value, and executeCommands then runs the edits as steps, later ones reading what earlier ones
 * left. The vector command makes one keyframe-adding command per changed component. The multi
 * commands hold a factory and use it during the run to make one single command per parametric,
 * converting the global time for each.
 */
#include "actionlib/commands/ZuChangeParameterCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionParameterFunctionSelector.h"
#include "actionlib/Modifier.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/TwoKeyframeParameterRange.h"
#include "actionlib/ZuException.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <stdexcept>

namespace ZuMediaLib {

using VtMediaLib::Parametric;
using VtMediaLib::ParametricHolder;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using DoubleParameter = VtMediaLib::Parameter<double>;
using ChangeKeyFrame = VtMediaLib::ChangeParameterKeyFrameCmd<DoubleParameter>;

namespace {

// Matches by parameter object, not by name. The ranges are fetched on each call, so asking again
// after a range was added takes that range into account.
bool hasRangeOn(Action const& action, DoubleParameter const* parameter) {
    std::shared_ptr<Action::RangeList> const ranges = action.parameterRanges();
    for (std::shared_ptr<ParameterRange> const& range : *ranges) {
        if (range->parameter().get() == parameter)
            return true;
    }
    return false;
}

// This and endOf give parameter time. Compare them only with times that went through
// toParameterTime, not with a command's m_time, which is in the parametric's own time.
RationalTime startOf(Action const& action) {
    return action.parameterTimeRange().start();
}

RationalTime endOf(Action const& action) {
    return action.parameterTimeRange().end();
}

} // namespace

// --- factories -----------------------------------------------------------------------------------------

std::shared_ptr<ZuChangeParameterCmd>
ZuChangeParameterCmd::createWithAbsolute(ParametricHolder const& holder, ParameterPtr const& parameter,
                                         BinPtr const& bin, SafeRational time, double value) {
    return KeyframeAddingZuChangeParameterCmd::create(bin, holder, parameter, time, value);
}

std::shared_ptr<ZuChangeParameterCmd> ZuChangeParameterCmd::createWithDelta(ParametricPtr const& parametric,
                                                                            ParameterPtr const& parameter,
                                                                            BinPtr const& bin, long long time,
                                                                            double delta) {
    return KeyframeAddingZuChangeParameterCmd::createWithDelta(bin, parametric, parameter, SafeRational(time),
                                                               delta);
}

std::shared_ptr<ZuChangeParameterCmd>
ZuChangeParameterCmd::createGlobalWithAbsolute(ParametricHolder const& holder, ParameterPtr const& parameter,
                                               BinPtr const& bin, long long globalTime, double value) {
    // The single commands expect the parametric's own time, so the global time is converted here.
    // The cascading command uses it only to read the present value; the change itself reaches
    // every key frame.
    SafeRational const time = holder->fromGlobalToParametricTime(SafeRational(globalTime));
    return CascadingZuChangeParameterCmd::create(bin, holder, parameter, time, value);
}

std::shared_ptr<ZuChangeParameterCmd> ZuChangeParameterCmd::createGlobalWithDelta(ParametricPtr const&,
                                                                                  ParameterPtr const&,
                                                                                  BinPtr const&, long long,
                                                                                  double) {
    throw std::runtime_error("not implemented");
}

// --- keyframe-adding -----------------------------------------------------------------------------------

KeyframeAddingZuChangeParameterCmd::KeyframeAddingZuChangeParameterCmd(BinPtr bin, ParametricHolder holder,
                                                                       ParameterPtr parameter,
                                                                       SafeRational time, double value)
    : m_bin(std::move(bin)), m_holder(std::move(holder)), m_parameter(std::move(parameter)), m_time(time),
      m_value(value) {}

// Refuses a null parameter, and one whose name the holder does not have, by logging and throwing
// before a command exists. The name is read up front because the log needs it, and stays empty for
// a null parameter.
std::shared_ptr<KeyframeAddingZuChangeParameterCmd>
KeyframeAddingZuChangeParameterCmd::create(BinPtr const& bin, ParametricHolder const& holder,
                                           ParameterPtr const& parameter, SafeRational time, double value) {
    std::string const name = parameter ? parameter->ident() : std::string();
    if (!parameter || !VtMediaLib::ParameterFinder<double>::findParamWithName(holder.get(), name)) {
        VtLog::error(
            "KeyframeAddingZuChangeParameterCmd: attempting to call with invalid parametric/parameter(", name,
            ")");
        throw ZuException(
            "KeyframeAddingZuChangeParameterCmd: attempting to call with invalid parametric/parameter");
    }
    // A moment a fraction of a tick before an action's end is that end.
    std::shared_ptr<ActionBin::ActionList> const actions = bin->parametricsActions(holder.get());
    if (actions) {
        for (ActionBin::ActionPtr const& action : *actions) {
            SafeRational const end =
                action->parametricTimeRange().start() + action->parametricTimeRange().duration();
            SafeRational const ahead = end - time;
            // Both bounds are strict. With an action from 10 lasting 20 the end is 30: a time of
            // 29.5 is 0.5 ahead and becomes 30, while 29 is a whole tick ahead and stays, as does
            // 30 itself. The first action in the list that matches decides.
            if (SafeRational(0) < ahead && ahead < SafeRational(1)) {
                time = end;
                break;
            }
        }
    }
    return std::make_shared<KeyframeAddingZuChangeParameterCmd>(bin, holder, parameter, time, value);
}

// The delta is turned into an absolute value now, not when the command runs: a present value of 5
// and a delta of 3 give a command that sets 8, even if the parameter changes before execution.
std::shared_ptr<KeyframeAddingZuChangeParameterCmd>
KeyframeAddingZuChangeParameterCmd::createWithDelta(BinPtr const& bin, ParametricPtr const& parametric,
                                                    ParameterPtr const& parameter, SafeRational time,
                                                    double delta) {
    double const now = parametric->parameterValueAtTime(parameter, time);
    return create(bin, ParametricHolder(parametric), parameter, time, now + delta);
}

// Takes parameter time and converts it back, because the key frame command made with a holder is
// given the parametric's own time, as the direct use of m_time in executeCommands shows.
void KeyframeAddingZuChangeParameterCmd::setKeyframe(RationalTime parameterTime, double value) {
    execute(ChangeKeyFrame::create(m_holder, m_parameter,
                                   m_holder->fromParameterTime(m_parameter, parameterTime), value));
}

// Gives the action a range on the parameter without movement. The value at the action's start
// serves both ends: with 5 at the start and 9 at the end, both key frames hold 5. Callers check
// hasRangeOn first, so that an action does not get a second range on the same parameter.
void KeyframeAddingZuChangeParameterCmd::addFlatRange(std::shared_ptr<Action const> const& action) {
    RationalTime const s = startOf(*action);
    RationalTime const e = endOf(*action);
    double const v = m_parameter->valueAtTime(s);
    auto const left =
        std::make_shared<VtMediaLib::KeyFrame<double>>(m_parameter->projectMutex(), s, v, RationalTime(0));
    auto const right =
        std::make_shared<VtMediaLib::KeyFrame<double>>(m_parameter->projectMutex(), e, v, RationalTime(0));
    std::shared_ptr<ParameterRange const> const range(
        ParameterRange::create(m_holder, m_parameter, left, right, OrigToModified()));
    zuExecute(AddParameterRangeCmd::create(action, range));
}

// Works in two stages. First the actions around the moment get a range on the parameter, then
// exactly one of three cases writes values: a key frame already at the moment, a moment inside an
// action, or a moment outside all actions. The order matters, because the cases ask for key frames
// and values only after the ranges are in place.
void KeyframeAddingZuChangeParameterCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    Parametric const* const parametric = m_holder.get();
    RationalTime const t = parametric->toParameterTime(m_parameter, m_time);
    std::vector<ActionBin::ActionPtr> const containingAll =
        m_bin->actionsForParametricContainingParameterTime(parametric, t);
    ActionBin::ActionPtr const containing = containingAll.empty() ? nullptr : containingAll.front();

    std::shared_ptr<ActionBin::ActionList> const actions = m_bin->parametricsActions(parametric);
    // The nearest action starting at or after t, and the latest-starting one that ended before t.
    // With actions 0 to 10, 20 to 30 and 40 to 50 and t at 35, these are 40 to 50 and 20 to 30. An
    // action that ends exactly at t is not preceding, and one that starts at t counts as
    // succeeding even when it also contains t.
    ActionBin::ActionPtr succeeding;
    ActionBin::ActionPtr preceding;
    bool anyBefore = false;
    if (actions) {
        for (ActionBin::ActionPtr const& action : *actions) {
            if (startOf(*action) >= t && (!succeeding || startOf(*action) < startOf(*succeeding)))
                succeeding = action;
            if (startOf(*action) < t)
                anyBefore = true;
            if (endOf(*action) < t && (!preceding || startOf(*action) > startOf(*preceding)))
                preceding = action;
        }
    }
    if (succeeding && !hasRangeOn(*succeeding, m_parameter.get()))
        addFlatRange(succeeding);
    if (anyBefore && preceding && !hasRangeOn(*preceding, m_parameter.get()))
        addFlatRange(preceding);
    // The containing action may be the succeeding one handled above, when it starts at t. The
    // repeated check then finds the range just added and does not add another.
    if (containing && !hasRangeOn(*containing, m_parameter.get()))
        addFlatRange(containing);

    if (m_parameter->hasKeyFrameAtTime(t)) {
        // At the very start of the containing action the value goes to the key frame before t, and
        // to t itself only if there is none before. With key frames at 0, 20 and 40, an action
        // from 20 to 40 and t at 20, the key frame at 0 is written.
        if (containing && startOf(*containing) == t) {
            RationalTime const before = m_parameter->previousKeyFrameTime(t);
            setKeyframe(before == VtMediaLib::startOfTimeSentinel() ? t : before, m_value);
        } else {
            execute(ChangeKeyFrame::create(m_holder, m_parameter, m_time, m_value));
        }
        return;
    }
    // Inside an action no key frame is put at t. The whole move is changed instead: the function
    // that takes the value at t to the wanted one is applied to both ends of the action.
    if (containing) {
        double const v = m_parameter->valueAtTime(t);
        auto const f = ActionParameterFunctionSelector::changeFunctionForParameterAndValues(
            m_parameter, m_holder, v, m_value);
        RationalTime const s = startOf(*containing);
        RationalTime const e = endOf(*containing);
        // Both results are worked out before either end is written, since writing the start first
        // could alter what is read afterwards. If the function adds 3 to turn 5 into 8, ends of 4
        // and 7 become 7 and 10.
        double const l = f(m_parameter->valueAtTime(s));
        double const r = f(m_parameter->valueAtTime(e));
        setKeyframe(s, l);
        setKeyframe(e, r);
        // Tells whether a second action meets the containing one at x, which is itself expected
        // among those counted. The key frame beyond such an edge is left alone, as it bounds the
        // other action's movement.
        auto const shared = [&](RationalTime x) {
            return m_bin->actionsForMediaContainingParameterTime(containing->parametric(), x).size() >= 2;
        };
        // Carries the new end value on to the following key frame, so that the stretch after the
        // action stays level instead of sloping from the new value to the old one. The same is
        // done before the start with the previous key frame.
        RationalTime const n = m_parameter->nextKeyFrameTime(e);
        if (n != VtMediaLib::endOfTimeSentinel() && !shared(e))
            setKeyframe(n, r);
        RationalTime const p = m_parameter->previousKeyFrameTime(s);
        if (p != VtMediaLib::startOfTimeSentinel() && !shared(s))
            setKeyframe(p, l);
        return;
    }
    // Outside all actions the nearest key frame before t takes the value, or the next one when t
    // lies ahead of the first.
    RationalTime p = m_parameter->previousKeyFrameTime(t);
    if (p == VtMediaLib::startOfTimeSentinel())
        p = m_parameter->nextKeyFrameTime(t);
    setKeyframe(p, m_value);
    // In a gap between two movements both sides are written, which keeps the gap level. With key
    // frames at 20, 40, 60 and 80 and t at 50, both 40 and 60 get the value. For t at 90 only 80
    // is written, having no key frame after it, and for t at 10 only 20, having none before it.
    if (m_parameter->previousKeyFrameTime(p) != VtMediaLib::startOfTimeSentinel() &&
        m_parameter->nextKeyFrameTime(p) != VtMediaLib::endOfTimeSentinel())
        setKeyframe(m_parameter->nextKeyFrameTime(p), m_value);
}

void KeyframeAddingZuChangeParameterCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "KeyframeAddingZuChangeParameterCmd";
}

// --- cascading -----------------------------------------------------------------------------------------

CascadingZuChangeParameterCmd::CascadingZuChangeParameterCmd(BinPtr bin, ParametricHolder holder,
                                                             ParameterPtr parameter, Function function)
    : m_bin(std::move(bin)), m_holder(std::move(holder)), m_parameter(std::move(parameter)),
      m_function(std::move(function)) {}

// The time serves only to read the present value, from which the function leading to the wanted
// value is chosen. That choice is fixed here, so later changes to the parameter do not alter the
// function.
std::shared_ptr<CascadingZuChangeParameterCmd>
CascadingZuChangeParameterCmd::create(BinPtr const& bin, ParametricHolder const& holder,
                                      ParameterPtr const& parameter, SafeRational time, double value) {
    double const now = holder->parameterValueAtTime(parameter, time);
    return std::make_shared<CascadingZuChangeParameterCmd>(
        bin, holder, parameter,
        ActionParameterFunctionSelector::changeFunctionForParameterAndValues(parameter, holder, now, value));
}

// The function follows from the delta alone, so no present value is read and the time has no
// effect.
std::shared_ptr<CascadingZuChangeParameterCmd>
CascadingZuChangeParameterCmd::createWithDelta(BinPtr const& bin, ParametricHolder const& holder,
                                               ParameterPtr const& parameter, SafeRational /*time*/,
                                               double delta) {
    return std::make_shared<CascadingZuChangeParameterCmd>(
        bin, holder, parameter,
        ActionParameterFunctionSelector::changeFunctionForParameterAndChangeValue(parameter, holder, delta));
}

// Each key frame is mapped from its own value, so the shape of the curve is carried along rather
// than flattened. The walk ends at the end-of-time sentinel.
void CascadingZuChangeParameterCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    // Only values change, so the times the walk sees stay the keyframes' times.
    for (RationalTime t = m_parameter->firstKeyFrameTime(); t != VtMediaLib::endOfTimeSentinel();
         t = m_parameter->nextKeyFrameTime(t))
        execute(ChangeKeyFrame::create(m_parameter, t, m_function(m_parameter->valueAtTime(t))));
}

void CascadingZuChangeParameterCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "CascadingZuChangeParameterCmd";
}

// --- vectors -------------------------------------------------------------------------------------------

std::shared_ptr<ZuChangeVectorParameterCmd> ZuChangeVectorParameterCmd::createWithDelta(
    ZuChangeParameterCmd::ParametricPtr parametric, std::shared_ptr<VtMediaLib::VectorParam const> vector,
    ZuChangeParameterCmd::BinPtr bin, long long time, VtMediaLib::Point delta) {
    return std::make_shared<ZuChangeVectorParameterCmd>(std::move(parametric), std::move(vector),
                                                        std::move(bin), time, delta);
}

// Each component's command is created right before it runs, so its delta is added to the value the
// parameter has after the previous components' steps.
void ZuChangeVectorParameterCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    double const deltas[] = {m_delta.x(), m_delta.y(), m_delta.z()};
    for (int i = 0; i < 3; ++i) {
        // A component that does not move is skipped entirely; a command with a delta of 0 could
        // still add flat ranges and write key frames.
        if (deltas[i] == 0)
            continue;
        zuExecute(
            ZuChangeParameterCmd::createWithDelta(m_parametric, m_vector->at(i), m_bin, m_time, deltas[i]));
    }
}

void ZuChangeVectorParameterCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "ZuChangeVectorParameterCmd";
}

// --- several parametrics -------------------------------------------------------------------------------

std::shared_ptr<ZuMultiChangeParameterCmd> ZuMultiChangeParameterCmd::create(BinPtr bin, std::string name,
                                                                             long long time, double value) {
    return KeyframeAddingZuMultiChangeParameterCmd::create(std::move(bin), std::move(name),
                                                           SafeRational(time), value);
}

std::shared_ptr<ZuMultiChangeParameterCmd>
ZuMultiChangeParameterCmd::createWithDelta(BinPtr bin, std::string name, long long time, double delta) {
    return KeyframeAddingZuMultiChangeParameterCmd::createWithDelta(std::move(bin), std::move(name),
                                                                    SafeRational(time), delta);
}

// The time stays global in the command; changeEach converts it for each parametric. This holds for
// all four factories here, also those without Global in their name, where the word selects the
// cascading way.
std::shared_ptr<ZuMultiChangeParameterCmd>
ZuMultiChangeParameterCmd::createGlobal(BinPtr bin, std::string name, long long time, double value) {
    return CascadingZuMultiChangeParameterCmd::create(std::move(bin), std::move(name), time, value);
}

std::shared_ptr<ZuMultiChangeParameterCmd>
ZuMultiChangeParameterCmd::createGlobalWithDelta(BinPtr bin, std::string name, long long time, double delta) {
    return CascadingZuMultiChangeParameterCmd::createWithDelta(std::move(bin), std::move(name), time, delta);
}

// Reports the clips touched by this command, all or nothing: they are appended to the caller's
// list only when each parametric leads to a clip on a track. If the third of three does not, the
// result is false and the list is unchanged. A clip added both itself and through its effect
// appears twice.
bool ZuMultiChangeParameterCmd::addChangedMedias(MediaList& clips) const {
    // One without parametrics is left to the history as a command like any other.
    if (m_parametrics.empty())
        return false;
    MediaList added;
    for (ParametricPtr const& parametric : m_parametrics) {
        auto clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(parametric);
        // An effect's parameter stays within the clip that holds the effect.
        if (auto const effect = std::dynamic_pointer_cast<VtMediaLib::Effect const>(parametric))
            clip = std::dynamic_pointer_cast<VtMediaLib::Media const>(effect->parentEffectable().lock());
        // Fails for a parametric that is neither a clip nor an effect of one, for an effect whose
        // holder is gone, and for a clip that sits on no track.
        if (!clip || !clip->parentTrack().lock())
            return false;
        added.push_back(std::move(clip));
    }
    clips.insert(clips.end(), added.begin(), added.end());
    return true;
}

// Looks the parameter up by name on each parametric and runs one command for it. With
// searchEffects the clip's effects are tried in index order when the parametric itself has no such
// parameter, and the first match wins. A parametric without a match is passed over, so a mixed
// selection does not stop the others.
void ZuMultiChangeParameterCmd::changeEach(SafeRational globalTime, bool searchEffects) {
    for (ParametricPtr const& parametric : m_parametrics) {
        auto parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(parametric.get(), m_name);
        if (!parameter && searchEffects) {
            if (auto const* effects = dynamic_cast<VtMediaLib::Effectable const*>(parametric.get())) {
                for (int i = 0; i < effects->numEffects() && !parameter; ++i)
                    parameter = VtMediaLib::ParameterFinder<double>::findParamWithName(
                        effects->effectAtIndex(i).get(), m_name);
            }
        }
        if (!parameter)
            continue;
        // Always the added parametric's conversion, also for a parameter of one of its effects.
        SafeRational const time = parametric->fromGlobalToParametricTime(globalTime);
        // The stored factory decides what m_value means: a target value for the create variants,
        // an amount to add for the delta variants.
        zuExecute(m_factory(m_bin, parametric, parameter, time, m_value));
    }
}

// The lambda is needed to wrap the plain parametric in the holder that the single command's create
// takes.
std::shared_ptr<CascadingZuMultiChangeParameterCmd>
CascadingZuMultiChangeParameterCmd::create(BinPtr bin, std::string name, long long time, double value) {
    return std::make_shared<CascadingZuMultiChangeParameterCmd>(
        std::move(bin), std::move(name), time, value,
        [](BinPtr const& b, ParametricPtr const& parametric,
           ZuChangeParameterCmd::ParameterPtr const& parameter, SafeRational t, double v) {
            return CascadingZuChangeParameterCmd::create(b, ParametricHolder(parametric), parameter, t, v);
        });
}

std::shared_ptr<CascadingZuMultiChangeParameterCmd>
CascadingZuMultiChangeParameterCmd::createWithDelta(BinPtr bin, std::string name, long long time,
                                                    double delta) {
    return std::make_shared<CascadingZuMultiChangeParameterCmd>(
        std::move(bin), std::move(name), time, delta,
        [](BinPtr const& b, ParametricPtr const& parametric,
           ZuChangeParameterCmd::ParameterPtr const& parameter, SafeRational t, double d) {
            return CascadingZuChangeParameterCmd::createWithDelta(b, ParametricHolder(parametric), parameter,
                                                                  t, d);
        });
}

// Effects may be searched here, because the cascading create does not check that the holder has
// the parameter.
void CascadingZuMultiChangeParameterCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    changeEach(SafeRational(m_time), true);
}

void CascadingZuMultiChangeParameterCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "CascadingZuMultiChangeParameterCmd";
}

std::shared_ptr<KeyframeAddingZuMultiChangeParameterCmd>
KeyframeAddingZuMultiChangeParameterCmd::create(BinPtr bin, std::string name, SafeRational time,
                                                double value) {
    return std::make_shared<KeyframeAddingZuMultiChangeParameterCmd>(
        std::move(bin), std::move(name), time, value,
        [](BinPtr const& b, ParametricPtr const& parametric,
           ZuChangeParameterCmd::ParameterPtr const& parameter, SafeRational t, double v) {
            return KeyframeAddingZuChangeParameterCmd::create(b, ParametricHolder(parametric), parameter, t,
                                                              v);
        });
}

std::shared_ptr<KeyframeAddingZuMultiChangeParameterCmd>
KeyframeAddingZuMultiChangeParameterCmd::createWithDelta(BinPtr bin, std::string name, SafeRational time,
                                                         double delta) {
    // The single command's delta factory already takes a plain parametric and the same arguments
    // in the same order, so it is stored directly.
    return std::make_shared<KeyframeAddingZuMultiChangeParameterCmd>(
        std::move(bin), std::move(name), time, delta, &KeyframeAddingZuChangeParameterCmd::createWithDelta);
}

// Only the parametric's own parameters are searched. The keyframe-adding create looks the name up
// on the holder and throws if it is not there, which a parameter found only on an effect would run
// into.
void KeyframeAddingZuMultiChangeParameterCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    changeEach(m_time, false);
}

void KeyframeAddingZuMultiChangeParameterCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "KeyframeAddingZuMultiChangeParameterCmd";
}

} // namespace ZuMediaLib
