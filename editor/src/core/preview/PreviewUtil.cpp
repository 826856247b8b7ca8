#include "editor/core/preview/PreviewUtil.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

namespace {

constexpr int kFreeProportions = 1;
constexpr int kAboutOrigin = 2;

bool isHorizontalSide(int placement) {
    return placement == PreviewUtil::LeftMid || placement == PreviewUtil::RightMid;
}

bool isVerticalSide(int placement) {
    return placement == PreviewUtil::TopMid || placement == PreviewUtil::BottomMid;
}

} // namespace

Rect<double> PreviewUtil::calcCalloutTextRectAtParametricTime(std::shared_ptr<Callout const> const& callout,
                                                              SafeRational time) {
    RationalTime const parameterTime = callout->toParameterTime(callout->opacity(), time);
    return VectorNodeUtil::calcTextRect(callout->vectorNode()->value(), parameterTime);
}

Point PreviewUtil::quadPointFromPlacement(Quad const& quad, int placement) {
    switch (placement) {
    case BottomLeft:
        return quad.bottomLeft();
    case LeftMid:
        return quad.leftMid();
    case TopLeft:
        return quad.topLeft();
    case TopMid:
        return quad.topMid();
    case TopRight:
        return quad.topRight();
    case RightMid:
        return quad.rightMid();
    case BottomRight:
        return quad.bottomRight();
    case BottomMid:
        return quad.bottomMid();
    default:
        throw std::runtime_error("there is no quad point for given placement");
    }
}

int PreviewUtil::oppositePlacement(int placement) {
    if (placement >= BottomLeft && placement <= TopMid)
        return placement + 4;
    if (placement >= TopRight && placement <= BottomMid)
        return placement - 4;
    return placement;
}

Point PreviewUtil::calcScaleAndTranslateScaleFactor(Point const& start, Point const& current,
                                                    Point const& fixed, int placement, int flags) {
    double x = 0.0;
    double y = 0.0;
    if (flags & kAboutOrigin) {
        x = current.x() / start.x();
        y = current.y() / start.y();
    } else {
        x = (current.x() - fixed.x()) / (start.x() - fixed.x());
        y = (current.y() - fixed.y()) / (start.y() - fixed.y());
    }
    if (isHorizontalSide(placement))
        y = 1.0;
    if (isVerticalSide(placement))
        x = 1.0;
    if (!(flags & kFreeProportions)) {
        if (isHorizontalSide(placement))
            y = x;
        else if (isVerticalSide(placement))
            x = y;
        else if (y > x)
            x = y;
        else
            y = x;
    }
    return Point(x, y, 0.0);
}

Point PreviewUtil::calcStretchTranslation(int placement, TransformMatrix const& objectMatrix,
                                          Point const& fixed, Point const& handle, Point const& factor,
                                          int flags) {
    if (flags & kAboutOrigin)
        return objectMatrix * Point(0.0, 0.0, 0.0);
    Point const d = handle - fixed;
    // Per component: a + (d * k) * ((0 - a) / d).
    double x = fixed.x() + (d.x() * factor.x()) * ((0.0 - fixed.x()) / d.x());
    double y = fixed.y() + (d.y() * factor.y()) * ((0.0 - fixed.y()) / d.y());
    if (isHorizontalSide(placement))
        y = 0.0;
    if (isVerticalSide(placement))
        x = 0.0;
    return objectMatrix * Point(x, y, 0.0);
}

} // namespace VtEditor
