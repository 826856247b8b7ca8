// Free functions over vector node trees: walks and queries (root, first node
// of a kind, pre-order visit, value lookup, parameter collection) and the
// callout geometry built on them (scale transforms, extents, vertical range,
// arrow shaft and text rectangles). Stateless; they only read the tree, through
// node accessors that take the project's read lock. Nodes are taken by value;
// the queries treat a null node as an empty tree, the geometry needs a node.
#pragma once

#include "medialib/datatypes/MTVector.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/parameters/Parameter.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {

class VectorNode;
class ParameterInterface;

namespace VectorNodeUtil {

using ConstNodePtr = refcount_ptr<VectorNode const>;

// --- walks and queries (all pre-order: a node, then each child's whole subtree) ---

// The topmost ancestor; a node without parent is its own root.
ConstNodePtr findRootParentNode(ConstNodePtr node);
// The first node of exactly that kind, the given node included; null when none
// (or for a null node).
ConstNodePtr findFirstNodeOfKind(ConstNodePtr node, std::string const& kind);
// Calls the function on every node. Each recursive call works on its own copy
// of the function: shared state belongs behind a pointer bound into it.
void crawl(ConstNodePtr node, std::function<void(ConstNodePtr const&)> function);

// The node's own parameter of that name; empty when none.
template <class T>
std::shared_ptr<Parameter<T> const> getParameter(ConstNodePtr node, std::string const& name);
// The first parameter of that name in the subtree, or empty. A name may start
// with a node's name and "." ("arrow1.rect-rx"): below that node the prefix is dropped.
template <class T>
std::shared_ptr<Parameter<T> const> vectorNodeFindParameter(ConstNodePtr node, std::string const& name);
// The found parameter's value at parameter time t; std::runtime_error
// "parameter not found" when the subtree has none.
template <class T> T vectorNodeValue(ConstNodePtr node, std::string const& name, RationalTime t);

// Every parameter of the tree, each node's as VectorNode::parameters lists
// them, in a new vector that holds the read lock of `lockOwner`.
std::unique_ptr<MTVector<std::shared_ptr<ParameterInterface const>>>
vectorNodeTreeParameterVector(ConstNodePtr node, std::weak_ptr<ThreadSafe const> lockOwner);
// The double parameters whose whole name matches the (Boost, Perl-syntax)
// pattern; an invalid pattern's boost::regex_error reaches the caller.
std::list<std::shared_ptr<Parameter<double> const>> doubleParameterRegex(ConstNodePtr node,
                                                                         std::string const& pattern);

// --- callout geometry at a parameter time t ----------------------------------------
// A "scale" node scales itself and everything below it ("scale-x", "scale-y").
// Shapes lie around their node's origin; results are in drawing coordinates.

// The product of the "scale" transforms from the root down to the node itself.
TransformMatrix vectorNodesTransform(ConstNodePtr node, RationalTime t);
// Twice the largest distance from the origin reached by an "ellipse", "rrect",
// "arrow" or "point" of the tree, plus the node's own "rect-padding" on both
// sides; positive infinity for a tree without shapes.
double calcWidth(ConstNodePtr node, RationalTime t);
double calcHeight(ConstNodePtr node, RationalTime t);
// Lowest and highest y of the tree's shapes; (largest, lowest finite double)
// for a tree without shapes.
std::pair<double, double> findYMinAndMax(ConstNodePtr node, RationalTime t);
// The shaft of an "arrow" node ("rect-rx", "fleche-x", "fleche-ry").
Rect<double> arrowShaftRect(ConstNodePtr node, RationalTime t);
// Where the rich text of the tree's first "rtf-textbox" is set, by the kind of
// its parent: inside an "ellipse" (in the ellipse's own coordinates), an
// "arrow"'s shaft or a "polygon". (0, 0, -1, -1) when there is no such box or
// the box has no shape above it that holds text.
Rect<double> calcTextRect(ConstNodePtr node, RationalTime t);

} // namespace VectorNodeUtil

template <>
std::shared_ptr<Parameter<double> const> VectorNodeUtil::getParameter<double>(ConstNodePtr node,
                                                                              std::string const& name);
template <>
std::shared_ptr<Parameter<double> const>
VectorNodeUtil::vectorNodeFindParameter<double>(ConstNodePtr node, std::string const& name);
template <>
double VectorNodeUtil::vectorNodeValue<double>(ConstNodePtr node, std::string const& name, RationalTime t);

} // namespace VtMediaLib
