// Finding a numeric parameter by name anywhere in a callout's drawing: a name
// may be qualified by the names of the nodes on the way down ("shape.width"),
// each node dropping its own "name." once before it looks. Stateless; takes no
// lock of its own - each node copies its child list under the project's read lock.
#pragma once

#include "medialib/parameters/Parameter.h"

#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class VectorNode;
template <class T> class refcount_ptr;

namespace VectorNodeUtil {

// The node that owns a found parameter, and the parameter; both empty when
// nothing matched.
template <class T, class NodePtr = refcount_ptr<VectorNode const>> struct VectorNodeParameterPair {
    using type = std::pair<NodePtr, std::shared_ptr<Parameter<T> const>>;
};

// Depth first, pre-order: a node's own parameter wins over its descendants',
// an earlier child's subtree over a later child's. P is the parameter type
// found (Parameter<X> const), Pair the result; NodePtr is any counted node
// pointer whose node has name(), children() and parameter<X>(name).
template <class P, class Pair, class NodePtr>
Pair vectorNodeFindParameterPairImpl(NodePtr node, std::string const& name) {
    using Value = typename std::remove_const_t<P>::type;

    std::string shortened = name;
    const std::string prefix = node->name() + ".";
    if (shortened.compare(0, prefix.size(), prefix) == 0)
        shortened.erase(0, prefix.size());

    if (std::shared_ptr<P> own = node->template parameter<Value>(shortened))
        return Pair(node, own);

    for (auto const& child : node->children()) {
        Pair found = vectorNodeFindParameterPairImpl<P, Pair>(child, shortened);
        if (found.second)
            return found;
    }
    return Pair();
}

template <class T, class NodePtr>
typename VectorNodeParameterPair<T, NodePtr>::type vectorNodeFindParameterPair(NodePtr node,
                                                                               std::string const& name) {
    return vectorNodeFindParameterPairImpl<Parameter<T> const,
                                           typename VectorNodeParameterPair<T, NodePtr>::type>(
        std::move(node), name);
}

// The parameter alone; empty when nothing matched.
template <class T, class NodePtr>
std::shared_ptr<Parameter<T> const> vectorNodeFindParameterIn(NodePtr node, std::string const& name) {
    return vectorNodeFindParameterPair<T>(std::move(node), name).second;
}

} // namespace VectorNodeUtil

} // namespace VtMediaLib
