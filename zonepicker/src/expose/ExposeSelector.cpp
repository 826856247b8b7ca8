/*
 * Runs the picking mode over all screens and turns the user's input into one outcome for the
 * controller. startSelecting hands each view its windows, shows them and starts the spread;
 * polling then passes the pointer to the views. A release stores the id under it in
 * m_windowIDToCapture, where -1 means none, and like a right click or Escape goes on to
 * endSelecting. Each view reports to animationComplete when its way back is over, and the last
 * report closes the windows and calls the controller.
 */
#include "zonepicker/expose/ExposeSelector.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonepicker/core/SelectionAssert.h"
#include "zonepicker/expose/ExposeSelectorView.h"
#include "zonepicker/windows/WindowFilters.h"

#include <QKeyEvent>

namespace Zonepicker {

using Zonecommon::RectHelpers;
using Zonecommon::WindowInfo;

std::unique_ptr<ExposeSelector> ExposeSelector::create(SelectionProtocol* controller,
                                                       std::vector<QImage> const* pictures,
                                                       std::shared_ptr<std::vector<WindowInfo>> windowInfos,
                                                       std::shared_ptr<CaptureOptions> options,
                                                       Zonecommon::ScreenList screens) {
    if (controller == nullptr || pictures == nullptr || !windowInfos)
        return nullptr;
    // The pictures are copied here, so the caller's vector need not outlive the selector, while
    // the window list stays shared with the caller.
    std::unique_ptr<ExposeSelector> selector(new ExposeSelector(controller, *pictures, std::move(windowInfos),
                                                                std::move(options), std::move(screens)));
    if (!selector->valid())
        return nullptr;
    return selector;
}

ExposeSelector::ExposeSelector(SelectionProtocol* controller, std::vector<QImage> pictures,
                               std::shared_ptr<std::vector<WindowInfo>> windowInfos,
                               std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList screens)
    : MultiScreenWindowManager(ExposeSelectorView::factory(), std::move(options), std::move(screens)),
      m_parent(controller), m_screenImagesArray(std::move(pictures)),
      m_windowInfoArray(std::move(windowInfos)) {}

ExposeSelector::~ExposeSelector() = default;

ExposeSelectorView* ExposeSelector::view(size_t index) const {
    return static_cast<ExposeSelectorView*>(views()[index]);
}

void ExposeSelector::giveWindowInfosToViews() {
    for (size_t i = 0; i < views().size(); ++i) {
        QRectF const frame = windowFrames()[i];
        // Walked from the end, so the first window of the list is added last and its layer goes in
        // after the others.
        for (auto window = m_windowInfoArray->rbegin(); window != m_windowInfoArray->rend(); ++window) {
            QRectF const common = RectHelpers::intersection(window->frame(), frame);
            // A window across two screens goes to both views. An overlap of 2 or less in either
            // direction does not count, so a window just touching the next screen is not shown
            // there.
            if (!common.isNull() && common.width() > 2 && common.height() > 2)
                view(i)->addWindowInfo(*window);
        }
        view(i)->update();
    }
}

// The views need their windows before animateOut, which computes the arrangement from them. They
// also need the parent selector before the mode ends, because without it animateIn reports to
// nobody and the outcome is not told.
void ExposeSelector::startSelecting() {
    giveWindowInfosToViews();
    setWindowsIgnoresMouseEvents(false);
    startPollingMouseLocation();
    showWindows();
    for (size_t i = 0; i < views().size(); ++i) {
        view(i)->setParentSelector(this);
        view(i)->animateOut();
    }
    for (SelectorView* shown : views())
        shown->setCursor(Qt::ArrowCursor);
    // The keyboard and pointer stay with the mode until it ends.
    setSystemUIMode(3, 0x54);
}

void ExposeSelector::setViewCursorLocations() {
    // Each view gets the pointer relative to its own window: with a frame starting at x 1920, a
    // pointer at x 2000 becomes 80.
    for (size_t i = 0; i < views().size(); ++i)
        view(i)->setCursorLocation(m_currentScreenLocation - windowFrames()[i].topLeft());
}

void ExposeSelector::polledMouseLocationChangedWithPoint(QPointF point) {
    m_currentScreenLocation = point;
    setViewCursorLocations();
}

void ExposeSelector::mouseUp(QMouseEvent* event) {
    // The window under the button as it came up, not under the pointer by the time a busy program
    // handles the release.
    pollMouseAt(event);
    for (size_t i = 0; i < views().size(); ++i) {
        int32_t const id = view(i)->idOfWindowAtPoint(m_currentScreenLocation - windowFrames()[i].topLeft());
        // A view without a hit returns -1 and must not wipe out the id found by another view. If
        // none has a hit, the value stays -1 and the mode ends as cancelled.
        if (id != -1)
            m_windowIDToCapture = id;
    }
    endSelecting();
}

void ExposeSelector::rightMouseUp(QMouseEvent*) {
    // The cancellation is told once, when the exit has ended: nothing was chosen.
    endSelecting();
}

void ExposeSelector::keyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        endSelecting();
}

// Polling stops first, so that pointer moves do not bring a highlight back while the pictures
// return. The outcome waits for animationComplete.
void ExposeSelector::endSelecting() {
    stopPollingMouseLocation();
    setSystemUIMode(0, 0);
    for (size_t i = 0; i < views().size(); ++i)
        view(i)->animateIn();
}

void ExposeSelector::animationComplete() {
    ++m_viewsDoneAnimating;
    // With two screens the first report makes the count 1 and returns; the second makes it 2 and
    // goes on.
    if (m_viewsDoneAnimating != views().size())
        return;
    hideSelectionWindows();
    // Telling the controller is the last thing done, as it owns this object and may release it
    // during the call.
    if (m_windowIDToCapture != -1)
        m_parent->selectWindowId(m_windowIDToCapture);
    else
        m_parent->selectionCancelled();
}

bool ExposeSelector::isIgnoredWindow(WindowInfo const& window) {
    // The full name reaches the free function; the bare name would find this method and recurse
    // without end.
    return ::Zonepicker::isIgnoredWindow(window);
}

QRectF ExposeSelector::getWindowRectForPoint(QPointF point) const {
    ZP_ASSERT(m_windowInfoArray && !m_windowInfoArray->empty(),
              "Must have an array of window rects. Need to call captureWindowRects method");
    // The first match in list order wins, so the order decides between overlapping windows. A
    // point on no window gives the infinite rectangle.
    for (auto const& window : *m_windowInfoArray)
        if (!isIgnoredWindow(window) && RectHelpers::containsPoint(window.frame(), point))
            return window.frame();
    return infiniteRect();
}

QRectF ExposeSelector::getScreenRectForPoint(QPointF point) const {
    for (auto const& screen : screens().screens())
        if (RectHelpers::containsPoint(screen.frame, point))
            return screen.frame;
    return {};
}

} // namespace Zonepicker
