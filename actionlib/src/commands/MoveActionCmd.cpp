#include "actionlib/commands/MoveActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void MoveActionCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->moveAction(m_action, m_offset);
}

void MoveActionCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->moveAction(m_action, VtMediaLib::SafeRational(0) - m_offset);
}

void MoveActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "MoveActionCmd";
}

} // namespace ZuMediaLib
