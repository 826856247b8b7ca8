// Drawings of the callout kinds the canvas has handles for, with the parameters the handles and the
// style commands look up, for editor tests. Each builder answers a new root owned by the caller's
// refcount_ptr; `lock` is the project's. Put one on a callout with `showDrawing`, inside a command of
// the project that owns the callout.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <memory>
#include <string>

namespace VtEditorTest {

using Lock = std::weak_ptr<VtMediaLib::ThreadSafe const>;
using Drawing = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

// A text callout of the root kind ("callout-rounded-rectangle", "callout-speechbubble", ...): an
// ellipse at (cx, cy) whose text rectangle (its radii times "textrect-ratio" 0.8) is width x height,
// with fill and stroke values; a tailed kind gets a "tail" node with "point-x" 30 and "point-y" 40.
inline Drawing textCalloutDrawing(Lock const& lock, std::string const& kind, double cx, double cy,
                                  double width, double height) {
    using VtMediaLib::VectorNode;
    double const ratio = 0.8;
    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, kind, nullptr));
    VectorNode* const object = VectorNode::create(lock, kind + "-object", root.get());
    object->addValue<double>(lock, "fill-red", 0.5);
    object->addValue<double>(lock, "fill-opacity", 1.0);
    object->addValue<double>(lock, "stroke-width", 2.0);
    object->addValue<std::string>(lock, "fill-style", "solid");
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    ellipse->addValue<double>(lock, "center-x", cx);
    ellipse->addValue<double>(lock, "center-y", cy);
    ellipse->addValue<double>(lock, "radius-x", width * 0.5 / ratio);
    ellipse->addValue<double>(lock, "radius-y", height * 0.5 / ratio);
    ellipse->addValue<double>(lock, "textrect-ratio", ratio);
    VectorNode* const text = VectorNode::create(lock, "rtf-textbox", ellipse);
    text->addValue<std::string>(lock, "text", "Hello");
    if (kind == "callout-speechbubble" || kind == "callout-rectangle" || kind == "callout-thoughtbubble") {
        VtMediaLib::refcount_ptr<VectorNode> const tail(VectorNode::create(lock, "point", "tail"));
        tail->addValue<double>(lock, "point-x", 30.0);
        tail->addValue<double>(lock, "point-y", 40.0);
        object->addChild(tail);
    }
    return Drawing(root);
}

// An arrow ("callout-arrow" or "shape-arrow"): a "scale" node with "scale-x" and "scale-y" (left out
// with withScale false) over an "arrow" of half length rx, head half height ry, head base at fx and
// shaft half height fry, which holds the text of a "callout-arrow".
inline Drawing arrowDrawing(Lock const& lock, std::string const& kind, double rx, double ry, double fx,
                            double fry, bool withScale = true) {
    using VtMediaLib::VectorNode;
    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, kind, nullptr));
    VectorNode* const object = VectorNode::create(lock, "arrow-object", root.get());
    VectorNode* parent = object;
    if (withScale) {
        parent = VectorNode::create(lock, "scale", object);
        parent->addValue<double>(lock, "scale-x", 1.0);
        parent->addValue<double>(lock, "scale-y", 1.0);
    }
    VectorNode* const arrow = VectorNode::create(lock, "arrow", parent);
    arrow->addValue<double>(lock, "rect-rx", rx);
    arrow->addValue<double>(lock, "rect-ry", ry);
    arrow->addValue<double>(lock, "fleche-x", fx);
    arrow->addValue<double>(lock, "fleche-ry", fry);
    if (kind == "callout-arrow") {
        VectorNode* const text = VectorNode::create(lock, "rtf-textbox", arrow);
        text->addValue<std::string>(lock, "text", "Hello");
    }
    return Drawing(root);
}

// A root of the kind with one "point" child holding "point-x" and "point-y" (a line arrow's end).
inline Drawing pointDrawing(Lock const& lock, std::string const& kind, double x, double y) {
    using VtMediaLib::VectorNode;
    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, kind, nullptr));
    VectorNode* const point = VectorNode::create(lock, "point", root.get());
    point->addValue<double>(lock, "point-x", x);
    point->addValue<double>(lock, "point-y", y);
    return Drawing(root);
}

inline void showDrawing(VtMediaLib::Callout& callout, Drawing const& drawing) {
    callout.vectorNode()->setValue(drawing);
}

} // namespace VtEditorTest
