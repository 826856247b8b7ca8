/*
 * Files and unfiles an action through the Sans-Keyframes calls of the Zu command handler. Undo
 * passes the action alone, since removal does not take the bin, and nothing needs recording during
 * execute.
 */
#include "actionlib/commands/AddExistingActionCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void AddExistingActionCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->addActionSansKeyframes(m_bin, m_action);
}

void AddExistingActionCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->removeActionSansKeyframes(m_action);
}

void AddExistingActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "AddExistingActionCmd";
}

} // namespace ZuMediaLib
