#include "actionlib/commands/RemoveActionCmd.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/InternalZuProject.h"
#include "actionlib/ZuCommandHandler.h"
#include "medialib/datatypes/XMLOptions.h"

namespace ZuMediaLib {

void RemoveActionCmd::execute(VtMediaLib::CommandHandler* /*handler*/) {
    // Only the extended project knows every bin; another handler's undo files the action back as
    // the primitive does.
    auto const* project = dynamic_cast<InternalZuProject const*>(zuCommandHandler());
    if (auto const bin = project ? project->actionBinForAction(m_action) : nullptr)
        m_before = ActionLayerSnapshot::take(m_action->parametric(), *bin, m_action);
    m_editedBin = zuCommandHandler()->removeAction(m_action);
}

void RemoveActionCmd::unexecute(VtMediaLib::CommandHandler* /*handler*/) {
    zuCommandHandler()->addAction(m_editedBin, m_action);
    m_before.restore();
}

void RemoveActionCmd::xmlName(VtMediaLib::XMLOptions& options) const {
    options << "RemoveActionCmd";
}

} // namespace ZuMediaLib
