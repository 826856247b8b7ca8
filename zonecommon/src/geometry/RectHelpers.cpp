/*
 * Computes flips, fits, placements and overlap tests from a rectangle's origin and size. The flips
 * without a primary height fetch it from ScreenList and hand over to the forms that take one.
 * Flips and fitting run in 32-bit floats, while placement and the tests stay in doubles. The tests
 * treat y plus height as the upper edge.
 */
#include "zonecommon/geometry/RectHelpers.h"

#include "zonecommon/geometry/ScreenList.h"

#include <algorithm>
#include <cmath>

namespace Zonecommon {

QPointF RectHelpers::flippedPoint(QPointF point) {
    return flippedPoint(point, ScreenList::current().primaryHeight());
}

QPointF RectHelpers::flippedPoint(QPointF point, double primaryHeight) {
    float const height = std::trunc(static_cast<float>(primaryHeight));
    return {static_cast<float>(point.x()), height - static_cast<float>(point.y())};
}

QRectF RectHelpers::flippedRect(QRectF rect) {
    return flippedRect(rect, ScreenList::current().primaryHeight());
}

QRectF RectHelpers::flippedRect(QRectF rect, double primaryHeight) {
    float const height = std::trunc(static_cast<float>(primaryHeight));
    // The far edge in y becomes the new origin: at a primary height of 1080, a rectangle at y 100
    // and 200 high lands at 780, and flipping that gives 100 again.
    float const y = height - static_cast<float>(rect.y()) - static_cast<float>(rect.height());
    return {static_cast<float>(rect.x()), y, static_cast<float>(rect.width()),
            static_cast<float>(rect.height())};
}

QRectF RectHelpers::constrainSize(QSizeF size, QRectF within) {
    float const sw = static_cast<float>(size.width());
    float const sh = static_cast<float>(size.height());
    float const rx = static_cast<float>(within.x());
    float const ry = static_cast<float>(within.y());
    float const rw = static_cast<float>(within.width());
    float const rh = static_cast<float>(within.height());
    float w = 0;
    float h = 0;
    // A size wider in shape than the target is limited by its width: 400 by 100 into 200 by 200
    // gives 200 by 50, set 75 in from the target's y. Otherwise the height is the limit.
    if (sw / sh > rw / rh) {
        w = std::min(sw, rw);
        h = w * sh / sw;
    } else {
        h = std::min(sh, rh);
        w = h * sw / sh;
    }
    float const x = rx + (rw - w) * 0.5f;
    float const y = ry + (rh - h) * 0.5f;
    return {x, y, w, h};
}

QSizeF RectHelpers::constrainSize(QSizeF size, QSizeF within) {
    return constrainSize(size, QRectF(QPointF(0, 0), within)).size();
}

QRectF RectHelpers::sizedAboutCentre(QSizeF size, QPointF centre, QRectF screen) {
    double const width = std::min(size.width(), screen.width());
    double const height = std::min(size.height(), screen.height());
    // Against the screen's far edge first, so that its near edge wins where both would move it.
    auto const placed = [](double start, double extent, double low, double span) {
        // The largest start that keeps the far edge on the screen: 300 wide about centre 950 on a
        // span of 0 to 1000 would start at 800 and is held to 700.
        double const highest = low + span - extent;
        return std::max(low, std::min(start, highest));
    };
    double const x = placed(std::round(centre.x() - width / 2.0), width, screen.x(), screen.width());
    double const y = placed(std::round(centre.y() - height / 2.0), height, screen.y(), screen.height());
    return {x, y, width, height};
}

bool RectHelpers::containsPoint(QRectF rect, QPointF point) {
    return point.x() >= rect.left() && point.x() < rect.x() + rect.width() && point.y() >= rect.top() &&
           point.y() < rect.y() + rect.height();
}

bool RectHelpers::intersects(QRectF a, QRectF b) {
    // Without this, a zero-sized rectangle lying inside the other would pass the separation test
    // below as an overlap.
    if (a.width() <= 0 || a.height() <= 0 || b.width() <= 0 || b.height() <= 0)
        return false;
    return !(a.x() + a.width() <= b.x() || b.x() + b.width() <= a.x() || a.y() + a.height() <= b.y() ||
             b.y() + b.height() <= a.y());
}

// The zero rectangle counts as held by whatever outer is; another rectangle that has no common
// part with outer does not. Equal edges are allowed, so a rectangle of positive size holds itself.
bool RectHelpers::containsRect(QRectF outer, QRectF inner) {
    // The edges are compared directly rather than the common part with inner: subtracting the
    // origin back out of a right edge need not give the width exactly.
    if (intersection(outer, inner) == QRectF())
        return inner == QRectF();
    return outer.x() <= inner.x() && inner.x() + inner.width() <= outer.x() + outer.width() &&
           outer.y() <= inner.y() && inner.y() + inner.height() <= outer.y() + outer.height();
}

QRectF RectHelpers::intersection(QRectF a, QRectF b) {
    double const aRight = a.x() + a.width();
    double const aTop = a.y() + a.height();
    double const bRight = b.x() + b.width();
    double const bTop = b.y() + b.height();
    // Edges that merely touch are no overlap: 0 to 100 beside 100 to 200 gives the zero rectangle.
    if (aRight <= b.x() || bRight <= a.x() || aTop <= b.y() || bTop <= a.y())
        return {};
    double const left = std::max(a.x(), b.x());
    double const bottom = std::max(a.y(), b.y());
    return {left, bottom, std::min(aRight, bRight) - left, std::min(aTop, bTop) - bottom};
}

} // namespace Zonecommon
