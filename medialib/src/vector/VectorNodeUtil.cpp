/*
 * Walks node trees in pre-order to find nodes and parameters and to collect parameters into lists.
 * The recursion runs mostly on plain node pointers in VectorNodeWalk; the public functions take
 * counted handles and pass the bare pointer down. Lookup by name, the throwing value lookup and
 * both collectors rest on those shared walks, so their visiting order and name rules agree. The
 * templates are specialised here for double. Nothing is kept between calls, and a null node ends a
 * walk at once.
 */
#include "medialib/vector/VectorNodeUtil.h"

#include "medialib/vector/VectorNode.h"
#include "medialib/vector/detail/VectorNodeWalk.h"

#include <boost/regex.hpp>
#include <stdexcept>

namespace VtMediaLib {

namespace {

VectorNode const* firstNodeOfKindBelow(VectorNode const* node, std::string const& kind) {
    if (node == nullptr)
        return nullptr;
    if (node->kind() == kind)
        return node;
    // A match deep inside an earlier child wins over a later child that matches directly.
    for (refcount_ptr<VectorNode const> const& child : node->children()) {
        if (VectorNode const* found = firstNodeOfKindBelow(child.get(), kind))
            return found;
    }
    return nullptr;
}

} // namespace

// --- plain-pointer walks ------------------------------------------------------------

void VectorNodeWalk::crawl(VectorNode const* node, std::function<void(VectorNode const*)> const& function) {
    if (node == nullptr)
        return;
    // The function runs before the children are fetched, so the collectors below get parent
    // entries ahead of child entries. It is passed on by reference, so one function object with
    // one state serves the whole walk.
    function(node);
    for (refcount_ptr<VectorNode const> const& child : node->children())
        crawl(child.get(), function);
}

std::shared_ptr<Parameter<double> const> VectorNodeWalk::findDoubleParameter(VectorNode const* node,
                                                                             std::string const& name) {
    if (node == nullptr)
        return nullptr;
    std::string shortened = name;
    // A node whose name does not match passes the name on unchanged, so a qualified name may skip
    // levels. At a node "shape" the name "shape.arrow1.rect-rx" becomes "arrow1.rect-rx"; at
    // "arrow1" below it, "rect-rx" is left and is looked up there and beneath. The dot in the
    // prefix keeps "arrow1" from matching "arrow12.rect-rx".
    std::string const prefix = node->name() + ".";
    if (shortened.compare(0, prefix.size(), prefix) == 0)
        shortened.erase(0, prefix.size());
    if (std::shared_ptr<Parameter<double> const> found = node->parameter<double>(shortened))
        return found;
    for (refcount_ptr<VectorNode const> const& child : node->children()) {
        if (std::shared_ptr<Parameter<double> const> found = findDoubleParameter(child.get(), shortened))
            return found;
    }
    return nullptr;
}

double VectorNodeWalk::doubleValue(VectorNode const* node, std::string const& name, RationalTime t) {
    // A null node gives an empty pointer here as well, so it ends in the same exception as a
    // missing name.
    std::shared_ptr<Parameter<double> const> const parameter = findDoubleParameter(node, name);
    if (!parameter)
        throw std::runtime_error("parameter not found");
    return parameter->valueAtTime(t);
}

// --- public queries -------------------------------------------------------------------

VectorNodeUtil::ConstNodePtr VectorNodeUtil::findRootParentNode(ConstNodePtr node) {
    VectorNode const* root = node.get();
    if (root == nullptr)
        return ConstNodePtr();
    // Climbs by plain pointer; of the ancestors only the root gets a counted handle, at the end.
    while (VectorNode const* parent = root->parent())
        root = parent;
    return ConstNodePtr(root);
}

VectorNodeUtil::ConstNodePtr VectorNodeUtil::findFirstNodeOfKind(ConstNodePtr node, std::string const& kind) {
    return ConstNodePtr(firstNodeOfKindBelow(node.get(), kind));
}

void VectorNodeUtil::crawl(ConstNodePtr node, std::function<void(ConstNodePtr const&)> function) {
    if (!node)
        return;
    function(node);
    for (ConstNodePtr const& child : node->children())
        crawl(child, function);
}

template <>
std::shared_ptr<Parameter<double> const> VectorNodeUtil::getParameter<double>(ConstNodePtr node,
                                                                              std::string const& name) {
    // Looks on this node alone, with no descent and no dropping of name prefixes.
    return node ? node->parameter<double>(name) : nullptr;
}

template <>
std::shared_ptr<Parameter<double> const>
VectorNodeUtil::vectorNodeFindParameter<double>(ConstNodePtr node, std::string const& name) {
    return VectorNodeWalk::findDoubleParameter(node.get(), name);
}

template <>
double VectorNodeUtil::vectorNodeValue<double>(ConstNodePtr node, std::string const& name, RationalTime t) {
    return VectorNodeWalk::doubleValue(node.get(), name, t);
}

std::unique_ptr<MTVector<std::shared_ptr<ParameterInterface const>>>
VectorNodeUtil::vectorNodeTreeParameterVector(ConstNodePtr node, std::weak_ptr<ThreadSafe const> lockOwner) {
    // The list exists before the walk, so a null node yields an empty vector, not a null pointer.
    // The lock owner is used for the list alone, not for walking the tree.
    auto list = std::make_unique<MTVector<std::shared_ptr<ParameterInterface const>>>(lockOwner);
    VectorNodeWalk::crawl(node.get(), [&list](VectorNode const* visited) {
        for (std::shared_ptr<ParameterInterface const> const& parameter : visited->parameters())
            list->push_back(parameter);
    });
    return list;
}

std::list<std::shared_ptr<Parameter<double> const>>
VectorNodeUtil::doubleParameterRegex(ConstNodePtr node, std::string const& pattern) {
    // Compiled once before the walk, so a bad pattern throws even for a null or empty tree.
    boost::regex const expression(pattern);
    std::list<std::shared_ptr<Parameter<double> const>> matches;
    VectorNodeWalk::crawl(node.get(), [&](VectorNode const* visited) {
        for (std::shared_ptr<Parameter<double> const> const& parameter : visited->doubleParams()) {
            // regex_match has to cover the whole identifier: "rect" does not match "rect-rx", but
            // "rect-.*" does.
            if (boost::regex_match(parameter->ident(), expression))
                matches.push_back(parameter);
        }
    });
    return matches;
}

} // namespace VtMediaLib
