/*
 * Forwards each edge-modification edit to the target's own method of the same name, left or right.
 * The interface takes its targets as pointers to const, so every operation first drops that const
 * through one helper and then calls the target directly. Nothing is checked, locked or remembered
 * here: exceptions from the target pass on to the caller, and the removals hand back the target's
 * result.
 */
#include "medialib/project/DefaultEdgeModCommandHandler.h"

#include "medialib/edgemods/EdgeModifiable.h"

namespace VtMediaLib {

namespace {
// Dereferences without a null check, so a target must be given. The reference owns nothing; it
// stays valid because the caller's by-value shared pointer holds the object for the whole call.
// Writing through it is defined only if the object itself was not created const.
EdgeModifiable& editable(std::shared_ptr<EdgeModifiable const> const& target) {
    return const_cast<EdgeModifiable&>(*target);
}
} // namespace

void DefaultEdgeModCommandHandler::setLeftEdgeModificationLength(std::string const& group,
                                                                 std::shared_ptr<EdgeModifiable const> target,
                                                                 SafeRational length) {
    editable(target).setLeftEdgeModificationLength(group, length);
}

void DefaultEdgeModCommandHandler::setRightEdgeModificationLength(
    std::string const& group, std::shared_ptr<EdgeModifiable const> target, SafeRational length) {
    editable(target).setRightEdgeModificationLength(group, length);
}

void DefaultEdgeModCommandHandler::addLeftEdgeModification(std::string const& group,
                                                           std::shared_ptr<EdgeModifiable const> target,
                                                           EdgeModification const& modification) {
    editable(target).addLeftEdgeModification(group, modification);
}

void DefaultEdgeModCommandHandler::addRightEdgeModification(std::string const& group,
                                                            std::shared_ptr<EdgeModifiable const> target,
                                                            EdgeModification const& modification) {
    editable(target).addRightEdgeModification(group, modification);
}

EdgeModification
DefaultEdgeModCommandHandler::removeLeftEdgeModification(std::string const& group,
                                                         std::shared_ptr<EdgeModifiable const> target,
                                                         std::shared_ptr<Parameter<double> const> parameter) {
    return editable(target).removeLeftEdgeModification(group, std::move(parameter));
}

EdgeModification DefaultEdgeModCommandHandler::removeRightEdgeModification(
    std::string const& group, std::shared_ptr<EdgeModifiable const> target,
    std::shared_ptr<Parameter<double> const> parameter) {
    return editable(target).removeRightEdgeModification(group, std::move(parameter));
}

} // namespace VtMediaLib
