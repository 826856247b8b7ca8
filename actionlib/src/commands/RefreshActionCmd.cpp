/*
 * Passes the refresh on to the command handler and lets repeated refreshes of an action collapse
 * into one.
 */
#include "actionlib/commands/RefreshActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void RefreshActionCmd::update(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->refreshAction(m_action);
}

std::shared_ptr<ZuCommand> RefreshActionCmd::tryCombine(std::shared_ptr<ZuCommand> const& other) {
    auto const refresh = std::dynamic_pointer_cast<RefreshActionCmd>(other);
    // Actions are compared by pointer; a different action or another kind of command gives null,
    // meaning no merge.
    if (refresh && refresh->m_action == m_action)
        return other;
    return nullptr;
}

void RefreshActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RefreshActionCmd";
}

} // namespace ZuMediaLib
