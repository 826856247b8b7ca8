// Rectangle arithmetic of the region selection: turning points and rectangles between the two screen
// coordinate systems (Cocoa-style, origin at the primary screen's lower left, y upward; and the
// window server's, origin at the primary screen's upper left, y downward), the rectangle tests with
// the platform's edge rules, fitting a size into a rectangle and placing one on a screen. Stateless; any
// thread, though the forms without a primary height read the application's screens and so belong to the main
// thread.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace Zonecommon {

class RectHelpers {
public:
    // The same point or rectangle in the other coordinate system. The flip turns about the primary
    // screen's height taken down to a whole number; the same formula serves both directions. The
    // one-argument forms read the primary screen afresh on every call.
    static QPointF flippedPoint(QPointF point);
    static QPointF flippedPoint(QPointF point, double primaryHeight);
    static QRectF flippedRect(QRectF rect);
    static QRectF flippedRect(QRectF rect, double primaryHeight);
    static QRectF flippedNSRect(QRectF rect) { return flippedRect(rect); }

    // The size shrunk (never enlarged) to fit the rectangle with its aspect ratio kept, centred in
    // it; computed in 32-bit floats.
    static QRectF constrainSize(QSizeF size, QRectF within);
    static QSizeF constrainSize(QSizeF size, QSizeF within);

    // A rectangle of the size about the centre, moved only as far as it must be to lie whole on the
    // screen's frame; a size larger than the screen is cut to the screen's in that direction. The
    // origin is taken to whole points, as a region's is. Either coordinate system: the rule is the
    // same on both axes.
    static QRectF sizedAboutCentre(QSizeF size, QPointF centre, QRectF screen);

    // Rectangle tests as the selection's geometry expects them: the left and bottom edges belong to
    // a rectangle, the right and top edges do not; an empty rectangle intersects nothing.
    static bool containsPoint(QRectF rect, QPointF point);
    static bool intersects(QRectF a, QRectF b);
    // The common part, or the zero rectangle when the two do not overlap.
    static QRectF intersection(QRectF a, QRectF b);
    // Whether outer holds inner whole: their common part is inner itself.
    static bool containsRect(QRectF outer, QRectF inner);
};

} // namespace Zonecommon
