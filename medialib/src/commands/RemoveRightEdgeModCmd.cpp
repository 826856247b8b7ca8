/*
 * Calls the handler's right-edge removal and stores its result, which undo feeds to the right-edge
 * add. Group, target and parameter stay fixed after construction, so a redo asks for the same
 * removal again, while m_removed changes with each execute. Undo before any execute would add a
 * default-constructed modification.
 */
#include "commands/RemoveRightEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "project/CommandHandler.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

RemoveRightEdgeModCmd::RemoveRightEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                           std::shared_ptr<Parameter<double> const> parameter)
    : m_target(std::move(target)), m_group(group), m_parameter(std::move(parameter)) {}

// Target and parameter are shared with the original, while group and removed modification are the
// copy's own members, so running one command does not change the other's record.
RemoveRightEdgeModCmd::RemoveRightEdgeModCmd(RemoveRightEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_parameter(other.m_parameter),
      m_removed(other.m_removed) {}

std::shared_ptr<RemoveRightEdgeModCmd> RemoveRightEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                                   std::string const& group,
                                                                   std::shared_ptr<Parameter<double> const> parameter) {
    return std::make_shared<RemoveRightEdgeModCmd>(std::move(target), group, std::move(parameter));
}

std::string RemoveRightEdgeModCmd::description() const {
    return std::string();
}

RemoveRightEdgeModCmd* RemoveRightEdgeModCmd::clone() const {
    return new RemoveRightEdgeModCmd(*this);
}

// The result is always true; a failure in the handler can reach the caller only as an exception.
bool RemoveRightEdgeModCmd::execute(CommandHandler* handler) {
    m_removed = handler->edgeModCommandHandler()->removeRightEdgeModification(m_group, m_target, m_parameter);
    return true;
}

// Group and target must match those of the removal, or the modification would come back in another
// place.
bool RemoveRightEdgeModCmd::unexecute(CommandHandler* handler) {
    handler->edgeModCommandHandler()->addRightEdgeModification(m_group, m_target, m_removed);
    return true;
}

void RemoveRightEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "RemoveRightEdgeModCmd";
}

// No attributes or body are written, so the XML shows the command's name but not its target or
// group.
void RemoveRightEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void RemoveRightEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
