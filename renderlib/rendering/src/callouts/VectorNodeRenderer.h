// Draws a callout's vector drawing, a tree of VectorNodes, at one parameter time through a drawing
// tool: each node kind has a drawing state that draws the node before its children and finishes
// it after them. Made for one tool, which must outlive it; one thread at a time, with the
// project's read lock held by the caller while the parameters are read.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <functional>
#include <memory>

namespace VtMediaLib {
class VectorNode;
}

namespace VtRenderLib {

class VectorNodeDrawTool;

class VectorNodeRenderer {
public:
    // Called before a text box is drawn, to move the tool's origin to the box.
    using TextTransform = std::function<void(VectorNodeDrawTool& tool, VtMediaLib::Rect<double> const& rect)>;
    using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

    static std::unique_ptr<VectorNodeRenderer> create(VectorNodeDrawTool& tool);
    ~VectorNodeRenderer();

    VectorNodeRenderer(VectorNodeRenderer const&) = delete;
    VectorNodeRenderer& operator=(VectorNodeRenderer const&) = delete;

    void setTextTransform(TextTransform transform);
    // Translates by the rectangle's x and y.
    static void defaultTextTransform(VectorNodeDrawTool& tool, VtMediaLib::Rect<double> const& rect);

    // The drawing centred in a calcWidth x calcHeight box at the tool's origin. A node lacking a
    // number parameter that its kind reads from the node itself throws VtRenderLibException; the
    // tool's state is restored either way.
    void renderVectorNode(ConstNodePtr const& node, VtMediaLib::RationalTime t);
    // The drawing where the caller placed the origin.
    void renderVectorNodeNoTranslate(ConstNodePtr const& node, VtMediaLib::RationalTime t);

private:
    explicit VectorNodeRenderer(VectorNodeDrawTool& tool);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VtRenderLib
