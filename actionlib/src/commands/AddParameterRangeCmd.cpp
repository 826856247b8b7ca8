/*
 * Adds a range through the Zu command handler and writes single keyframes through the plain one.
 * The first execute records what undo and redo later use, so it has to run before either of them.
 */
#include "actionlib/commands/AddParameterRangeCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ParameterRange.h"
#include "actionlib/ZuCommandHandler.h"
#include "actionlib/commands/KeyframeRestore.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"

namespace ZuMediaLib {

void AddParameterRangeCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    // Kept because undo removes the range by parameter and time, not by the range object.
    m_parameter = m_range->parameter();
    m_timeRange = m_range->timeRange();
    VtMediaLib::RationalTime const start = m_action->parameterTimeRange().start();
    // Has to be read before the range is added, as adding may change the value here.
    m_valueBefore = m_parameter->valueAtTime(start);
    zuCommandHandler()->addParameterRange(m_action, m_range);
    m_valueAfter = m_parameter->valueAtTime(start);
}

void AddParameterRangeCmd::unexecute(VtMediaLib::CommandHandler* handler) {
    zuCommandHandler()->removeParameterRange(m_action, m_parameter, m_timeRange);
    // Worked out after the removal, so restoreTime sees the parameter without the range.
    VtMediaLib::RationalTime const restore =
        restoreTime(*m_parameter, m_action->parameterTimeRange().start());
    handler->changeParameterKeyFrame(m_parameter, restore, m_valueBefore);
}

void AddParameterRangeCmd::reexecute(VtMediaLib::CommandHandler* handler) {
    zuCommandHandler()->addParameterRange(m_action, m_range);
    handler->changeParameterKeyFrame(m_parameter, m_action->parameterTimeRange().start(), m_valueAfter);
}

void AddParameterRangeCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AddParameterRangeCmd";
}

} // namespace ZuMediaLib
