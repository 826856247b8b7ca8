/*
 * Builds ready-made drawing nodes: each function makes a node of one kind and gives it a fixed set
 * of named parameters with one value apiece. With a parent, the node joins the tree before its
 * values arrive, so the parent's tree observers are told of a child that has no parameters yet.
 * The same lock owner goes to the node and its parameters.
 */
#include "medialib/vector/VectorNodeFactory.h"

#include "medialib/vector/VectorNode.h"

#include <initializer_list>
#include <utility>

namespace VtMediaLib {

namespace {

using Values = std::initializer_list<std::pair<char const*, double>>;

// Covers nodes whose values are all numbers. The list is read only during the call, because the
// array behind an initializer_list ends with the calling expression.
VectorNode* createShape(std::weak_ptr<ThreadSafe const> const& lockOwner, std::string const& kind,
                        Values values, VectorNode* parent) {
    VectorNode* const node = VectorNode::create(lockOwner, kind, parent);
    for (auto const& [name, value] : values)
        node->addValue<double>(lockOwner, name, value);
    return node;
}

} // namespace

VectorNode* VectorNodeFactory::createTextArea(std::weak_ptr<ThreadSafe const> lockOwner, double fontSize,
                                              std::string const& fontFamily, double x, double y, double width,
                                              double height, VectorNode* parent) {
    // Filled step by step, since font_family is text and createShape takes numbers only. It lands
    // in the text map, the other five in the number map.
    VectorNode* const node = VectorNode::create(lockOwner, "textarea", parent);
    node->addValue<double>(lockOwner, "font_size", fontSize);
    node->addValue<std::string>(lockOwner, "font_family", fontFamily);
    node->addValue<double>(lockOwner, "x", x);
    node->addValue<double>(lockOwner, "y", y);
    node->addValue<double>(lockOwner, "width", width);
    node->addValue<double>(lockOwner, "height", height);
    return node;
}

VectorNode* VectorNodeFactory::createTranslate(std::weak_ptr<ThreadSafe const> lockOwner, double x, double y,
                                               VectorNode* parent) {
    return createShape(lockOwner, "g", {{"scaledx", x}, {"scaledy", y}}, parent);
}

VectorNode* VectorNodeFactory::createEllipse(std::weak_ptr<ThreadSafe const> lockOwner, double cx, double cy,
                                             double rx, double ry, VectorNode* parent) {
    return createShape(lockOwner, "rect", {{"cx", cx}, {"cy", cy}, {"rx", rx}, {"ry", ry}}, parent);
}

VectorNode* VectorNodeFactory::createLine(std::weak_ptr<ThreadSafe const> lockOwner, double x1, double y1,
                                          double x2, double y2, VectorNode* parent) {
    return createShape(lockOwner, "rect", {{"x1", x1}, {"y1", y1}, {"x2", x2}, {"y2", y2}}, parent);
}

// The order of the list does not last: the map sorts by name, so readers get height, rx, ry,
// width, x, y.
VectorNode* VectorNodeFactory::createRect(std::weak_ptr<ThreadSafe const> lockOwner, double x, double y,
                                          double width, double height, double rx, double ry,
                                          VectorNode* parent) {
    return createShape(lockOwner, "rect",
                       {{"x", x}, {"y", y}, {"width", width}, {"height", height}, {"rx", rx}, {"ry", ry}},
                       parent);
}

} // namespace VtMediaLib
