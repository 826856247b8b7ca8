/*
 * Computes the two ends of a gradient, colours and points, into arrays the caller provides: three
 * doubles for each colour, two for each point.
 */
#include "rendering/callouts/GradientUtil.h"

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"

namespace VtRenderLib {

using VtMediaLib::Point;
using VtMediaLib::RationalTime;
using VtMediaLib::TransformMatrix;
namespace VectorNodeUtil = VtMediaLib::VectorNodeUtil;

void GradientUtil::calcGradientColors(double red, double green, double blue, double* light, double* dark) {
    double const components[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        // Components from 0 to 1 stay in that range without clamping: 0.5 gives 0.675 light and
        // 0.325 dark.
        light[i] = 0.65 * components[i] + 0.35;
        dark[i] = 0.65 * components[i];
    }
}

void GradientUtil::calcGradientPoints(VtMediaLib::refcount_ptr<VtMediaLib::VectorNode const> const& tree,
                                      RationalTime t, double* start, double* end) {
    VectorNodeUtil::ConstNodePtr const ellipse = VectorNodeUtil::findFirstNodeOfKind(tree, "ellipse");
    if (ellipse) {
        double const cx = VectorNodeUtil::vectorNodeValue<double>(ellipse, "center-x", t);
        double const cy = VectorNodeUtil::vectorNodeValue<double>(ellipse, "center-y", t);
        double const ry = VectorNodeUtil::vectorNodeValue<double>(ellipse, "radius-y", t);
        // Both ends pass through the node's transform, so the axis turns and stretches with the
        // ellipse.
        TransformMatrix const m = VectorNodeUtil::vectorNodesTransform(ellipse, t);
        Point const a = m * Point(cx, cy - ry, 0);
        Point const b = m * Point(cx, cy + ry, 0);
        start[0] = a.x();
        start[1] = a.y();
        end[0] = b.x();
        end[1] = b.y();
        return;
    }
    // Without an ellipse the axis runs from the lowest y of the drawing to the highest, with start
    // at the lowest.
    std::pair<double, double> const yRange = VectorNodeUtil::findYMinAndMax(tree, t);
    start[0] = 0.0;
    start[1] = yRange.first;
    end[0] = 0.0;
    end[1] = yRange.second;
}

} // namespace VtRenderLib
