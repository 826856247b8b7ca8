// The selection core's rectangle arithmetic: following the mouse in each mode, the handle under a
// press, rectangles from two points (with the video minimum and the screen rule), aspect-locked
// rectangles, keeping a rectangle on its screen, moving it, and placing a preset size.
#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <cmath>

namespace Zonepicker {

using Zonecommon::RectHelpers;

namespace {

// Zero counts as positive, so a drag that is level on one axis still gets a direction when the
// aspect lock has to widen it.
double sign(double value) {
    return value < 0 ? -1.0 : 1.0;
}

} // namespace

// Recomputes m_currentSelectionRect from the mouse. In window mode it is the window under the
// mouse; otherwise the handle index found at the press decides: -1 draws a new rectangle, 4 moves
// the present one, and the others resize it against m_anchorResize. Without a pressed button a
// region stays as it is.
void Zonepicker::updateSelectionRect() {
    QPointF const mouse = m_currentScreenLocation;
    if (m_windowSelectionMode) {
        // A window that reaches onto another screen is cut to the screen under the mouse.
        m_currentSelectionRect =
            RectHelpers::intersection(getWindowRectForPoint(mouse), getScreenRectForPoint(mouse));
        checkForSpecialCaseSelection();
        return;
    }
    if (!m_mouseDown)
        return;
    bool const magnifier = SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier);
    if (m_mouseDownCursorRectIndex == -1) {
        m_currentSelectionRect = createRectWithAnchorPt(m_mouseDownLocation, mouse);
        for (size_t i = 0; i < viewCount(); ++i)
            view(i)->setMagnifierShowing(magnifier);
        return;
    }
    if (m_mouseDownCursorRectIndex == 4) {
        // Starts from m_mouseDownRect and the whole distance since the press, not from the last
        // step. Cuts made at a screen edge therefore do not add up, and the full size returns when
        // the mouse comes back.
        m_currentSelectionRect = offsetRectStayInView(m_mouseDownRect, mouse.x() - m_mouseDownLocation.x(),
                                                      mouse.y() - m_mouseDownLocation.y());
        clearViewsSnapGrids();
        return;
    }
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->setMagnifierShowing(magnifier);
    QRectF const current = m_currentSelectionRect;
    QPointF point = mouse;
    int32_t const handle = m_mouseDownCursorRectIndex;
    // Handles 1 and 7 sit in the middle of the lower and upper edges. Pinning x to the selection's
    // left edge, with the anchor on its right edge, leaves only the height to the mouse; handles 3
    // and 5 do the same for the width.
    if (handle == 1 || handle == 7) {
        point.setX(current.x());
        for (size_t i = 0; i < viewCount(); ++i)
            view(i)->setHorizCrosshairShowing(true);
    } else if (handle == 3 || handle == 5) {
        point.setY(current.y());
        for (size_t i = 0; i < viewCount(); ++i)
            view(i)->setVertCrosshairShowing(true);
    }
    m_currentSelectionRect = createRectWithAnchorPt(m_anchorResize, point);
}

// The first view that reports a handle wins. Handles count 0 to 8 in rows of three from the lower
// left, and the anchor is taken from the opposite side, since that must stand still while
// resizing. For a selection at (100, 50) of 300 by 200, handle 2 gives column 2 and row 0, so the
// anchor is (100, 250).
void Zonepicker::findMouseDownCursorRectTargetWithPt(QPointF point) {
    int32_t handle = -1;
    for (size_t i = 0; i < viewCount() && handle == -1; ++i)
        handle = view(i)->cursorRectIndexAtPt(point - windowFrames()[i].topLeft());
    m_mouseDownCursorRectIndex = handle;
    // m_anchorResize keeps its old value here, which does no harm because drawing a new rectangle
    // uses m_mouseDownLocation.
    if (handle == -1)
        return;
    QRectF const r = m_currentSelectionRect;
    double const maxX = std::trunc(r.x() + r.width());
    double const maxY = std::trunc(r.y() + r.height());
    double const columns[3] = {maxX, maxX, std::trunc(r.x())};
    double const rows[3] = {maxY, maxY, std::trunc(r.y())};
    m_anchorResize = QPointF(columns[handle % 3], rows[handle / 3]);
}

// Takes the points in either order. In video mode a side under 16 is widened away from the anchor,
// so the anchor stays on an edge: from (100, 100) to (95, 130) the width 5 becomes 16 and x
// becomes 84, while the height stays 30.
QRectF Zonepicker::createOffsetRectWithAnchorPt(QPointF a, QPointF b) const {
    double x = std::min(a.x(), b.x());
    double width = std::abs(b.x() - a.x());
    double y = std::min(a.y(), b.y());
    double height = std::abs(b.y() - a.y());
    if (m_captureOptions->videoMode()) {
        if (width < 16) {
            width = 16;
            x = b.x() >= a.x() ? a.x() : a.x() - 16;
        }
        if (height < 16) {
            height = 16;
            y = b.y() >= a.y() ? a.y() : a.y() - 16;
        }
    }
    return {x, y, width, height};
}

// Adds one point to each side so that both end points lie inside: 100 to 300 covers 201 points,
// and a click without movement gives 1 by 1 outside video mode. The cut to the anchor's screen
// comes last, so the added point cannot cross the screen's edge.
QRectF Zonepicker::createRectWithAnchorPt(QPointF a, QPointF b) const {
    QRectF rect = createOffsetRectWithAnchorPt(a, b);
    rect.setWidth(rect.width() + 1);
    rect.setHeight(rect.height() + 1);
    if (!m_captureOptions->allowSpanDisplays())
        rect = rectPinnedToInitialScreen(rect, a);
    return rect;
}

// Control locks to 4:3 and wins over Alt, which locks to 16:9; with neither the plain rectangle is
// returned. The shape is first fitted to the mouse, then shrunk to the anchor's screen with its
// ratio kept.
QRectF Zonepicker::createRectWithAnchorPt(QPointF a, QPointF m, bool maintainHeight, bool maintainWidth,
                                          Qt::KeyboardModifiers modifiers) const {
    double ratio = 0;
    if ((modifiers & Qt::ControlModifier) != 0)
        ratio = 4.0 / 3.0;
    else if ((modifiers & Qt::AltModifier) != 0)
        ratio = 16.0 / 9.0;
    else
        return createRectWithAnchorPt(a, m);
    double dx = m.x() - a.x();
    double dy = m.y() - a.y();
    double const sx = sign(dx);
    double const sy = sign(dy);
    // Without a side to maintain, the shorter side is lengthened, so the shape still reaches the
    // mouse. At 4:3 a drag of 400 by 200 becomes 400 by 300. When both flags are set the height
    // wins.
    if (maintainHeight)
        dx = sx * std::abs(dy) * ratio;
    else if (maintainWidth)
        dy = sy * std::abs(dx) / ratio;
    else if (std::abs(dx) > std::abs(dy) * ratio)
        dy = sy * std::abs(dx) / ratio;
    else
        dx = sx * std::abs(dy) * ratio;
    QRectF const screen = getScreenRectForPoint(a);
    // Signed distances from the anchor to the screen's edges: with the anchor on the screen, left
    // and down are zero or negative.
    double const left = screen.x() - a.x();
    double const right = screen.x() + screen.width() - a.x();
    double const down = screen.y() - a.y();
    double const up = screen.y() + screen.height() - a.y();
    if (dx >= 0 && dy >= 0) {
        // Finds which edge the locked shape meets first. With 400 points to the right, 600 upward
        // and 4:3, 600 * 4/3 = 800 is more than 400, so the right edge limits: 500 by 375 shrinks
        // to 400 by 300. The other three directions work alike with their signs changed.
        if (up * ratio >= right) {
            if (dx > right) {
                dx = right;
                dy = right / ratio;
            }
        } else if (dy > up) {
            dy = up;
            dx = up * ratio;
        }
    } else if (dx >= 0) {
        if (-down * ratio >= right) {
            if (dx > right) {
                dx = right;
                dy = -right / ratio;
            }
        } else if (dy < down) {
            dy = down;
            dx = -down * ratio;
        }
    } else if (dy >= 0) {
        // Both sides are negative here, so the larger one is the nearer limit: with left at -300
        // and up at 450, -300 is above -600 and the left edge decides.
        if (left >= -up * ratio) {
            if (dx < left) {
                dx = left;
                dy = -left / ratio;
            }
        } else if (dy > up) {
            dy = up;
            dx = -up * ratio;
        }
    } else {
        if (left >= down * ratio) {
            if (dx < left) {
                dx = left;
                dy = left / ratio;
            }
        } else if (dy < down) {
            dy = down;
            dx = down * ratio;
        }
    }
    // The plain overload still applies its own rules, so a locked 400 by 300 is stored as 401 by
    // 301.
    return createRectWithAnchorPt(a, QPointF(a.x() + dx, a.y() + dy));
}

// The numbers match the corner handles: 0 is left and down, 2 right and down, 6 left and up, 8
// right and up. Drags along an axis are assigned too: straight up gives 6, straight left or down
// 0, straight right 2. Only coinciding points give -1.
int32_t Zonepicker::aspectQuadrantForAnchorPt(QPointF a, QPointF m) {
    if (m.x() > a.x() && m.y() > a.y())
        return 8;
    if (a.x() >= m.x() && m.y() > a.y())
        return 6;
    if (a.y() >= m.y() && a.x() > m.x())
        return 0;
    if (a.x() >= m.x() && a.y() > m.y())
        return 0;
    if (a.y() >= m.y() && m.x() > a.x())
        return 2;
    return -1;
}

// Edges count as inside on all four sides, so an anchor on a shared edge belongs to the first such
// screen in the list. An anchor on no screen leaves the rectangle uncut.
QRectF Zonepicker::rectPinnedToInitialScreen(QRectF rect, QPointF anchor) const {
    for (auto const& screen : screens().screens()) {
        QRectF const frame = screen.frame;
        if (anchor.x() >= frame.left() && anchor.x() <= frame.right() && anchor.y() >= frame.top() &&
            anchor.y() <= frame.bottom())
            return RectHelpers::intersection(rect, frame);
    }
    return rect;
}

// Moves the rectangle back onto the mouse's screen instead of cutting it. Past the left or lower
// edge, the cut's origin is already the right place for the full size.
QRectF Zonepicker::rectPinnedToInitialScreenKeepsBounds(QRectF rect) const {
    for (auto const& screen : screens().screens()) {
        if (!RectHelpers::containsPoint(screen.frame, m_currentScreenLocation))
            continue;
        QRectF const cut = RectHelpers::intersection(rect, screen.frame);
        // Past the right or upper edge the full size would still reach the next screen, so it is
        // shifted back by the part cut off. On a screen 1000 wide, a rectangle at x 900 with width
        // 300 keeps 100, so it moves by 200 to x 700.
        if (selectionSpansDisplays(QRectF(cut.topLeft(), rect.size())))
            return {rect.x() - (rect.width() - cut.width()), rect.y() - (rect.height() - cut.height()),
                    rect.width(), rect.height()};
        return {cut.topLeft(), rect.size()};
    }
    return rect;
}

bool Zonepicker::selectionSpansDisplays(QRectF rect) const {
    int count = 0;
    for (auto const& screen : screens().screens())
        if (RectHelpers::intersects(screen.frame, rect))
            ++count;
    return count > 1;
}

// A move over the outer edge trims the rectangle: at x -50 with width 300 on a frame starting at
// 0, it becomes 250 wide at x 0. A rectangle that touches no window frame is returned as moved.
QRectF Zonepicker::offsetRectStayInView(QRectF rect, double dx, double dy) const {
    QRectF const moved = rect.translated(dx, dy);
    if (!m_captureOptions->allowSpanDisplays() && selectionSpansDisplays(moved))
        return rectPinnedToInitialScreenKeepsBounds(moved);
    int count = 0;
    QRectF single;
    QRectF all;
    for (QRectF const& frame : windowFrames()) {
        all = all.isNull() ? frame : all.united(frame);
        if (RectHelpers::intersects(frame, moved)) {
            ++count;
            single = frame;
        }
    }
    if (count == 1)
        return RectHelpers::intersection(moved, single);
    // The union is the bounding box of all the frames, so with screens of unequal size it can
    // include areas that no screen covers.
    if (count >= 2)
        return RectHelpers::intersection(moved, all);
    return moved;
}

// The frame is stretched by one point in y, so a mouse resting on the screen's upper edge still
// finds it. The first match wins, and a point on no screen gives an empty rectangle.
QRectF Zonepicker::getScreenRectForPoint(QPointF point) const {
    for (auto const& screen : screens().screens())
        if (RectHelpers::containsPoint(screen.frame.adjusted(0, 0, 0, 1), point))
            return screen.frame;
    return {};
}

// The ID is the screen's index in the list. A point on no screen gives 0, the same as the first
// screen.
uint32_t Zonepicker::getScreenIDForPt(QPointF point) const {
    assertWindowList();
    auto const& list = screens().screens();
    for (size_t index = 0; index < list.size(); ++index)
        if (RectHelpers::containsPoint(list[index].frame, point))
            return static_cast<uint32_t>(index);
    return 0;
}

// Lays a preset from the press point in the direction of the last drag. It uses
// createOffsetRectWithAnchorPt, so the extra point is not added and the preset's size stays exact.
void Zonepicker::updateSelectionRectWithNewSize(QSizeF size) {
    double const w = size.width();
    double const h = size.height();
    QPointF const a = m_mouseDownLocation;
    int32_t quadrant = aspectQuadrantForAnchorPt(a, m_mouseUpLocation);
    // After a click press and release coincide: the preset then spans up and to the right.
    if (quadrant == -1)
        quadrant = 8;
    QPointF second;
    switch (quadrant) {
    case 0:
        second = QPointF(a.x() - w, a.y() - h);
        break;
    case 2:
        second = QPointF(a.x() + w, a.y() - h);
        break;
    case 6:
        second = QPointF(a.x() - w, a.y() + h);
        break;
    default:
        second = QPointF(a.x() + w, a.y() + h);
    }
    QRectF rect = createOffsetRectWithAnchorPt(a, second);
    Zonecommon::ScreenInfo const* holder = screens().screenContainingPoint(a);
    // Only a preset that fits on no single screen is shifted, and then into the visible frame of
    // the screen with the press point.
    if (screens().screenContainingRect(rect) == nullptr && holder != nullptr) {
        QRectF const v = holder->visibleFrame;
        auto corner = [&](QPointF from, double towardX, double towardY) {
            return createOffsetRectWithAnchorPt(from, QPointF(from.x() + towardX, from.y() + towardY));
        };
        // bottom() is the larger y, so this is the screen's upper edge. When a side is crossed as
        // well, the preset is laid from that corner: in a visible frame of 1440 by 860, 640 by 360
        // placed at (1000, 700) ends at (800, 500). Otherwise it only slides along one axis.
        if (rect.bottom() > v.bottom()) {
            if (rect.right() > v.right())
                rect = corner(QPointF(v.right(), v.bottom()), -w, -h);
            else if (rect.left() < v.left())
                rect = corner(QPointF(v.left(), v.bottom()), w, -h);
            else
                rect.moveTop(v.bottom() - h);
        } else if (rect.top() < v.top()) {
            if (rect.right() > v.right())
                rect = corner(QPointF(v.right(), v.top()), -w, h);
            else if (rect.left() < v.left())
                rect = corner(QPointF(v.left(), v.top()), w, h);
            else
                rect.moveTop(v.top());
        } else if (rect.left() < v.left()) {
            // The vertical cases came first and handle the corners, so here the height already
            // fits and only x has to move.
            rect.moveLeft(v.left());
        } else if (rect.right() > v.right()) {
            rect.moveLeft(v.right() - w);
        }
    }
    startModifyingRect(rect);
}

} // namespace Zonepicker
