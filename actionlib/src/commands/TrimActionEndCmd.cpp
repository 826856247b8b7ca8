#include "actionlib/commands/TrimActionEndCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void TrimActionEndCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->trimActionEnd(m_action, m_offset);
}

void TrimActionEndCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->trimActionEnd(m_action, VtMediaLib::SafeRational(0) - m_offset);
}

void TrimActionEndCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "TrimActionEndCmd";
}

} // namespace ZuMediaLib
