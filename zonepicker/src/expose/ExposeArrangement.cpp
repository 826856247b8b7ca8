// Where the window-picking mode moves the pictures: the explode arrangement pushes overlapping boxes
// apart (keeping their sizes and rough places), then scales the group down to fit the screen and
// centres it; the row packing places boxes on a grid from the lower left in the order of their
// distance from the origin. Boxes are in screen coordinates until the final step.
#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/expose/ExposeSelectorView.h"

#include <algorithm>
#include <cmath>

namespace Zonepicker {

using Zonecommon::RectHelpers;
using Zonecommon::WindowInfo;

std::vector<QRectF> ExposeSelectorView::calculateNewRects2() const {
    std::vector<QRectF> boxes;
    boxes.reserve(m_windowInfos.size());
    for (auto const& window : m_windowInfos)
        boxes.push_back(window.frame());
    // With no boxes, boundingBoxOfRects would return its start values turned inside out, a width
    // of -4294967296, and the factor below would come out negative.
    if (boxes.empty())
        return boxes;
    // Box i still belongs to m_windowInfos[i] after every step here, because boxes are changed in
    // place and not reordered. animateOut pairs the two lists by index.
    placeBoxes2(boxes);
    double const width = this->width();
    double const height = this->height();
    QRectF const bounding = boundingBoxOfRects(boxes);
    // The tighter direction decides, and 1.0 keeps a small group from being enlarged. A 2000 x
    // 1000 group in a 1000 x 800 view gives min(0.5, 0.8, 1.0) = 0.5.
    double const factor = std::min({width / bounding.width(), height / bounding.height(), 1.0});
    scale(boxes, factor);
    // Measured again because scaling also moves the group. A group at x 200, 2000 wide, scaled by
    // 0.5 lies at x 100 with its centre at 600; a 1000 wide view then shifts it by 500 - 600 =
    // -100. This shift also turns screen coordinates into view coordinates.
    QRectF const scaled = boundingBoxOfRects(boxes);
    offsetRects(boxes, width / 2 - (scaled.x() + scaled.width() / 2),
                height / 2 - (scaled.y() + scaled.height() / 2));
    return boxes;
}

// Returns the number of steps taken: 0 if nothing overlapped at the start. The largest area is
// taken once, since the steps move boxes without resizing them.
int ExposeSelectorView::placeBoxes2(std::vector<QRectF>& boxes) {
    double const largest = areaOfLargestBox(boxes);
    int steps = 0;
    while (anyBoxesOverlap(boxes) && steps < maximumSeparationSteps) {
        explodeBoxesSingleStep(boxes, largest);
        ++steps;
    }
    return steps;
}

// Moves each box away from the boxes it overlaps, in place. A later box therefore sees the new
// positions of the earlier ones, so the result depends on the order of the list.
void ExposeSelectorView::explodeBoxesSingleStep(std::vector<QRectF>& boxes, double areaNormalizer) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        // A copy, so that all pushes on this box are worked out from the same starting place and
        // applied together.
        QRectF const box = boxes[i];
        double dx = 0;
        double dy = 0;
        for (size_t j = 0; j < boxes.size(); ++j) {
            if (j == i || !RectHelpers::intersects(box, boxes[j]))
                continue;
            // Two boxes with the same centre still separate: atan2(0, 0) is 0, so the first moves
            // left, and the second then finds it on its left and moves right. Two equal boxes end
            // the step 20 apart.
            double const angle = angleBetweenBox(box, boxes[j]);
            // A big neighbour pushes harder than a small one. The largest box pushes by 10 units a
            // step, one with a quarter of its area by 2.5.
            double const weight = boxes[j].width() * boxes[j].height() / areaNormalizer * 10;
            dx += std::cos(angle) * weight;
            dy += std::sin(angle) * weight;
        }
        // The angle points towards the neighbour, so the sum is subtracted to move away from it.
        boxes[i] = box.translated(-dx, -dy);
    }
}

bool ExposeSelectorView::anyBoxesOverlap(std::vector<QRectF> const& boxes) {
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (RectHelpers::intersects(boxes[i], boxes[j]))
                return true;
    return false;
}

double ExposeSelectorView::areaOfLargestBox(std::vector<QRectF> const& boxes) {
    double largest = 0;
    for (QRectF const& box : boxes)
        largest = std::max(largest, box.width() * box.height());
    return largest;
}

double ExposeSelectorView::angleBetweenBox(QRectF a, QRectF b) {
    QPointF const d = b.center() - a.center();
    return std::atan2(d.y(), d.x());
}

QRectF ExposeSelectorView::boundingBoxOfRects(std::vector<QRectF> const& boxes) {
    // The start values lie beyond normal screen coordinates, so the first box replaces all four.
    // The list must not be empty.
    double minX = 2147483648.0;
    double minY = 2147483648.0;
    double maxX = -2147483648.0;
    double maxY = -2147483648.0;
    for (QRectF const& box : boxes) {
        minX = std::min(minX, box.x());
        minY = std::min(minY, box.y());
        maxX = std::max(maxX, box.x() + box.width());
        maxY = std::max(maxY, box.y() + box.height());
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Scales about the origin (0, 0): positions and gaps shrink along with the sizes, so boxes that
// were apart stay apart.
void ExposeSelectorView::scale(std::vector<QRectF>& boxes, double factor) {
    for (QRectF& box : boxes)
        box = QRectF(box.x() * factor, box.y() * factor, box.width() * factor, box.height() * factor);
}

void ExposeSelectorView::offsetRects(std::vector<QRectF>& boxes, double dx, double dy) {
    for (QRectF& box : boxes)
        box.translate(dx, dy);
}

void ExposeSelectorView::arrangeBoxes(std::vector<WindowInfo>& windows) {
    std::stable_sort(windows.begin(), windows.end(), [](WindowInfo const& a, WindowInfo const& b) {
        return compareWindowInfoWithManhattanDistance(a, b) < 0;
    });
}

// Packs a sorted copy and leaves m_windowInfos in its own order. The virtual desktop starts at the
// view's size, and placeBox replaces it when a box finds no room, so it has to be reset here for
// each run.
std::vector<QRectF> ExposeSelectorView::calculateNewRects() {
    double const width = this->width();
    double const height = this->height();
    m_virtualDesktop = QSizeF(width, height);
    std::vector<WindowInfo> sorted = m_windowInfos;
    arrangeBoxes(sorted);
    std::vector<QRectF> frames;
    for (auto const& window : sorted)
        frames.push_back(window.frame());
    std::vector<QRectF> placed;
    placeBoxes(frames, placed);
    double const right = findMaxRightEdge(placed);
    double const top = findMaxTopEdge(placed);
    // Stays 1.0 when there is nothing to measure, which also avoids dividing by zero.
    double factor = 1.0;
    if (right > 0 && top > 0)
        factor = std::min({width / right, height / top, 1.0});
    scale(placed, factor);
    // The placed boxes follow the sorted order; matching by window id brings them back to the
    // order of m_windowInfos.
    std::vector<QRectF> result;
    for (auto const& window : m_windowInfos)
        for (size_t index = 0; index < sorted.size(); ++index)
            if (sorted[index].windowID() == window.windowID())
                result.push_back(placed[index]);
    return result;
}

void ExposeSelectorView::placeBoxes(std::vector<QRectF> const& boxes, std::vector<QRectF>& into) {
    for (QRectF const& box : boxes)
        into.push_back(placeBox(box, into));
}

// Tries places in steps of 5 across and 4 up and takes the first free one. A box larger than the
// virtual desktop makes a limit negative, so the loops find nothing and the box goes outside the
// others.
QRectF ExposeSelectorView::placeBox(QRectF box, std::vector<QRectF> const& others) {
    double const w = box.width();
    double const h = box.height();
    double const freeWidth = m_virtualDesktop.width() - w;
    double const freeHeight = m_virtualDesktop.height() - h;
    if (w > 0 && h > 0)
        for (double y = 0; y <= freeHeight; y += 4)
            for (double x = 0; x <= freeWidth; x += 5)
                if (!overLapsAny(QRectF(x, y, w, h), others))
                    return {x, y, w, h};
    double const right = findMaxRightEdge(others);
    double const top = findMaxTopEdge(others);
    double const width = this->width();
    double const height = this->height();
    // Extends in the direction with the smaller overshoot, keeping the view's proportions. In a
    // 1000 x 800 view with right 900 and top 700, a 300 x 200 box would overshoot by 200 across
    // and 100 up, so it goes to y 706 and the desktop becomes 1132.5 x 906.
    if (right + w - m_virtualDesktop.width() > top + h - m_virtualDesktop.height()) {
        double const desktopHeight = top + h + 6;
        m_virtualDesktop = QSizeF(desktopHeight * width / height, desktopHeight);
        return {0, top + 6, w, h};
    }
    double const desktopWidth = right + w + 6;
    m_virtualDesktop = QSizeF(desktopWidth, desktopWidth * height / width);
    return {right + 6, 0, w, h};
}

// Each placed box counts as 3 larger on every side, which keeps a gap between neighbours. The 6
// used by placeBox outside the group clears this margin.
bool ExposeSelectorView::overLapsAny(QRectF rect, std::vector<QRectF> const& boxes) {
    for (QRectF const& box : boxes)
        if (RectHelpers::intersects(rect, box.adjusted(-3, -3, 3, 3)))
            return true;
    return false;
}

// Starts at 0, so an empty list gives 0 and boxes wholly left of the origin do not count.
double ExposeSelectorView::findMaxRightEdge(std::vector<QRectF> const& boxes) {
    double right = 0;
    for (QRectF const& box : boxes)
        right = std::max(right, box.x() + box.width());
    return right;
}

double ExposeSelectorView::findMaxTopEdge(std::vector<QRectF> const& boxes) {
    double top = 0;
    for (QRectF const& box : boxes)
        top = std::max(top, box.y() + box.height());
    return top;
}

} // namespace Zonepicker
