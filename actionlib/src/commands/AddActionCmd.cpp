/*
 * Adds an action to a clip as a command that can be undone and redone. The first execution samples
 * the affected parameters at the action's start before and after adding it, and takes a snapshot
 * in between. Undo removes the action, writes the earlier values and lets the snapshot settle the
 * rest; redo files the same action object again and writes the later values.
 */
#include "actionlib/commands/AddActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ActionCreator.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/KeyframeRestore.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/ParameterFinder.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/Media.h"

namespace ZuMediaLib {

using VtMediaLib::SafeRational;

AddActionCmd::AddActionCmd(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                           ActionDescription const& description, SafeRational start, SafeRational duration)
    : m_clip(std::move(clip)), m_bin(std::move(bin)), m_description(description), m_range(start, duration) {}

std::shared_ptr<AddActionCmd> AddActionCmd::create(MediaPtr clip, std::shared_ptr<ActionBin const> bin,
                                                   ActionDescription const& description, SafeRational start,
                                                   SafeRational duration) {
    return std::make_shared<AddActionCmd>(std::move(clip), std::move(bin), description, start, duration);
}

// Samples each parameter the description would animate. One that is not found on the clip gets no
// entry, so the value writes of undo and redo pass it by.
void AddActionCmd::storeOrigValues(SafeRational time, ValueMap& values) const {
    for (ActionDescription::RangeDescription const& range :
         ActionCreator::effectiveRangeDescriptions(m_clip, m_description)) {
        auto const [owner, parameter] =
            VtMediaLib::ParameterFinder<double>::findParameterPairOnMedia(m_clip, range.parameterName());
        if (!owner || !parameter)
            continue;
        values[parameter] = owner->parameterValueAtTime(parameter, time);
    }
}

void AddActionCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    storeOrigValues(m_range.start(), m_priorValues);
    std::vector<std::shared_ptr<VtMediaLib::Parameter<double> const>> parameters;
    for (auto const& entry : m_priorValues)
        parameters.push_back(entry.first);
    // The sampled parameters go in as extras because the clip's present actions may not animate
    // them yet, and the snapshot would then miss them. It has to be taken before addAction changes
    // any keyframes.
    m_before = ActionLayerSnapshot::take(m_clip, *m_bin, nullptr, parameters);
    m_createdAction = zuCommandHandler()->addAction(m_clip, m_bin, m_description, m_range);
    storeOrigValues(m_range.start(), m_addedValues);
}

void AddActionCmd::unexecute(VtMediaLib::CommandHandler* handler) {
    zuCommandHandler()->removeAction(m_createdAction);
    // Still readable after the removal, since the command shares ownership of the action.
    SafeRational const t = m_createdAction->parametricTimeRange().start();
    for (auto const& [parameter, value] : m_priorValues) {
        // restoreTime works in the parameter's time, while the handler is given the clip's time,
        // hence the conversion there and back.
        VtMediaLib::RationalTime const restore =
            restoreTime(*parameter, m_clip->toParameterTime(parameter, t));
        handler->changeParameterKeyFrame(m_clip.get(), parameter,
                                         m_clip->fromParameterTime(parameter, restore), value);
    }
    // Runs last so that the recorded keyframes prevail over what the removal and the value writes
    // left behind.
    m_before.restore();
}

// Takes no new snapshot: the next undo uses the one from the first execution.
void AddActionCmd::reexecute(VtMediaLib::CommandHandler* handler) {
    zuCommandHandler()->addAction(m_bin, m_createdAction);
    SafeRational const t = m_createdAction->parametricTimeRange().start();
    for (auto const& [parameter, value] : m_addedValues)
        handler->changeParameterKeyFrame(m_clip.get(), parameter, t, value);
}

void AddActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AddActionCmd";
}

} // namespace ZuMediaLib
