/*
 * Works on rectangles passed by value, so a caller's own rectangle is never altered. The edge
 * tests compare one distance with a fixed tolerance, whichever way it lies. The crops shrink their
 * copy in steps, each later step working on what the earlier one left.
 */
#include "zonecommon/accessibility/ScrollAreaGeometry.h"

#include "zonecommon/geometry/RectHelpers.h"

#include <cmath>

namespace Zonecommon {

bool ScrollAreaGeometry::scrollBarAtViewPortEdge(QRectF window, QRectF rect, bool horizontal) {
    if (horizontal)
        return std::abs((window.y() + window.height()) - (rect.y() + rect.height())) < 15;
    return std::abs((window.x() + window.width()) - (rect.x() + rect.width())) < 15;
}

bool ScrollAreaGeometry::standsBesideVerticalBar(QRectF bar, QRectF element) {
    // Keeps the height ratio below from dividing by zero.
    if (bar.height() <= 0)
        return false;
    return std::abs(bar.x() - (element.x() + element.width())) < 2.0 && element.height() / bar.height() > 0.8;
}

QRectF ScrollAreaGeometry::cropScrollbars(QRectF rect, std::optional<QRectF> verticalBar,
                                          std::optional<QRectF> horizontalBar) {
    if (verticalBar)
        rect.setWidth(rect.width() - verticalBar->width());
    if (horizontalBar)
        rect.setHeight(rect.height() - horizontalBar->height());
    return rect;
}

QRectF ScrollAreaGeometry::cropHeaderAndRuler(QRectF rect, std::optional<QRectF> header,
                                              std::optional<QRectF> ruler,
                                              std::optional<bool> rulerVertical) {
    if (header && *header != rect) {
        QRectF const common = RectHelpers::intersection(*header, rect);
        if (common.width() > 0 && common.height() > 0) {
            // setY moves the top edge and keeps the bottom, so the height shrinks as well: y 100
            // and height 400 with an overlap of 30 become y 130 and height 370.
            rect.setY(rect.y() + common.height());
        }
    }
    if (ruler && rulerVertical) {
        // Measured after the header cut, so a strip that header and ruler share is not taken off
        // twice.
        QRectF const common = RectHelpers::intersection(*ruler, rect);
        if (common.width() > 0 && common.height() > 0) {
            if (*rulerVertical)
                rect.setX(rect.x() + common.width());
            else
                rect.setY(rect.y() + common.height());
        }
    }
    return rect;
}

} // namespace Zonecommon
