/*
 * Passes group, target and parameter to the handler's left-edge removal and holds on to the
 * modification that comes back. Undo gives that modification to the matching left-edge add, so it
 * depends on execute having filled m_removed. The command itself keeps no record of whether it is
 * currently done or undone; the caller has to alternate the two calls.
 */
#include "commands/RemoveLeftEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "project/CommandHandler.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

RemoveLeftEdgeModCmd::RemoveLeftEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                           std::shared_ptr<Parameter<double> const> parameter)
    : m_target(std::move(target)), m_group(group), m_parameter(std::move(parameter)) {}

// The base is named explicitly because a hand-written copy constructor would otherwise
// default-construct it.
RemoveLeftEdgeModCmd::RemoveLeftEdgeModCmd(RemoveLeftEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_parameter(other.m_parameter),
      m_removed(other.m_removed) {}

std::shared_ptr<RemoveLeftEdgeModCmd> RemoveLeftEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                                   std::string const& group,
                                                                   std::shared_ptr<Parameter<double> const> parameter) {
    return std::make_shared<RemoveLeftEdgeModCmd>(std::move(target), group, std::move(parameter));
}

std::string RemoveLeftEdgeModCmd::description() const {
    return std::string();
}

RemoveLeftEdgeModCmd* RemoveLeftEdgeModCmd::clone() const {
    return new RemoveLeftEdgeModCmd(*this);
}

// Each run overwrites m_removed, so a redo keeps what the handler returns this time, not the
// result of the first run.
bool RemoveLeftEdgeModCmd::execute(CommandHandler* handler) {
    m_removed = handler->edgeModCommandHandler()->removeLeftEdgeModification(m_group, m_target, m_parameter);
    return true;
}

// m_removed is not cleared, so removedModification() still answers after an undo.
bool RemoveLeftEdgeModCmd::unexecute(CommandHandler* handler) {
    handler->edgeModCommandHandler()->addLeftEdgeModification(m_group, m_target, m_removed);
    return true;
}

void RemoveLeftEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "RemoveLeftEdgeModCmd";
}

void RemoveLeftEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void RemoveLeftEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
