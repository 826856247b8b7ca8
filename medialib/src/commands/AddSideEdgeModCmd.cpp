/*
 * Implements the edge command once for both edges, leaving what differs to the Side type. Side
 * must offer static add and remove functions and an addCommandName; the choice is made at compile
 * time, so no edge is stored in the object. Target, group and modification go to the base class.
 */
#include "medialib/commands/AddSideEdgeModCmd.h"

#include "medialib/datatypes/XMLOptions.h"

#include <utility>

namespace VtMediaLib {

template <class Side>
AddSideEdgeModCmd<Side>::AddSideEdgeModCmd(std::shared_ptr<EdgeModifiable const> target,
                                           std::string const& group, EdgeModification const& modification)
    : AddEdgeModCmd(std::move(target), group, modification) {}

template <class Side>
AddSideEdgeModCmd<Side>::AddSideEdgeModCmd(AddSideEdgeModCmd const& other) : AddEdgeModCmd(other) {}

template <class Side>
std::shared_ptr<AddSideEdgeModCmd<Side>>
AddSideEdgeModCmd<Side>::create(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                EdgeModification const& modification) {
    // Inside the template the bare class name means the current instance, so a left-edge create
    // makes a left-edge command.
    return std::make_shared<AddSideEdgeModCmd>(std::move(target), group, modification);
}

template <class Side> std::string AddSideEdgeModCmd<Side>::description() const {
    return std::string();
}

template <class Side> AddSideEdgeModCmd<Side>* AddSideEdgeModCmd<Side>::clone() const {
    return new AddSideEdgeModCmd(*this);
}

template <class Side>
void AddSideEdgeModCmd<Side>::addEdgeMod(EdgeModCommandHandler* handler,
                                         std::shared_ptr<EdgeModifiable const> target,
                                         std::string const& group, EdgeModification modification) {
    // Side takes the handler by reference, so the pointer must not be null here or in
    // removeEdgeMod.
    Side::add(*handler, group, target, modification);
}

template <class Side>
void AddSideEdgeModCmd<Side>::removeEdgeMod(EdgeModCommandHandler* handler,
                                            std::shared_ptr<EdgeModifiable const> target,
                                            std::string const& group, EdgeModification modification) {
    // Just the parameter identifies what to take off; the modification's other contents are not
    // passed.
    Side::remove(*handler, group, target, modification.parameter());
}

template <class Side> void AddSideEdgeModCmd<Side>::xmlName(XMLOptions& options) const {
    options << Side::addCommandName;
}

template <class Side> void AddSideEdgeModCmd<Side>::xmlAttributes(XMLOptions&) const {}

template <class Side> void AddSideEdgeModCmd<Side>::xmlBody(XMLOptions&, int) const {}

// The member bodies live in this source file and the header declares these instances extern. A
// further Side needs a line here as well, or its users fail to link.
template class AddSideEdgeModCmd<LeftEdgeSide>;
template class AddSideEdgeModCmd<RightEdgeSide>;

} // namespace VtMediaLib
