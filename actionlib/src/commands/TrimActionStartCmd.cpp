#include "actionlib/commands/TrimActionStartCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void TrimActionStartCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->trimActionStart(m_action, m_offset);
}

void TrimActionStartCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->trimActionStart(m_action, VtMediaLib::SafeRational(0) - m_offset);
}

void TrimActionStartCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "TrimActionStartCmd";
}

} // namespace ZuMediaLib
