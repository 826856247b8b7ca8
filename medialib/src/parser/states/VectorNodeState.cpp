/*
 * Builds the node tree of a vector drawing while its elements are being read. One class serves two
 * roles: a state with an attribute collects the root and commits it at its end, while a state with
 * a parent hangs new nodes and parameters on that node. startElement moves down the tree by making
 * a state whose parent is the node just made, passing the project and the owner along unchanged.
 * Nodes are linked as they open, so the whole tree is in place when the root goes into the
 * attribute.
 */
#include "medialib/parser/states/VectorNodeState.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/exceptions/ParserException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/SymbolTable.h"
#include "medialib/parser/ValueReader.h"
#include "medialib/parser/states/InterpolatingParamState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"
#include "medialib/vector/VectorNode.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

namespace VtMediaLib {

struct VectorNodeState::VectorNodeStateImpl {
    std::shared_ptr<Project> project;
    // Only in the state of the element holding the drawing.
    std::shared_ptr<DrawingAttribute> attribute;
    // The node that children and parameters go to; only below a "VectorNode".
    refcount_ptr<VectorNode> parent;
    // The node made from the last "VectorNode" child.
    refcount_ptr<VectorNode> node;
    // Handed down from the holding element to the states that read the parameters; nodes
    // themselves are not given it.
    std::shared_ptr<Parametric const> owner;
    // Of the nodes made in this state: 1 for the root.
    int depth = 1;
};

namespace {

// Copying, writing and freeing a drawing walk it recursively; a tree nested deeper than any drawing
// is refused before it can exhaust the stack.
int const kMaxDrawingDepth = 256;

// The project converts to its lock interface, and the result is weak, so a node or parameter given
// it does not keep the project alive through it.
std::weak_ptr<ThreadSafe const> lockOf(std::shared_ptr<Project> const& project) {
    return std::weak_ptr<ThreadSafe const>(project);
}

// The parameters of one node. Each parameter element makes a new parameter that replaces one of
// the same name; the state of its element then reads its keyframes.
class DoubleParameters : public ParserState {
public:
    DoubleParameters(std::shared_ptr<Project> project, std::shared_ptr<Parametric const> owner,
                     refcount_ptr<VectorNode> node, Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_owner(std::move(owner)),
          m_node(std::move(node)) {
        // The node is empty when this element stands straight in the element holding the drawing,
        // where no "VectorNode" is open to be the parent. Refusing it here lets startElement use
        // the pointer unchecked.
        if (!m_node)
            throw ParserException("DoubleParameters state with null node", 0, 0);
    }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "InterpolatingParam") != 0)
            throwUnexpectedName(name, "VectorNodeState::DoubleParameters");
        AttributeMap map = genMap<InterpolatingParamState<double>>(attributes);
        // A missing name becomes an empty one. Looking it up with find leaves the map as it was,
        // and the same map goes on to the keyframe state below.
        auto const found = map.find("name");
        std::string const paramName = found == map.end() ? std::string() : found->second;
        auto const parameter =
            std::make_shared<InterpolatingParam<double>>(lockOf(m_project), paramName, m_owner.get());
        // The node and the state returned next share this one parameter, so what is read later
        // reaches the node with no further step at the element's end.
        m_node->addParameter(parameter);
        return std::make_unique<InterpolatingParamState<double>>(m_project, parameter, m_owner, parser(),
                                                                 map);
    }
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Parametric const> m_owner;
    refcount_ptr<VectorNode> m_node;
};

// The same scheme as DoubleParameters for text values: a new parameter for each element, added to
// the node first and then filled by the state returned for it. The child element is called
// "Parameter" here, and an empty node is refused for the same reason.
class StringParameters : public ParserState {
public:
    StringParameters(std::shared_ptr<Project> project, std::shared_ptr<Parametric const> owner,
                     refcount_ptr<VectorNode> node, Parser* parser)
        : ParserState(parser), m_project(std::move(project)), m_owner(std::move(owner)),
          m_node(std::move(node)) {
        if (!m_node)
            throw ParserException("StringParameters state with null node", 0, 0);
    }

    std::unique_ptr<ParserState> startElement(char const* name, char const** attributes) override {
        if (std::strcmp(name, "Parameter") != 0)
            throwUnexpectedName(name, "VectorNodeState::StringParameters");
        AttributeMap map = genMap<ParametersState::ParameterTemplate>(attributes);
        auto const parameter =
            std::make_shared<LeftParameter<std::string>>(lockOf(m_project), map["name"], nullptr);
        m_node->addParameter(parameter);
        return std::make_unique<ParameterState<LeftParameter<std::string>>>(m_project, parameter, m_owner,
                                                                            parser());
    }
    void endElement(char const* /*name*/) override {}

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<Parametric const> m_owner;
    refcount_ptr<VectorNode> m_node;
};

// Makes the node from its start tag and registers it at once, so its id is in the symbol table
// while the node's own content is being read. Joining it to a parent is left to the caller.
refcount_ptr<VectorNode> createVectorNode(Parser* parser, std::shared_ptr<Project> const& project,
                                          char const** attributes) {
    ParserState::AttributeMap map = ParserState::genMap<VectorNodeState>(attributes);
    auto const found = map.find("name");
    std::string const name = found == map.end() ? std::string() : found->second;
    refcount_ptr<VectorNode> node(VectorNode::create(lockOf(project), map["kind"], name));
    auto const id = readValue<std::uint32_t>(map["id"]);
    parser->symbolTable()->addSymbol<VectorNode>(id, node);
    return node;
}

} // namespace

VectorNodeState::VectorNodeState(std::unique_ptr<VectorNodeStateImpl> impl, Parser* parser)
    : ParserState(parser), m_impl(std::move(impl)) {}

// Defined here because the implementation struct is complete only in this source file, and the
// unique_ptr needs the complete type to delete it.
VectorNodeState::~VectorNodeState() = default;

// Makes the state of the holding element. The parent stays empty, so a "VectorNode" read there
// becomes a root, and depth keeps its starting value of 1.
std::unique_ptr<VectorNodeState> VectorNodeState::create(std::shared_ptr<Project> project,
                                                         std::shared_ptr<Parametric const> owner,
                                                         std::shared_ptr<DrawingAttribute> attribute,
                                                         Parser* parser) {
    auto impl = std::make_unique<VectorNodeStateImpl>();
    impl->project = std::move(project);
    impl->owner = std::move(owner);
    impl->attribute = std::move(attribute);
    // The constructor is private and make_unique cannot reach it, so new is called here, inside
    // the class.
    return std::unique_ptr<VectorNodeState>(new VectorNodeState(std::move(impl), parser));
}

// Leaves the attribute empty, which is what makes endElement do nothing for this state. The depth
// starts at 1 again, so startElement has to set it after each call.
std::unique_ptr<VectorNodeState> VectorNodeState::create(std::shared_ptr<Project> project,
                                                         std::shared_ptr<Parametric const> owner,
                                                         refcount_ptr<VectorNode> parent, Parser* parser) {
    auto impl = std::make_unique<VectorNodeStateImpl>();
    impl->project = std::move(project);
    impl->owner = std::move(owner);
    impl->parent = std::move(parent);
    return std::unique_ptr<VectorNodeState>(new VectorNodeState(std::move(impl), parser));
}

std::unique_ptr<ParserState> VectorNodeState::startElement(char const* name, char const** attributes) {
    VectorNodeStateImpl& impl = *m_impl;
    if (std::strcmp(name, "VectorNode") == 0) {
        // Here depth is the level the new node would get. The holding element has 1, so a root
        // passes. The state of a node at level 255 has 256 and can still take a child; the state
        // of that child has 257 and throws. The check stands before the node is made, registered
        // and linked.
        if (impl.depth > kMaxDrawingDepth)
            throw ParserException(
                "vector drawing nested more than " + std::to_string(kMaxDrawingDepth) + " levels deep", 0, 0);
        impl.node = createVectorNode(parser(), impl.project, attributes);
        if (impl.parent)
            impl.parent->addChild(impl.node);
        auto state = create(impl.project, impl.owner, impl.node, parser());
        state->m_impl->depth = impl.depth + 1;
        return state;
    }
    if (std::strcmp(name, "Children") == 0) {
        // "Children" only groups nodes, so the same parent and depth go on. Inside the root both
        // the root's state and its "Children" state have depth 2, and a node gets level 2 either
        // way.
        auto state = create(impl.project, impl.owner, impl.parent, parser());
        state->m_impl->depth = impl.depth;
        return state;
    }
    if (std::strcmp(name, "StringParameters") == 0)
        return std::make_unique<StringParameters>(impl.project, impl.owner, impl.parent, parser());
    if (std::strcmp(name, "DoubleParameters") == 0)
        return std::make_unique<DoubleParameters>(impl.project, impl.owner, impl.parent, parser());
    throwUnexpectedName(name, stateName());
}

void VectorNodeState::endElement(char const* /*name*/) {
    VectorNodeStateImpl& impl = *m_impl;
    // Nested states end here too; only the one of the holding element has an attribute to set.
    if (!impl.attribute)
        return;
    // Inner nodes are already joined, so setting the root hands over the whole drawing. If no
    // "VectorNode" was read, the node is still empty and the attribute is set to an empty pointer.
    impl.project->execute(SetAttributeValueCmd<refcount_ptr<VectorNode const>>::create(
        impl.attribute, refcount_ptr<VectorNode const>(impl.node)));
}

} // namespace VtMediaLib
