// The selection core's display pass, which pushes the selection into every view and keeps the
// post-selection panel beside it, and the size guides: while a new rectangle is drawn in video mode a
// preset video size (in the screen's pixels) within 20 % either way is offered at the anchor corner; within 3
// points the selection snaps to it and stays snapped until the mouse leaves the 20-point square around the
// guide's far corner.
#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/core/HelpFace.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <cmath>

namespace Zonepicker {

// Runs one display pass. With several views the loop shares m_currentSelectionRect, so a snap made
// at one view is what the later views receive. A guide first catches in the else branch, which
// still sends the snapped rectangle on; later passes find the view snapped and hold it there until
// shouldUnsnapAtAnchorPt lets go.
void Zonepicker::setViewSelectionRects() {
    m_shouldSnap = false;
    bool held = false;
    QPointF const anchor = m_mouseDownLocation;
    QPointF const mouse = m_currentScreenLocation;
    for (size_t i = 0; i < viewCount(); ++i) {
        CGZonepickerView* shown = view(i);
        QPointF const origin = windowFrames()[i].topLeft();
        // Only while a new rectangle is drawn: the first poll of a drag still sees window mode, whose
        // selection (a whole window, or the bare desktop's screen) must not catch a guide's snap.
        if (m_mouseDown && !m_windowSelectionMode && shown->shouldShowSnapGrid() &&
            m_mouseDownCursorRectIndex == -1 && m_captureOptions->videoMode()) {
            QSizeF const size = generateAspectModeGridForView(shown, anchor, mouse);
            if (shown->snapGridSnapped()) {
                // The guide was handed to the view shifted by origin, so the anchor and the mouse
                // are shifted the same way before they are compared with it.
                if (shouldUnsnapAtAnchorPt(anchor - origin, mouse - origin, shown->rawSnapGridRect())) {
                    m_currentSelectionRect = createRectWithAnchorPt(anchor, mouse);
                    shown->setSnapGridSnapped(false);
                    m_snapTolerance = 3;
                    held = false;
                } else {
                    // The selection is rebuilt from the mouse on each drag step, so the wide
                    // tolerance is what lets it be pulled back to the guide while the mouse
                    // wanders near the corner. With 3 it would fall off the guide after a few
                    // points.
                    m_snapTolerance = 20;
                    QPointF const snap = snapPointForAnchorPt(anchor, mouse, size);
                    m_currentSelectionRect = snapSelectionRectangleAtAnchorPt(anchor, snap, size);
                    shown->setCursorLocation(snap - origin);
                    held = true;
                }
            } else if (m_aspectMode == 1 && !size.isNull()) {
                QPointF const snap = snapPointForAnchorPt(anchor, mouse, size);
                m_currentSelectionRect = snapSelectionRectangleAtAnchorPt(anchor, snap, size);
                // snapSelectionRectangleAtAnchorPt has just set m_shouldSnap. Only a view whose
                // window frame contains the mouse is marked as snapped.
                if (m_shouldSnap && Zonecommon::RectHelpers::containsPoint(windowFrames()[i], mouse)) {
                    shown->setCursorLocation(snap - origin);
                    shown->setSnapGridSnapped(true);
                    m_snapTolerance = 20;
                } else {
                    shown->setSnapGridSnapped(false);
                    m_snapTolerance = 3;
                }
            }
        }
        QRectF rect = m_currentSelectionRect;
        // Takes back the extra point that createRectWithAnchorPt adds: a drag from (100, 100) to
        // (300, 200) is stored as 201 by 101 and shown as 200 by 100. Whole windows carry no such
        // point and go through unchanged.
        if (!m_windowSelectionMode)
            rect = QRectF(rect.x(), rect.y() + 1, rect.width() - 1, rect.height() - 1);
        // While a guide is held, the views keep the rectangle they were given earlier.
        if (!held)
            shown->setSelectionRect(rect.translated(-origin), !m_mouseDown, m_possibleScrollDirection,
                                    rectsCorrectedForView(m_avoidRectsForScrolling, i), m_aspectMode);
    }
    // The panel moves only once the button is up and a region is selected. Of the frame passed
    // here only the size is used.
    if (m_captureOptions->doPostSelection() && !m_windowSelectionMode && !m_mouseDown && !m_ended) {
        positionHUDWithCaptureRect(m_currentSelectionRect, true, postControllerFrame());
        showPostController();
    }
}

// Offers the first preset in the list that fits, not the nearest, and returns its size in points.
// On a screen with ratio 2 a preset of 1280 by 720 pixels becomes 640 by 360; a selection of 700
// by 380 gives 1.09 and 1.06, so it matches. A null size with m_aspectMode at 0 means that no
// guide applies.
QSizeF Zonepicker::generateAspectModeGridForView(CGZonepickerView* shown, QPointF anchor, QPointF mouse) {
    m_aspectMode = 0;
    int32_t const quadrant = aspectQuadrantForAnchorPt(anchor, mouse);
    if (quadrant == -1)
        return {0, 0};
    // Views and window frames share one index, so the view's position in the list gives its
    // window's origin.
    size_t index = 0;
    for (; index < viewCount() && view(index) != shown; ++index) {
    }
    QPointF const origin = index < windowFrames().size() ? windowFrames()[index].topLeft() : QPointF();
    QSizeF const current = m_currentSelectionRect.size();
    // The guides are sizes of recordings, in the screen's pixels: on a scaled screen they cover fewer
    // of its points.
    double const ratio = pixelRatioOf(screens().screenContainingPoint(anchor));
    for (QSizeF const& pixels : snapDimensions()) {
        QSizeF const preset = pixels / ratio;
        double const rw = current.width() / preset.width();
        double const rh = current.height() / preset.height();
        if (!(rw > 0.8 && rw < 1.2 && rh > 0.8 && rh < 1.2))
            continue;
        QRectF const grid = calculateAspectGridForDimension(preset, quadrant);
        if (!screens().screensContainRect(grid))
            continue;
        shown->setSnapGrid(grid.translated(-origin), quadrant);
        m_aspectMode = 1;
        return preset;
    }
    return {0, 0};
}

// Lays the guide so that it shares the selection's anchor corner; y grows upward. Quadrant 0 is a
// drag to the left and down, which fixes the largest x and y: for a selection at (100, 100) of 300
// by 200 and a size of 320 by 180 the guide starts at (80, 120) and also ends at (400, 300).
QRectF Zonepicker::calculateAspectGridForDimension(QSizeF size, int32_t quadrant) const {
    QRectF const s = m_currentSelectionRect;
    double const w = size.width();
    double const h = size.height();
    switch (quadrant) {
    case 0:
        return {s.x() + s.width() - w, s.y() + s.height() - h, w, h};
    case 2:
        return {s.x(), s.y() + s.height() - h, w, h};
    case 6:
        return {s.x() + s.width() - w, s.y(), w, h};
    case 8:
        return {s.x(), s.y(), w, h};
    default:
        return {0, 0, w, h};
    }
}

// Gives the corner opposite the anchor, on the mouse's side. With the anchor at (500, 400), the
// mouse at (300, 600) and a size of 320 by 180 it is (180, 580). A mouse level with the anchor
// counts as right or up.
QPointF Zonepicker::snapPointForAnchorPt(QPointF anchor, QPointF mouse, QSizeF size) {
    double const x = mouse.x() - anchor.x() < 0 ? anchor.x() - size.width() : anchor.x() + size.width();
    double const y = mouse.y() - anchor.y() < 0 ? anchor.y() - size.height() : anchor.y() + size.height();
    return {x, y};
}

// Both width and height must be within m_snapTolerance, otherwise the selection comes back
// unchanged. The answer is also left in m_shouldSnap for setViewSelectionRects.
QRectF Zonepicker::snapSelectionRectangleAtAnchorPt(QPointF anchor, QPointF snap, QSizeF size) {
    QSizeF const current = m_currentSelectionRect.size();
    if (std::abs(current.width() - size.width()) <= m_snapTolerance &&
        std::abs(current.height() - size.height()) <= m_snapTolerance) {
        m_shouldSnap = true;
        return createRectWithAnchorPt(anchor, snap);
    }
    m_shouldSnap = false;
    return m_currentSelectionRect;
}

// Measures each axis on its own: with the corner at (740, 480) a mouse at (725, 495) keeps the
// snap, while (760, 480) ends it because 20 already counts as outside. A mouse exactly on the
// anchor has no quadrant and ends it too.
bool Zonepicker::shouldUnsnapAtAnchorPt(QPointF anchor, QPointF mouse, QRectF grid) {
    QPointF corner;
    switch (aspectQuadrantForAnchorPt(anchor, mouse)) {
    case 0:
        corner = QPointF(grid.left(), grid.top());
        break;
    case 2:
        corner = QPointF(grid.right(), grid.top());
        break;
    case 6:
        corner = QPointF(grid.left(), grid.bottom());
        break;
    case 8:
        corner = QPointF(grid.right(), grid.bottom());
        break;
    default:
        return true;
    }
    return std::abs(corner.x() - mouse.x()) >= 20 || std::abs(corner.y() - mouse.y()) >= 20;
}

void Zonepicker::clearViewsSnapGrids() {
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->clearViewsSnapGrid();
}

// Showing only permits guides, which appear with the next fitting drag; hiding also clears those
// already in the views.
void Zonepicker::setAspectGridsShow(bool show) {
    SelectionDefaults::setBoolForKey(SelectionDefaults::showSizeGuide, show);
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->setShouldShowSnapGrid(show);
    if (!show)
        clearViewsSnapGrids();
}

void Zonepicker::toggleAspectGrids() {
    bool const show = !SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide);
    setupToggleGuideLabel(show);
    setAspectGridsShow(show);
}

// The label names what the next toggle will do, so it reads "off" while the guides are on.
void Zonepicker::setupToggleGuideLabel(bool on) {
    if (m_guideToggleLabel != nullptr)
        m_guideToggleLabel->setGuideToggleText(on ? QStringLiteral("off") : QStringLiteral("on"));
}

// No value means that scroll areas are switched off, which differs from an empty list, where they
// are on but there are none.
std::optional<std::vector<QRectF>> Zonepicker::rectsCorrectedForView(std::vector<QRectF> const& rects,
                                                                     size_t index) const {
    if (!m_captureOptions->showScrollAreas())
        return std::nullopt;
    QPointF const origin = windowFrames()[index].topLeft();
    std::vector<QRectF> corrected;
    corrected.reserve(rects.size());
    for (QRectF const& rect : rects)
        corrected.push_back(rect.translated(-origin));
    return corrected;
}

} // namespace Zonepicker
