// Pictures of callout drawings for the annotation library: a drawing scaled to fit an image of the
// asked size and drawn through the render library's Cairo vector-node renderer, as the canvas draws
// it. VectorNodeImage stands for the image category NSImage(VectorNode) and answers a QImage;
// VectorNodeImageUtil measures a drawing, a line arrow by its end point. Stateless; any one thread,
// with nothing changing the drawing while it is read.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "medialib/datatypes/refcount_ptr.h"

#include <QImage>
#include <QSize>
#include <utility>
#include <vector>

namespace VtMediaLib {
class VectorNode;
}

namespace VtEditor {

namespace VectorNodeImageUtil {

using ConstNodePtr = VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const>;

// The room kept around the drawing: 10 without a "rect-padding" on the root, else that padding plus 5,
// or plus 30 when an arrow end is a "diamond" or a "circle".
double calcRectPadding(ConstNodePtr const& node, VtMediaLib::RationalTime t);
// The drawing's width and height with that room; a line arrow ("arrow-1d") measures its first point
// from its origin, with the room on both sides.
double calcImageWidth(ConstNodePtr const& node, VtMediaLib::RationalTime t);
double calcImageHeight(ConstNodePtr const& node, VtMediaLib::RationalTime t);
// The (point-x, point-y) of every "point" of every "1d-arrow-object" below the root, in order.
std::vector<std::pair<double, double>> calcArrowPoint(ConstNodePtr const& node, VtMediaLib::RationalTime t);

} // namespace VectorNodeImageUtil

class VectorNodeImage {
public:
    // A transparent image of the size (in pixels at ratio 1) with the drawing at time 0 centred on it
    // at the largest scale at which it fits, drawn with y downward. A drawing that cannot be measured
    // or drawn (no shapes, a zero or unbounded size, a line arrow without points, a node the
    // renderer refuses) gives the placeholder instead; so does an empty size.
    static QImage flippedImageFromVectorNode(VectorNodeImageUtil::ConstNodePtr const& node, QSize size);
    // What stands for a drawing that cannot be shown: a grey frame with a cross.
    static QImage placeholderImage(QSize size);
    // The drawing as the bin's dark ground shows it: as flippedImageFromVectorNode, but a drawing
    // painted mostly in dark colours (a text's black letters) fills a light card of the size.
    static QImage imageOnDarkGround(VectorNodeImageUtil::ConstNodePtr const& node, QSize size);
};

} // namespace VtEditor
