#include "commands/AddLeftEdgeModCmd.h"

#include "datatypes/XMLOptions.h"
#include "project/EdgeModCommandHandler.h"

#include <utility>

namespace VtMediaLib {

AddLeftEdgeModCmd::AddLeftEdgeModCmd(std::shared_ptr<EdgeModifiable const> target, std::string const& group,
                                     EdgeModification const& modification)
    : AddEdgeModCmd(std::move(target), group, modification) {}

AddLeftEdgeModCmd::AddLeftEdgeModCmd(AddLeftEdgeModCmd const& other) : AddEdgeModCmd(other) {}

std::shared_ptr<AddLeftEdgeModCmd> AddLeftEdgeModCmd::create(std::shared_ptr<EdgeModifiable const> target,
                                                             std::string const& group,
                                                             EdgeModification const& modification) {
    return std::make_shared<AddLeftEdgeModCmd>(std::move(target), group, modification);
}

std::string AddLeftEdgeModCmd::description() const {
    return std::string();
}

AddLeftEdgeModCmd* AddLeftEdgeModCmd::clone() const {
    return new AddLeftEdgeModCmd(*this);
}

void AddLeftEdgeModCmd::addEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                                   std::string const& group, EdgeModification modification) {
    handler->addLeftEdgeModification(group, std::move(target), modification);
}

void AddLeftEdgeModCmd::removeEdgeMod(EdgeModCommandHandler* handler, std::shared_ptr<EdgeModifiable const> target,
                                      std::string const& group, EdgeModification modification) {
    handler->removeLeftEdgeModification(group, std::move(target), modification.parameter());
}

void AddLeftEdgeModCmd::xmlName(XMLOptions& options) const {
    options << "AddLeftEdgeModCmd";
}

void AddLeftEdgeModCmd::xmlAttributes(XMLOptions&) const {}

void AddLeftEdgeModCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
