/*
 * Removes a range through the command handler and, on undo, adds it again.
 */
#include "actionlib/commands/RemoveParameterRangeCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void RemoveParameterRangeCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    // The handler is told the parameter and the time span here, whereas undo hands over the range
    // object itself.
    zuCommandHandler()->removeParameterRange(m_action, m_range->parameter(), m_range->timeRange());
}

void RemoveParameterRangeCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->addParameterRange(m_action, m_range);
}

void RemoveParameterRangeCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RemoveParameterRangeCmd";
}

} // namespace ZuMediaLib
