#include "commands/EdgeModSide.h"

#include "edgemods/EdgeModifiable.h"
#include "project/EdgeModCommandHandler.h"

namespace VtMediaLib {

SafeRational LeftEdgeSide::length(EdgeModifiable const& target, std::string const& group) {
    return target.leftEdgeModificationLength(group);
}

void LeftEdgeSide::setLength(EdgeModCommandHandler& handler, std::string const& group,
                             std::shared_ptr<EdgeModifiable const> const& target, SafeRational length) {
    handler.setLeftEdgeModificationLength(group, target, length);
}

void LeftEdgeSide::add(EdgeModCommandHandler& handler, std::string const& group,
                       std::shared_ptr<EdgeModifiable const> const& target, EdgeModification const& modification) {
    handler.addLeftEdgeModification(group, target, modification);
}

EdgeModification LeftEdgeSide::remove(EdgeModCommandHandler& handler, std::string const& group,
                                      std::shared_ptr<EdgeModifiable const> const& target,
                                      std::shared_ptr<Parameter<double> const> const& parameter) {
    return handler.removeLeftEdgeModification(group, target, parameter);
}

SafeRational RightEdgeSide::length(EdgeModifiable const& target, std::string const& group) {
    return target.rightEdgeModificationLength(group);
}

void RightEdgeSide::setLength(EdgeModCommandHandler& handler, std::string const& group,
                              std::shared_ptr<EdgeModifiable const> const& target, SafeRational length) {
    handler.setRightEdgeModificationLength(group, target, length);
}

void RightEdgeSide::add(EdgeModCommandHandler& handler, std::string const& group,
                        std::shared_ptr<EdgeModifiable const> const& target, EdgeModification const& modification) {
    handler.addRightEdgeModification(group, target, modification);
}

EdgeModification RightEdgeSide::remove(EdgeModCommandHandler& handler, std::string const& group,
                                       std::shared_ptr<EdgeModifiable const> const& target,
                                       std::shared_ptr<Parameter<double> const> const& parameter) {
    return handler.removeRightEdgeModification(group, target, parameter);
}

} // namespace VtMediaLib
