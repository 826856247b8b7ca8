#include "actionlib/commands/RemoveActionCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void RemoveActionCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    m_editedBin = zuCommandHandler()->removeAction(m_action);
}

void RemoveActionCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->addAction(m_editedBin, m_action);
}

void RemoveActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RemoveActionCmd";
}

} // namespace ZuMediaLib
