/*
 * Takes the ranges off the action, has the handler make a fresh action from the description over
 * the same time, and adds that one's ranges to the old action. The action object itself stays; the
 * steps only exchange its ranges.
 */
#include "actionlib/commands/RecalculateActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/AddParameterRangeCmd.h"
#include "actionlib/commands/RemoveParameterRangeCmd.h"
#include "medialib/datatypes/XMLOptions.h"

#include <algorithm>

namespace ZuMediaLib {

void RecalculateActionCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    std::shared_ptr<Action::RangeList> const ranges = m_action->parameterRanges();
    // One refreshable parameter is enough for all ranges to be replaced, including those on other
    // parameters. An action without ranges gives false here, so it gets no steps.
    bool const refreshable = std::any_of(ranges->begin(), ranges->end(), [this](auto const& range) {
        return m_action->isRefreshableForParameterWithName(range->parameter()->ident());
    });
    if (!refreshable)
        return;
    for (std::shared_ptr<ParameterRange> const& range : *ranges)
        zuExecute(RemoveParameterRangeCmd::create(m_action, range));
    // The ranges are gone: the fresh values come from the parameters without them.
    std::shared_ptr<Action> const fresh = zuCommandHandler()->createAction(
        m_action->parametric(), m_description, m_action->parametricTimeRange());
    std::shared_ptr<Action::RangeList> const freshRanges = fresh->parameterRanges();
    for (std::shared_ptr<ParameterRange> const& range : *freshRanges)
        zuExecute(AddParameterRangeCmd::create(m_action, range));
}

void RecalculateActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RecalculateActionCmd";
}

} // namespace ZuMediaLib
