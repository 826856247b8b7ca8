/*
 * Maps each edge-modification operation to its left or right variant at compile time, so that code
 * written once against EdgeModSide<E> serves both edges. Lengths are read straight from the
 * target, while changes go through the handler. The member bodies are here rather than in the
 * header, so other source files link against the two instantiations at the end.
 */
#include "medialib/commands/EdgeModSide.h"

#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/project/EdgeModCommandHandler.h"

namespace VtMediaLib {

template <Edge E>
SafeRational EdgeModSide<E>::length(EdgeModifiable const& target, std::string const& group) {
    if constexpr (left)
        return target.leftEdgeModificationLength(group);
    else
        return target.rightEdgeModificationLength(group);
}

template <Edge E>
void EdgeModSide<E>::setLength(EdgeModCommandHandler& handler, std::string const& group,
                               std::shared_ptr<EdgeModifiable const> const& target, SafeRational length) {
    if constexpr (left)
        handler.setLeftEdgeModificationLength(group, target, length);
    else
        handler.setRightEdgeModificationLength(group, target, length);
}

template <Edge E>
void EdgeModSide<E>::add(EdgeModCommandHandler& handler, std::string const& group,
                         std::shared_ptr<EdgeModifiable const> const& target,
                         EdgeModification const& modification) {
    if constexpr (left)
        handler.addLeftEdgeModification(group, target, modification);
    else
        handler.addRightEdgeModification(group, target, modification);
}

// The one changing call with a result: the caller gets the modification that the handler returns
// for the removed parameter.
template <Edge E>
EdgeModification EdgeModSide<E>::remove(EdgeModCommandHandler& handler, std::string const& group,
                                        std::shared_ptr<EdgeModifiable const> const& target,
                                        std::shared_ptr<Parameter<double> const> const& parameter) {
    if constexpr (left)
        return handler.removeLeftEdgeModification(group, target, parameter);
    else
        return handler.removeRightEdgeModification(group, target, parameter);
}

// These lines must follow the definitions above, since an explicit instantiation covers only
// members already defined at that point.
template struct EdgeModSide<Edge::Left>;
template struct EdgeModSide<Edge::Right>;

} // namespace VtMediaLib
