// The states of a vector drawing: the tree of "VectorNode" elements inside the element that holds a
// drawing (a callout's "vectorNode" attribute, or the root of a stand-alone drawing document). Nodes
// are made, registered under their ids and joined to their parents as their start tags are read;
// their parameters are made new and their keyframes set through commands. When the holding element
// ends, its root node is set into the owner's drawing attribute through one command. Belong to the
// parser's stack.
#pragma once

#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parser/ParserState.h"

#include <memory>

namespace VtMediaLib {

template <class T> class Attribute;
class Parametric;
class Project;
class VectorNode;

class VectorNodeState : public ParserState {
public:
    using DrawingAttribute = Attribute<refcount_ptr<VectorNode const>>;

    ~VectorNodeState() override;

    static char const* stateName() { return "VectorNode"; }
    static char const* requiredAttributes() { return "id kind"; }
    static char const* optionalAttributes() { return "name"; }

    // The state of the element holding a drawing; `attribute` receives its root at the element's end.
    static std::unique_ptr<VectorNodeState> create(std::shared_ptr<Project> project,
                                                   std::shared_ptr<Parametric const> owner,
                                                   std::shared_ptr<DrawingAttribute> attribute,
                                                   Parser* parser);
    // The state of a "VectorNode" or "Children" element whose nodes and parameters go to `parent`.
    static std::unique_ptr<VectorNodeState> create(std::shared_ptr<Project> project,
                                                   std::shared_ptr<Parametric const> owner,
                                                   refcount_ptr<VectorNode> parent, Parser* parser);

    // "VectorNode", "Children", "StringParameters" and "DoubleParameters".
    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override;
    void endElement(char const* name) override;

private:
    struct VectorNodeStateImpl;

    VectorNodeState(std::unique_ptr<VectorNodeStateImpl> impl, Parser* parser);

    std::unique_ptr<VectorNodeStateImpl> m_impl;
};

} // namespace VtMediaLib
