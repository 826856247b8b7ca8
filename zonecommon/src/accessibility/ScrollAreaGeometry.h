// The rectangle rules of the scroll-area queries, apart from the elements they are read from: whether
// a rectangle's scroll bar lies at its window's edge, whether a text area stands beside its vertical
// bar (the Word rule), and trimming bars, headers and rulers off a rectangle. Window-server
// coordinates (y downward). Stateless; any thread.
#pragma once

#include <QRectF>
#include <optional>

namespace Zonecommon {

class ScrollAreaGeometry {
public:
    // Horizontal: the bottom edges of the window and the rectangle lie less than 15 points apart;
    // vertical: the right edges.
    static bool scrollBarAtViewPortEdge(QRectF window, QRectF rect, bool horizontal);

    // The element is its own scrolling area when its right edge lies less than 2 points from the bar's
    // left edge and it is more than 80 % as tall as the bar.
    static bool standsBesideVerticalBar(QRectF bar, QRectF element);

    // The rectangle less a vertical bar's width and a horizontal bar's height; the origin stays.
    static QRectF cropScrollbars(QRectF rect, std::optional<QRectF> verticalBar,
                                 std::optional<QRectF> horizontalBar);

    // The rectangle with its top moved below a header that overlaps it (unless the header is the
    // rectangle itself), then moved past a ruler: right of a vertical one, below any other.
    static QRectF cropHeaderAndRuler(QRectF rect, std::optional<QRectF> header, std::optional<QRectF> ruler,
                                     std::optional<bool> rulerVertical);
};

} // namespace Zonecommon
