// What lies under the mouse in window mode: the front-most real window whose frozen picture is not
// transparent there (never the selecting program's own windows, the desktop or the Dock), and, with
// scrolling areas offered, another program's scrolling area found through accessibility on a worker
// the core waits for at most 0.5 s; the directions it scrolls in and the windows in front of it.
#include "vtlog/Log.h"
#include "zonecommon/accessibility/AXUIHelper.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/core/SelectionAssert.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/windows/WindowFilters.h"

#include <cmath>
#include <thread>

namespace Zonepicker {

using Zonecommon::AXElement;
using Zonecommon::AXUIHelper;
using Zonecommon::RectHelpers;
using Zonecommon::WindowInfo;

namespace {

// The scrolling area that holds the element under the point, for the worker: it asks nothing of the
// core and stops between its steps once cancelled.
AXElement scrollableElementAt(QPointF windowServerPoint, int32_t pid, std::atomic<bool> const& cancelled) {
    AXElement element = AXUIHelper::elementAtPosition(windowServerPoint, pid);
    if (!element || cancelled.load())
        return {};
    bool const safari = AXUIHelper::applicationNameForElement(element).compare(QLatin1String("Safari"),
                                                                               Qt::CaseInsensitive) == 0;
    // Safari takes the highest scrolling area around the element, every other program the
    // enclosing one in its window. An empty result is not final: Excel and Word get a look-up of
    // their own below.
    AXElement area = safari ? AXUIHelper::copyHighestScrollAreaForScrollArea(element)
                            : AXUIHelper::copyAXScrollAreaParentInAXWindow(element);
    // The special case is asked of the element, not of the area, because the area may be empty
    // here.
    AXUIHelper::SpecialCase const special = AXUIHelper::specialCaseForElement(element);
    if (!area && !cancelled.load()) {
        if (special == AXUIHelper::excel)
            return AXUIHelper::scrollAreaForExcelWithElement(element);
        if (special == AXUIHelper::word)
            return AXUIHelper::scrollAreaForWordWithElement(element);
        return {};
    }
    // Mail's own look-up only refines an area already found. If either one is empty, the result
    // falls through to the general area, which may itself be empty.
    if (special == AXUIHelper::mail && !cancelled.load()) {
        AXElement mail = AXUIHelper::scrollAreaForMailWithElement(area);
        if (mail && area)
            return mail;
    }
    return area;
}

// Packs the two axes as the listener's direction numbers: 1 vertical, 2 horizontal, 3 both, with 0
// for an area that does not scroll.
int32_t directionOf(bool vertical, bool horizontal) {
    if (vertical && horizontal)
        return 3;
    if (vertical)
        return 1;
    return horizontal ? 2 : 0;
}

} // namespace

void Zonepicker::assertWindowList() const {
    ZP_ASSERT(m_windowInfos && !m_windowInfos->empty(),
              "Must have an array of window rects. Need to call captureWindowRects method");
}

QSet<QString> Zonepicker::nonWindowCaptureApps() {
    return {QStringLiteral("Microsoft Word"), QStringLiteral("Microsoft Excel"), QStringLiteral("Photoshop")};
}

// The leading :: is needed: inside this class the bare name Zonepicker means the class, so without
// it the call would find this member again and recurse without end.
bool Zonepicker::isIgnoredWindow(WindowInfo const& window) {
    return ::Zonepicker::isIgnoredWindow(window);
}

// Takes a point in picture pixels with y counted upward from the bottom row and returns the
// premultiplied colour there. A null picture or a point outside gives fully transparent black,
// which callers read as nothing there.
QColor Zonepicker::getPixelAtPoint(QPointF point, QImage const& picture) {
    if (picture.isNull()) {
        VtLog::warn("NULL image passed to getPixelAtPoint");
        return QColor::fromRgbF(0, 0, 0, 0);
    }
    // Rounding down rather than toward zero keeps points just outside out: x = -0.3 becomes -1 and
    // is rejected, where a plain cast would give column 0.
    int const x = static_cast<int>(std::floor(point.x()));
    int const row = static_cast<int>(std::floor(point.y()));
    // QImage counts rows from the top, so row 0 of a picture 100 pixels high is read at y = 99.
    int const y = picture.height() - 1 - row;
    if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
        return QColor::fromRgbF(0, 0, 0, 0);
    // QImage::pixel returns colour not multiplied by alpha, so a picture with an alpha channel is
    // multiplied here: red 255 at alpha 128 comes out as 128. Alpha itself is unchanged.
    QRgb const pixel = picture.pixel(x, y);
    QRgb const premultiplied = picture.hasAlphaChannel() ? qPremultiply(pixel) : pixel;
    return QColor::fromRgbF(qRed(premultiplied) / 255.0f, qGreen(premultiplied) / 255.0f,
                            qBlue(premultiplied) / 255.0f, qAlpha(premultiplied) / 255.0f);
}

bool Zonepicker::hitTestWindowInfo(WindowInfo const& window, QPointF point) {
    QRectF const frame = window.frame();
    if (!RectHelpers::containsPoint(frame, point))
        return false;
    // A scaled screen's window pictures have more pixels than the frame has points.
    QImage const& picture = window.image();
    // The ratio comes from the width and serves both axes: a frame 800 points wide with a picture
    // of 1600 pixels gives 2, so a point 10 points in from the left reads column 20. An empty
    // frame or missing picture gives 1 and avoids a division by zero.
    double const pixelsPerPoint =
        frame.width() > 0 && !picture.isNull() ? picture.width() / frame.width() : 1.0;
    // With y upward, QRectF::topLeft is the corner with the smallest y, the lower left on screen,
    // which matches the bottom-up rows of getPixelAtPoint. The faintest 8-bit alpha, 1/255 or
    // about 0.004, still counts as a hit; a window without a picture never does.
    return getPixelAtPoint((point - frame.topLeft()) * pixelsPerPoint, picture).alphaF() > 0.0001;
}

// The list runs front to back, so the first hit is the front-most window. The pointer leads into
// the shared list and holds only while that list is not changed.
WindowInfo* Zonepicker::getWindowInfoForPoint(QPointF point) const {
    assertWindowList();
    for (WindowInfo& window : *m_windowInfos)
        if (!isIgnoredWindow(window) && hitTestWindowInfo(window, point))
            return &window;
    return nullptr;
}

QRectF Zonepicker::getWindowRectForPoint(QPointF point) const {
    WindowInfo const* window = getWindowInfoForPoint(point);
    return window != nullptr ? window->frame() : infiniteRect();
}

// Gives -1 when no window is hit, which checkForNextAvailableElement turns away with its pid <= 0
// test.
int32_t Zonepicker::getPIDForPoint(QPointF point) const {
    WindowInfo const* window = getWindowInfoForPoint(point);
    return window != nullptr ? window->ownerPID() : -1;
}

int32_t Zonepicker::getWindowIdForPoint(QPointF point) const {
    WindowInfo const* window = getWindowInfoForPoint(point);
    return window != nullptr ? window->windowID() : -1;
}

// Cuts by the window under the current mouse location; with no window there the selection stays as
// it is.
void Zonepicker::trimRectToCurrentWindow() {
    if (WindowInfo const* window = getWindowInfoForPoint(m_currentScreenLocation))
        m_currentSelectionRect = RectHelpers::intersection(m_currentSelectionRect, window->frame());
}

// Firefox is told by its exact name and gets direction 4 without any accessibility question, the
// same value Chrome's areas get in possibleScrollDirectionOfScrollArea.
void Zonepicker::checkForSpecialCaseSelection() {
    if (!m_captureOptions->showScrollAreas())
        return;
    WindowInfo const* window = getWindowInfoForPoint(m_currentScreenLocation);
    if (window != nullptr && window->appName() == QLatin1String("Firefox"))
        m_possibleScrollDirection = 4;
}

bool Zonepicker::accessibilityEnabled() {
    return AXUIHelper::available();
}

void Zonepicker::dropCurrentUIElement() {
    if (!m_currentUIElement)
        return;
    if (!m_probe.busy()) {
        m_currentUIElement = AXElement();
        return;
    }
    // Letting go of an element takes the accessibility library's lock, which a look-up stuck in a hung
    // program holds: that wait belongs on a thread of its own, not in the poll.
    std::thread([element = std::move(m_currentUIElement)]() mutable { element = AXElement(); }).detach();
    // Assigned afresh so that the member is surely empty, whatever the move left in it.
    m_currentUIElement = AXElement();
}

void Zonepicker::updateRectsAndScrollingForPoint(QPointF point) {
    bool const found = m_captureOptions->showScrollAreas() && checkForNextAvailableElement(point);
    if (!found) {
        // The direction is cleared before updateSelectionRect, so one set during that call
        // survives to the test below.
        dropCurrentUIElement();
        m_possibleScrollDirection = 0;
        updateSelectionRect();
    }
    if (m_possibleScrollDirection != 0 && m_captureOptions->showScrollAreas())
        m_avoidRectsForScrolling = listOfRectsInFrontOfWindow(getWindowIdForPoint(m_currentScreenLocation));
}

bool Zonepicker::checkForNextAvailableElement(QPointF point) {
    if (!m_windowSelectionMode)
        return false;
    int32_t const pid = getPIDForPoint(point);
    if (pid <= 0 || !AXUIHelper::available())
        return false;
    QPointF const windowServerPoint = RectHelpers::flippedPoint(point, screens().primaryHeight());
    AXElement element;
    // The lambda takes the point and pid by value because the worker can outlast this call once
    // the wait is given up; references to these locals would then dangle.
    auto const outcome = m_probe.probe(
        [windowServerPoint, pid](std::atomic<bool> const& cancelled) {
            return scrollableElementAt(windowServerPoint, pid, cancelled);
        },
        &element);
    if (outcome != ScrollAreaProbe::Outcome::found)
        return false;
    updateWithScrollingElement(element);
    return true;
}

// Seeing the same element again keeps its rectangle and direction and spares further accessibility
// calls. A new one replaces the old, and its rectangle is then cut to the frozen window's frame
// and, unless displays may be spanned, to the screen under the mouse.
void Zonepicker::updateWithScrollingElement(AXElement const& element) {
    if (element == m_currentUIElement)
        return;
    m_possibleScrollDirection = 0;
    dropCurrentUIElement();
    m_currentUIElement = element;
    m_possibleScrollDirection = possibleScrollDirectionOfScrollArea(element);
    m_currentSelectionRect = AXUIHelper::getRectOfAXUIElement(element, true);
    trimRectToCurrentWindow();
    if (!m_captureOptions->allowSpanDisplays())
        m_currentSelectionRect =
            RectHelpers::intersection(m_currentSelectionRect, getScreenRectForPoint(m_currentScreenLocation));
}

int32_t Zonepicker::possibleScrollDirectionOfScrollArea(AXElement const& area) {
    auto scrolls = [](AXElement const& bar) { return bar && AXUIHelper::canScrollForScrollBarElement(bar); };
    switch (AXUIHelper::specialCaseForElement(area)) {
    case AXUIHelper::excel:
        return 3;
    case AXUIHelper::word:
        return directionOf(scrolls(AXUIHelper::directionScrollbarOfWordArea(area, true)),
                           scrolls(AXUIHelper::directionScrollbarOfWordArea(area, false)));
    // For Safari the mere presence of a scroll bar counts, so the page size decides first: a 1000
    // x 700 page in a 1000 x 700 area gives 0, while a 1000 x 3000 page goes on to the bars.
    case AXUIHelper::safari: {
        AXElement const vertical = AXUIHelper::directionScrollbarOfArea(area, true);
        AXElement const horizontal = AXUIHelper::directionScrollbarOfArea(area, false);
        AXElement const web = AXUIHelper::getChildNamed(QStringLiteral("AXWebArea"), area);
        if (web) {
            QSizeF const areaSize = AXUIHelper::sizeOfElement(area);
            QSizeF const webSize = AXUIHelper::sizeOfElement(web);
            if (areaSize.width() >= webSize.width() && areaSize.height() >= webSize.height())
                return 0;
        }
        return directionOf(static_cast<bool>(vertical), static_cast<bool>(horizontal));
    }
    case AXUIHelper::chrome:
        return 4;
    default:
        return directionOf(scrolls(AXUIHelper::directionScrollbarOfArea(area, true)),
                           scrolls(AXUIHelper::directionScrollbarOfArea(area, false)));
    }
}

// Collects frames until the given window turns up: for a list A, B, target, C it returns A and B,
// less those fully transparent. An id not in the list, such as -1, yields every window that is not
// fully transparent.
std::vector<QRectF> Zonepicker::listOfRectsInFrontOfWindow(int32_t windowId) const {
    std::vector<QRectF> rects;
    for (WindowInfo& window : *m_windowInfos) {
        if (window.windowID() == windowId)
            return rects;
        if (!window.isFullyTransparent())
            rects.push_back(window.frame());
    }
    return rects;
}

// The window is looked up at the moment the button is pressed, from the current mouse location.
void Zonepicker::scrollVertical() {
    scrollingAreaSelected(getWindowIdForPoint(m_currentScreenLocation), 1);
}

void Zonepicker::scrollHorizontal() {
    scrollingAreaSelected(getWindowIdForPoint(m_currentScreenLocation), 2);
}

void Zonepicker::scrollBoth() {
    scrollingAreaSelected(getWindowIdForPoint(m_currentScreenLocation), 3);
}

} // namespace Zonepicker
