// Told of structural changes of one vector node: a child added or removed and a
// parameter added. Attached to nodes with attachTreeObserver (not owned by
// them); called on the thread that changes the tree, inside its command.
#pragma once

#include <memory>

namespace VtMediaLib {

class VectorNode;
class ParameterInterface;

class VectorNodeTreeObserver {
public:
    virtual ~VectorNodeTreeObserver() = default;

    virtual void childAdded(VectorNode const* parent, VectorNode const* child) = 0;
    // Called while the parent still holds the child.
    virtual void childRemoved(VectorNode const* parent, VectorNode const* child) = 0;
    virtual void parameterAdded(VectorNode const* node,
                                std::shared_ptr<ParameterInterface const> parameter) = 0;
};

} // namespace VtMediaLib
