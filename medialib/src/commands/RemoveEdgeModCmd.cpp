/*
 * Takes an edge modification off and puts it back with one body for both edges. The Side argument
 * supplies static remove and add functions, which get the handler's edge-modification part, and
 * the name written to XML. What remove returns in execute is kept in m_removed and is what
 * unexecute hands to add, so execute has to run first.
 */
#include "medialib/commands/RemoveEdgeModCmd.h"

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

template <class Side>
RemoveEdgeModCmd<Side>::RemoveEdgeModCmd(std::shared_ptr<EdgeModifiable const> target,
                                         std::string const& group,
                                         std::shared_ptr<Parameter<double> const> parameter)
    : m_target(std::move(target)), m_group(group), m_parameter(std::move(parameter)) {}

// Copying m_removed too lets a clone of an executed command undo by itself.
template <class Side>
RemoveEdgeModCmd<Side>::RemoveEdgeModCmd(RemoveEdgeModCmd const& other)
    : Command(other), m_target(other.m_target), m_group(other.m_group), m_parameter(other.m_parameter),
      m_removed(other.m_removed) {}

template <class Side>
std::shared_ptr<RemoveEdgeModCmd<Side>>
RemoveEdgeModCmd<Side>::create(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                               std::shared_ptr<Parameter<double> const> parameter) {
    return std::make_shared<RemoveEdgeModCmd>(std::move(target), group, std::move(parameter));
}

template <class Side> std::string RemoveEdgeModCmd<Side>::description() const {
    return std::string();
}

template <class Side> RemoveEdgeModCmd<Side>* RemoveEdgeModCmd<Side>::clone() const {
    return new RemoveEdgeModCmd(*this);
}

// If the removal throws, the assignment does not happen and m_removed keeps its earlier value.
template <class Side> bool RemoveEdgeModCmd<Side>::execute(CommandHandler* handler) {
    m_removed = Side::remove(*handler->edgeModCommandHandler(), m_group, m_target, m_parameter);
    return true;
}

// The parameter is not passed here: the kept modification is all that add gets besides group and
// target.
template <class Side> bool RemoveEdgeModCmd<Side>::unexecute(CommandHandler* handler) {
    Side::add(*handler->edgeModCommandHandler(), m_group, m_target, m_removed);
    return true;
}

template <class Side> void RemoveEdgeModCmd<Side>::xmlName(XMLOptions& options) const {
    options << Side::removeCommandName;
}

template <class Side> void RemoveEdgeModCmd<Side>::xmlAttributes(XMLOptions&) const {}

template <class Side> void RemoveEdgeModCmd<Side>::xmlBody(XMLOptions&, int) const {}

// The member bodies live in this source, so another Side needs its own instantiation here.
template class RemoveEdgeModCmd<LeftEdgeSide>;
template class RemoveEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
