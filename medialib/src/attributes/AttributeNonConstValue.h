// Reaching a drawing through the attribute that holds it read-only: the
// callout changes its root node (its parent clip, for one) through the
// changeable handle this gives. Reads the attribute under the project's read
// lock; the node itself is shared, not copied. Any thread that may read the model.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <memory>

namespace VtMediaLib {

// A changeable counted handle to the node the attribute holds (one more
// reference to the same node), or an empty handle. The attribute must exist.
template <class Node>
refcount_ptr<Node>
attributeNonConstValue(std::shared_ptr<Attribute<refcount_ptr<Node const>> const> const& attribute) {
    refcount_ptr<Node const> const held = attribute->value();
    return refcount_ptr<Node>(const_cast<Node*>(held.get()));
}

template <class Node>
refcount_ptr<Node>
attributeNonConstValue(std::shared_ptr<Attribute<refcount_ptr<Node const>>> const& attribute) {
    return attributeNonConstValue<Node>(
        std::shared_ptr<Attribute<refcount_ptr<Node const>> const>(attribute));
}

} // namespace VtMediaLib
