/*
 * Binds the edge-modification command to the right edge. The constructors pass target, group and
 * modification to the base and the class adds no state of its own; the two hooks get such values
 * as arguments and forward them to the handler's right-edge calls.
 */
#include "commands/AddRightEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

AddRightEdgeModCmd::AddRightEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                     EdgeModification const& modification)
    : AddEdgeModCmd(std::move(target), group, modification) {}

AddRightEdgeModCmd::AddRightEdgeModCmd(AddRightEdgeModCmd const& other) : AddEdgeModCmd(other) {}

std::shared_ptr<AddRightEdgeModCmd> AddRightEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                             std::string const& group,
                                                             EdgeModification const& modification) {
    return std::make_shared<AddRightEdgeModCmd>(std::move(target), group, modification);
}

std::string AddRightEdgeModCmd::description() const {
    return std::string();
}

AddRightEdgeModCmd* AddRightEdgeModCmd::clone() const {
    return new AddRightEdgeModCmd(*this);
}

void AddRightEdgeModCmd::addEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                                   std::string const& group, EdgeModification modification) {
    // The handler takes the group before the target, the reverse of this method's order. The
    // target arrives by value, so it can be moved on.
    handler->addRightEdgeModification(group, std::move(target), modification);
}

void AddRightEdgeModCmd::removeEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                                      std::string const& group, EdgeModification modification) {
    // Removal goes by group, target and parameter; the rest of the modification is not passed,
    // whereas adding hands over all of it.
    handler->removeRightEdgeModification(group, std::move(target), modification.parameter());
}

void AddRightEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "AddRightEdgeModCmd";
}

void AddRightEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void AddRightEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
