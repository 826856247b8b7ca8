// Recipes for standard shape nodes: each makes one node of a fixed kind with a
// fixed list of parameters filled from its arguments and hangs it below the
// given parent. Free functions; run inside a command like every tree change.
#pragma once

#include "medialib/datatypes/ThreadSafe.h"

#include <memory>
#include <string>

namespace VtMediaLib {

class VectorNode;

namespace VectorNodeFactory {

// Every function returns the new, unnamed node. With a parent (may be null),
// the parent's child list holds it; without one nobody does yet, and the
// caller takes it into a refcount_ptr.

// "textarea": "font_size", "font_family" (text), "x", "y", "width", "height".
VectorNode* createTextArea(std::weak_ptr<ThreadSafe const> lockOwner, double fontSize,
                           std::string const& fontFamily, double x, double y, double width, double height,
                           VectorNode* parent);
// "g": "scaledx", "scaledy".
VectorNode* createTranslate(std::weak_ptr<ThreadSafe const> lockOwner, double x, double y,
                            VectorNode* parent);
// "rect" (as the recipe has always made it): "cx", "cy", "rx", "ry".
VectorNode* createEllipse(std::weak_ptr<ThreadSafe const> lockOwner, double cx, double cy, double rx,
                          double ry, VectorNode* parent);
// "rect": "x1", "y1", "x2", "y2".
VectorNode* createLine(std::weak_ptr<ThreadSafe const> lockOwner, double x1, double y1, double x2, double y2,
                       VectorNode* parent);
// "rect": "x", "y", "width", "height", "rx", "ry".
VectorNode* createRect(std::weak_ptr<ThreadSafe const> lockOwner, double x, double y, double width,
                       double height, double rx, double ry, VectorNode* parent);

} // namespace VectorNodeFactory

} // namespace VtMediaLib
