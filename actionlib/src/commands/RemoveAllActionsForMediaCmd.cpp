/*
 * Asks the bin for the clip's actions and runs one RemoveActionCmd for each.
 */
#include "actionlib/commands/RemoveAllActionsForMediaCmd.h"

#include "actionlib/ActionBin.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void RemoveAllActionsForMediaCmd::executeCommands(VtMediaLib::CommandHandler const* /*handler*/) {
    // Asked when the command runs, not when it is made, so actions filed in between are removed
    // too.
    std::shared_ptr<ActionBin::ActionList> const actions = m_bin->mediasActions(m_clip);
    for (ActionBin::ActionPtr const& action : *actions)
        zuExecute(RemoveActionCmd::create(action));
}

void RemoveAllActionsForMediaCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RemoveAllActionsForMediaCmd";
}

} // namespace ZuMediaLib
