// Drawings for the callouts of editor tests: a root of the given kind over a text ellipse whose text
// rectangle is width x height, as the text callouts a user makes are built. Set inside a command of
// the project that owns the callout.
#pragma once

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <memory>
#include <string>

namespace VtEditorTest {

inline void drawCallout(VtMediaLib::Callout& callout, std::weak_ptr<VtMediaLib::ThreadSafe const> const& lock,
                        std::string const& rootKind, double textWidth = 100.0, double textHeight = 40.0) {
    using VtMediaLib::VectorNode;
    // The text rectangle of an ellipse is its radii scaled by "textrect-ratio", both ways.
    double const ratio = 0.8;
    VtMediaLib::refcount_ptr<VectorNode> const root(VectorNode::create(lock, rootKind, nullptr));
    VectorNode* const object = VectorNode::create(lock, rootKind + "-object", root.get());
    VectorNode* const ellipse = VectorNode::create(lock, "ellipse", object);
    ellipse->addValue<double>(lock, "center-x", 0.0);
    ellipse->addValue<double>(lock, "center-y", 0.0);
    ellipse->addValue<double>(lock, "radius-x", textWidth * 0.5 / ratio);
    ellipse->addValue<double>(lock, "radius-y", textHeight * 0.5 / ratio);
    ellipse->addValue<double>(lock, "textrect-ratio", ratio);
    VectorNode* const text = VectorNode::create(lock, "rtf-textbox", ellipse);
    text->addValue<std::string>(lock, "text", "Hello");
    callout.vectorNode()->setValue(VtMediaLib::refcount_ptr<VectorNode const>(root));
}

} // namespace VtEditorTest
