// The attribute that holds a drawing's root (a callout's "vectorNode"): an
// Attribute over a counted handle to a read-only node. Its element carries no
// value item; its body is the node's own element. Include this header wherever
// such an attribute is made or written. Threading as for every Attribute.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/vector/VectorNode.h"

namespace VtMediaLib {

template <> struct AttributeValueTraits<refcount_ptr<VectorNode const>> {
    // A drawing has no text of its own; its text form only says whether one is held.
    static std::string stringValue(refcount_ptr<VectorNode const> const& node) { return node ? "1" : "0"; }

    static void writeXMLAttributes(XMLOptions&, refcount_ptr<VectorNode const> const&) {}

    static void writeXMLBody(XMLOptions& options, int indent, refcount_ptr<VectorNode const> const& node) {
        if (node)
            node->toXML(options, indent, std::string());
    }
};

using VectorNodeAttribute = Attribute<refcount_ptr<VectorNode const>>;

extern template class Attribute<refcount_ptr<VectorNode const>>;

} // namespace VtMediaLib
