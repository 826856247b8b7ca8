/*
 * Drives a region selection from the first poll to the one outcome told to the controller. Polls
 * update the pointer location, then the selection rectangle, then the views; the press, drag and
 * release handlers poll first, so they work from that same state. A release either reports a
 * region, window or screen, or leaves the rectangle standing beside the host's panel until select,
 * redoSelection or cancelSelection is called. m_doPostStep decides which: while it is set,
 * endSelecting takes nothing down, so the paths that really finish clear it first.
 */
#include "zonepicker/core/Zonepicker.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/video/VideoHelpers.h"
#include "zonepicker/core/HelpFace.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cmath>

namespace Zonepicker {

using Zonecommon::RectHelpers;

namespace {

// The presentation mode of a running selection: everything hidden, the keyboard and pointer held.
constexpr int allHiddenMode = 3;
constexpr unsigned allHiddenOptions = 0x54;

} // namespace

// The presets are fetched on the first call and kept for the life of the program; the constructor
// makes that call, so no drag has to wait for it.
std::vector<QSizeF> const& Zonepicker::snapDimensions() {
    static std::vector<QSizeF> const presets = Zonecommon::VideoHelpers::dimensionsPresets();
    return presets;
}

std::unique_ptr<Zonepicker> Zonepicker::create(SelectionProtocol* controller,
                                               std::vector<QImage> const* pictures,
                                               std::shared_ptr<WindowInfoList> windowInfos,
                                               std::shared_ptr<CaptureOptions> options,
                                               Zonecommon::ScreenList screens) {
    // The pictures are copied into the core further down, so the caller's vector need not outlive
    // this call.
    if (controller == nullptr || pictures == nullptr || !windowInfos)
        return nullptr;
    // Noted before the defaults fill the null pointer; afterwards the constructor could not tell
    // them from the host's options and might take a post-selection step from them.
    bool const hasOptions = options != nullptr;
    if (!hasOptions)
        options = CaptureOptions::create();
    std::unique_ptr<Zonepicker> core(new Zonepicker(controller, *pictures, std::move(windowInfos),
                                                    std::move(options), std::move(screens), hasOptions));
    if (!core->valid())
        return nullptr;
    return core;
}

// The base is initialised before the members, so it is handed the options while the parameter
// still holds them. The last initialiser moves them away, so the body must use m_captureOptions.
Zonepicker::Zonepicker(SelectionProtocol* controller, std::vector<QImage> pictures,
                       std::shared_ptr<WindowInfoList> windowInfos, std::shared_ptr<CaptureOptions> options,
                       Zonecommon::ScreenList screens, bool hasOptions)
    : MultiScreenWindowManager(CGZonepickerView::factory(), options, std::move(screens)),
      m_parent(controller), m_screenImages(std::move(pictures)), m_windowInfos(std::move(windowInfos)),
      m_captureOptions(std::move(options)) {
    snapDimensions();
    if (!hasOptions)
        return;
    m_doPostStep = m_captureOptions->doPostSelection();
    if (auto post = m_captureOptions->postController()) {
        if (QWidget* window = post->window()) {
            // One level above the selection windows.
            window->setWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint |
                                   Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
            // Read back after the change, so the kept flags include the three hints just added. In
            // Qt, setWindowFlags also hides the window, which therefore has to be shown again
            // later.
            m_postWindowFlags = window->windowFlags();
        }
        post->setDelegate(this);
    }
    if (m_captureOptions->hasHelpView()) {
        bool const video = m_captureOptions->videoMode();
        // Both faces are made here without being shown, and the toggle label starts out as the
        // expanded one. The destructor deletes whichever of them has no parent by then.
        m_expandedHelpView = HelpFace::expanded(video);
        m_closedHelpView = HelpFace::closed(video);
        m_guideToggleLabel = m_expandedHelpView;
    }
}

Zonepicker::~Zonepicker() {
    stopPollingMouseLocation();
    dropCurrentUIElement();
    if (m_fadeTimer != nullptr)
        m_fadeTimer->stop();
    // The panel is hidden at once but deleted later by the event loop, and takes the face that is
    // its child with it.
    if (m_helpPanel != nullptr) {
        m_helpPanel->hide();
        m_helpPanel->deleteLater();
    }
    // Faces not shown in the panel belong to nobody else.
    for (HelpFace* face : {m_expandedHelpView, m_closedHelpView})
        if (face != nullptr && face->parent() == nullptr)
            face->deleteLater();
    releasePostWindow();
    // The options are shared, so the host's panel controller can outlive the core; without this it
    // would keep a pointer to a destroyed delegate.
    if (auto post = m_captureOptions->postController())
        post->setDelegate(nullptr);
}

// The cast is unchecked: it holds because the constructor gives the base the CGZonepickerView
// factory. The index must be below viewCount().
CGZonepickerView* Zonepicker::view(size_t index) const {
    return static_cast<CGZonepickerView*>(views()[index]);
}

void Zonepicker::setViewsBaseCursor(Qt::CursorShape shape) {
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->setBaseCursor(shape);
}

void Zonepicker::showWindowsFront() {
    showWindows();
    // Only one window can have the keyboard, so the first is activated after all are shown.
    if (!windows().empty()) {
        windows().front()->raise();
        windows().front()->activateWindow();
    }
}

void Zonepicker::startSelecting() {
    m_ended = false;
    // Where the pointer is not known yet (a Wayland window learns it from the pointer's first event
    // over it), the crosshair and the magnifier wait for it rather than stand somewhere else.
    m_crosshairsAwaitPointer = !pointerKnown();
    for (size_t i = 0; i < viewCount(); ++i) {
        view(i)->hideCrosshairs(m_crosshairsAwaitPointer);
        view(i)->showReadyLayer(false);
    }
    giveScreenImagesToViews();
    giveViewsClickSelectors();
    setWindowsIgnoresMouseEvents(false);
    pollMouse();
    startPollingMouseLocation();
    setMagnifierShow(SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier));
    // setMagnifierShow has just set the views from the stored setting. This hides the magnifier in
    // the views only, so the setting survives and pointerFound can read it again.
    if (m_crosshairsAwaitPointer)
        for (size_t i = 0; i < viewCount(); ++i)
            view(i)->setMagnifierShowing(false);
    setAspectGridsShow(SelectionDefaults::boolForKey(SelectionDefaults::showSizeGuide));
    showWindowsFront();
    if (m_captureOptions->hasHelpView())
        expandHelp(showHelpPreference());
    // The pointing hand stands for the hidden system cursor over the crosshair.
    setViewsBaseCursor(Qt::BlankCursor);
    setSystemUIMode(allHiddenMode, allHiddenOptions);
}

void Zonepicker::startModifyingRect(QRectF rect) {
    m_ended = false;
    giveScreenImagesToViews();
    giveViewsClickSelectors();
    setWindowsIgnoresMouseEvents(false);
    startPollingMouseLocation();
    // Window mode goes off before the rectangle is set: with it off and no button down, a polled
    // move pushes no new rectangles to the views.
    m_windowSelectionMode = false;
    setDidModifyRect(true);
    setRectCurrentSelection(rect);
    for (size_t i = 0; i < viewCount(); ++i) {
        view(i)->hideCrosshairs(true);
        view(i)->clearViewsSnapGrid();
        view(i)->showReadyLayer(true);
    }
    showWindowsFront();
    invalidateCursorRectsForAllViews();
    setViewsBaseCursor(Qt::PointingHandCursor);
    if (m_captureOptions->doPostSelection()) {
        // Uses the stored rectangle, which setRectCurrentSelection rounded to whole points, not
        // the one passed in.
        positionHUDWithCaptureRect(m_currentSelectionRect, true, postControllerFrame());
        showPostController();
    }
    setSystemUIMode(allHiddenMode, allHiddenOptions);
}

void Zonepicker::polledMouseLocationChangedWithPoint(QPointF point) {
    // Must come before the location is replaced. The new point still has its fraction while the
    // old one was floored, so going from 100 to 100.6 gives 0.6, which fadeMagnifierCheck cuts to
    // 0.
    m_DxDy = point - m_currentScreenLocation;
    m_currentScreenLocation = QPointF(std::floor(point.x()), std::floor(point.y()));
    updateRectsAndScrollingForPoint(point);
    setViewCursorLocations();
    fadeMagnifierCheck();
    if (m_mouseDown || m_windowSelectionMode)
        setViewSelectionRects();
    validateHelpPosition(m_currentScreenLocation);
}

void Zonepicker::pointerFound() {
    if (!m_crosshairsAwaitPointer)
        return;
    m_crosshairsAwaitPointer = false;
    // The wait is over even when the selection has ended, but nothing is shown then: a pointer
    // found late must not bring the crosshair back.
    if (m_ended)
        return;
    bool const magnifier = SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier);
    for (size_t i = 0; i < viewCount(); ++i) {
        view(i)->hideCrosshairs(false);
        view(i)->setMagnifierShowing(magnifier);
    }
}

// Handles the first poll at rest after a movement. The zero distance lets fadeMagnifierCheck start
// its timer, without which a fast movement that stops dead would leave the magnifier faded.
void Zonepicker::polledLocationUnchanged() {
    if (m_DxDy == QPointF(0, 0))
        return;
    m_DxDy = QPointF(0, 0);
    fadeMagnifierCheck();
}

void Zonepicker::setViewCursorLocations() {
    bool over = false;
    for (size_t i = 0; i < viewCount(); ++i) {
        CGZonepickerView* shown = view(i);
        shown->setCurrentScreenLocation(m_currentScreenLocation);
        // There is no early exit once a view answers true, because the remaining views still need
        // the new location.
        if (shown->setCursorLocation(m_currentScreenLocation - windowFrames()[i].topLeft()))
            over = true;
    }
    if (m_captureOptions->videoMode())
        over = false;
    // Acts on a change only, so the cursors and crosshairs are not set again at every poll.
    if (over == m_lastHideCrosshairsState)
        return;
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->hideCrosshairs(over);
    setViewsBaseCursor(over ? Qt::PointingHandCursor : Qt::BlankCursor);
    m_lastHideCrosshairsState = over;
}

void Zonepicker::fadeMagnifierCheck() {
    auto const dx = static_cast<int>(std::trunc(m_DxDy.x()));
    auto const dy = static_cast<int>(std::trunc(m_DxDy.y()));
    // Measured per poll and on each axis by itself: 10.9 is cut to 10 and counts as slow, while 11
    // or -11 counts as fast. A fast poll drops the timer, so the next slow one can start a new
    // one.
    if (std::abs(dx) > 10 || std::abs(dy) > 10) {
        if (m_fadeTimer != nullptr) {
            m_fadeTimer->stop();
            m_fadeTimer->deleteLater();
            m_fadeTimer = nullptr;
        }
        for (size_t i = 0; i < viewCount(); ++i)
            view(i)->fadeMagnifier(true);
        return;
    }
    // A timer that is set is either waiting or has already fired. Slow polls do not restart it, so
    // the half second runs from the first slow poll after a fast one.
    if (m_fadeTimer != nullptr)
        return;
    // Kept after it fired, so the magnifier comes back once per fast movement.
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setSingleShot(true);
    connect(m_fadeTimer, &QTimer::timeout, this, [this] { fadeTimerFire(); });
    m_fadeTimer->start(500);
}

void Zonepicker::fadeTimerFire() {
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->fadeMagnifier(false);
}

void Zonepicker::setMagnifierShow(bool show) {
    SelectionDefaults::setBoolForKey(SelectionDefaults::showMagnifier, show);
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->setMagnifierShowing(show);
}

void Zonepicker::toggleMagnifier() {
    setMagnifierShow(!SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier));
}

void Zonepicker::giveScreenImagesToViews() {
    for (size_t i = 0; i < viewCount(); ++i) {
        CGZonepickerView* shown = view(i);
        // With fewer pictures than views, the views left over get no picture but still get the
        // cursor.
        if (i < m_screenImages.size())
            shown->setFullScreenImage(m_screenImages[i]);
        // Turns a screen position into one within the window: a cursor at (1500, 300) over a
        // window whose corner is at (1440, 0) goes to (60, 300).
        shown->setCursorAtLocation(m_cursorImage, m_cursorPosition - windowFrames()[i].topLeft());
        shown->update();
    }
}

void Zonepicker::giveViewsClickSelectors() {
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->setDelegate(this);
}

void Zonepicker::invalidateCursorRectsForAllViews() {
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->customResetCursorRects();
}

QPointF Zonepicker::globalLocationOf(QMouseEvent* event) const {
    // Qt's global positions grow downward, the selection's upward, so event positions must pass
    // through here before they are compared with window frames or rectangles.
    return screens().cocoaFromRootPoint(event->globalPosition());
}

void Zonepicker::mouseDown(QMouseEvent* event) {
    // The pointer where the button went down, not as the last poll saw it, nor where it is by the
    // time a busy program comes to the press.
    pollMouseAt(event);
    setCurrentModifiers(event->modifiers());
    // Set after the poll above, so that poll still counts as a move and not as a drag from the
    // previous press.
    m_mouseDown = true;
    findMouseDownCursorRectTargetWithPt(globalLocationOf(event));
    m_mouseDownLocation = m_currentScreenLocation;
    // Keeps the rectangle as it stood at the press, since dragging changes m_currentSelectionRect.
    m_mouseDownRect = m_currentSelectionRect;
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->showReadyLayer(false);
}

void Zonepicker::mouseDragged(QMouseEvent* event) {
    // As for the press: a drag quicker than the poll (a remote pointer, or a fast hand) still drags.
    pollMouse();
    setCurrentModifiers(event->modifiers());
    QPointF const moved = m_currentScreenLocation - m_mouseDownLocation;
    // A move of (2, -2) is still small, one of (3, 0) is a drag. Coming back near the press point
    // later does not turn window mode on again.
    bool const small = std::abs(static_cast<int>(std::trunc(moved.x()))) < 3 &&
                       std::abs(static_cast<int>(std::trunc(moved.y()))) < 3;
    if (!small) {
        bool const wasPickingWindows = m_windowSelectionMode;
        m_windowSelectionMode = false;
        setDidModifyRect(true);
        for (size_t i = 0; i < viewCount(); ++i)
            if (view(i)->baseCursor() == Qt::OpenHandCursor)
                view(i)->setBaseCursor(Qt::ClosedHandCursor);
        // The poll can see the pointer where this drag takes it before the drag event comes; the
        // rectangle that poll left is the window's, and no later poll changes it while the pointer
        // rests, so the rectangle is made here once from the polled location, as the next poll would.
        if (wasPickingWindows) {
            updateRectsAndScrollingForPoint(m_currentScreenLocation);
            setViewSelectionRects();
        }
    }
    invalidateCursorRectsForAllViews();
    hidePostController();
}

void Zonepicker::mouseUp(QMouseEvent* event) {
    // As for the press: the region ends where the button came up.
    pollMouseAt(event);
    // Cleared after the poll, so the release point still shapes the rectangle as part of the drag.
    m_mouseDown = false;
    m_mouseUpLocation = m_currentScreenLocation;
    // Both locations are floored, so a click means the same whole point. A move of one or two
    // points is no click, yet it leaves window mode as it was.
    bool const click = m_mouseUpLocation == m_mouseDownLocation;
    // The windows may have closed while the button was down, for instance by Escape during a drag;
    // the outcome has then been given and the release must not give a second one.
    if (views().empty() || !views().back()->window()->isVisible())
        return;
    invalidateCursorRectsForAllViews();
    if (m_captureOptions->doPostSelection()) {
        // Takes off the extra point a drawn rectangle carries, so a width of 101 becomes 100. A
        // window's rectangle has none, and a plain click must not shrink a standing rectangle each
        // time.
        if (m_mouseDownCursorRectIndex != 4 && !m_windowSelectionMode && !click) {
            m_currentSelectionRect.setWidth(m_currentSelectionRect.width() - 1);
            m_currentSelectionRect.setHeight(m_currentSelectionRect.height() - 1);
            setDidModifyRect(true);
        }
        for (size_t i = 0; i < viewCount(); ++i) {
            view(i)->hideCrosshairs(true);
            view(i)->clearViewsSnapGrid();
        }
        if (m_helpPanel != nullptr)
            m_helpPanel->hide();
        setViewsBaseCursor(Qt::ArrowCursor);
        // From here on the rectangle stands by itself: moving the mouse no longer picks the window
        // under it, and a new press works on this rectangle.
        m_windowSelectionMode = false;
        auto post = m_captureOptions->postController();
        if (!post)
            return;
        if (m_captureOptions->videoMode())
            for (size_t i = 0; i < viewCount(); ++i)
                view(i)->showReadyLayer(true);
        positionHUDWithCaptureRect(m_currentSelectionRect, true, postControllerFrame());
        for (size_t i = 0; i < viewCount(); ++i)
            if (view(i)->baseCursor() == Qt::ClosedHandCursor)
                view(i)->setBaseCursor(Qt::OpenHandCursor);
        showPostController();
        return;
    }
    QRectF const rect = m_currentSelectionRect;
    if (!m_windowSelectionMode) {
        // Drops the extra point at the right and at the bottom. As y grows upward, the bottom edge
        // is moved up and the top stays: (10, 20, 101, 51) is reported as (10, 21, 100, 50).
        regionSelectedWithRect(QRectF(rect.x(), rect.y() + 1, rect.width() - 1, rect.height() - 1));
        return;
    }
    if (m_currentUIElement) {
        regionSelectedWithRect(rect);
        return;
    }
    QPointF const point = globalLocationOf(event);
    Zonecommon::WindowInfo const* window = getWindowInfoForPoint(point);
    // A window of one of these applications is reported as a plain region with its frame, not by
    // its id. A click over no window chooses the whole screen.
    if (window != nullptr && nonWindowCaptureApps().contains(window->appName()))
        regionSelectedWithRect(window->frame());
    else if (window != nullptr)
        windowSelected(window->windowID());
    else
        screenSelected(getScreenIDForPt(point));
}

void Zonepicker::rightMouseUp(QMouseEvent*) {
    cancelSelection();
}

void Zonepicker::keyDown(QKeyEvent* event) {
    // Tested before the panel check below, so Escape cancels even while the host's panel is shown.
    if (event->key() == Qt::Key_Escape) {
        cancelSelection();
        return;
    }
    auto post = m_captureOptions->postController();
    if (post && post->window() != nullptr && post->window()->isVisible()) {
        event->ignore();
        return;
    }
    QString const key = event->text().toLower();
    bool const scrolling = static_cast<bool>(m_currentUIElement);
    // As the keys below read it, 1 allows vertical scrolling, 2 horizontal and 3 both; x needs
    // both.
    int32_t const direction = m_possibleScrollDirection;
    if (key == QLatin1String("h")) {
        if (m_captureOptions->hasHelpView())
            expandHelp(!showHelpPreference());
        else
            event->ignore();
    } else if (key == QLatin1String("m")) {
        toggleMagnifier();
    } else if (key == QLatin1String("g")) {
        if (m_captureOptions->allowToggleAspectGuides())
            toggleAspectGrids();
    } else if (key == QLatin1String("s")) {
        endSelecting();
        m_parent->showAccessibilityPrompt();
    } else if (key == QLatin1String("r") && scrolling && (direction == 2 || direction == 3)) {
        scrollHorizontal();
    } else if (key == QLatin1String("d") && scrolling && (direction == 1 || direction == 3)) {
        scrollVertical();
    } else if (key == QLatin1String("x") && scrolling && direction == 3) {
        scrollBoth();
    } else {
        // An ignored key event is passed on by Qt to the parent widget instead of ending here.
        event->ignore();
    }
}

void Zonepicker::endSelecting() {
    // With the post-selection step pending only the cursor changes: polling, windows and system
    // mode stay. A caller that means to finish must clear m_doPostStep first, as select and
    // cancelSelection do.
    if (!m_doPostStep) {
        setSystemUIMode(0, 0);
        stopPollingMouseLocation();
        hideSelectionWindows();
        if (m_helpPanel != nullptr)
            m_helpPanel->hide();
        hidePostController();
        m_ended = true;
    }
    setViewsBaseCursor(Qt::ArrowCursor);
}

void Zonepicker::hideSelectionWindows() {
    closeWindows();
    setViewSelectionRects();
}

void Zonepicker::windowSelected(int32_t windowId) {
    // Here and in the other outcomes the selection is ended before the controller is told, so it
    // acts with the overlay already closed. The controller owns the core, so keep its call last.
    endSelecting();
    m_parent->selectWindowId(windowId);
}

void Zonepicker::screenSelected(uint32_t screenIndex) {
    endSelecting();
    m_parent->selectScreen(screenIndex);
}

void Zonepicker::regionSelectedWithRect(QRectF rect) {
    endSelecting();
    m_parent->selectRect(rect);
}

void Zonepicker::scrollingAreaSelected(int32_t windowId, int32_t direction) {
    endSelecting();
    // The area is read after endSelecting, which therefore must not let go of m_currentUIElement.
    m_parent->selectScrollingWindowId(windowId, m_currentUIElement, direction);
}

void Zonepicker::setRectCurrentSelection(QRectF rect) {
    // Rounds outward, so the result covers the whole of the given rectangle: (10.2, 20.7, 100, 50)
    // becomes (10, 20, 101, 51). One with neither width nor height loses its position too.
    m_currentSelectionRect = rect.toAlignedRect();
    if (rect.isNull())
        m_currentSelectionRect = QRectF();
    setViewSelectionRects();
    invalidateCursorRectsForAllViews();
}

void Zonepicker::select() {
    // The same step up by one that mouseUp makes when it reports directly; the size was already
    // cut at the release. Clearing the flag afterwards lets endSelecting close everything and
    // keeps a second call from shifting again.
    if (m_doPostStep && m_didModifyRect)
        m_currentSelectionRect.translate(0, 1);
    m_doPostStep = false;
    regionSelectedWithRect(m_currentSelectionRect);
}

void Zonepicker::redoSelection() {
    hidePostController();
    m_mouseDown = false;
    m_mouseDownCursorRectIndex = -1;
    m_mouseDownLocation = QPointF(0, 0);
    m_currentScreenLocation = QPointF(0, 0);
    // These values match those of a new core and must be in place before startSelecting, which
    // polls at once. m_doPostStep is left alone, so a pending step still follows the next release.
    m_windowSelectionMode = true;
    setDidModifyRect(false);
    setLastPolledLocation(QPointF(0, 0));
    for (size_t i = 0; i < viewCount(); ++i)
        view(i)->reset();
    startSelecting();
}

void Zonepicker::cancelSelection() {
    m_doPostStep = false;
    endSelecting();
    m_parent->selectionCancelled();
}

// The presets are sizes of recordings, in the screen's pixels: on a scaled screen they cover fewer of
// its points, and more of them fit.
QStringList Zonepicker::presetSizes() const {
    Zonecommon::ScreenInfo const* screen = screens().screenContainingPoint(m_mouseDownLocation);
    // A visible frame of 1280 by 720 points at a ratio of 2 is compared as 2560 by 1440 pixels.
    // The screen is the one where the button last went down.
    QSizeF const size = screen != nullptr ? screen->visibleFrame.size() * pixelRatioOf(screen) : QSizeF();
    return Zonecommon::VideoHelpers::dimensionsLabelsForScreenSize(size);
}

void Zonepicker::selectPresetSize(QString const& label) {
    // The full list is searched, not the one cut to the screen, because the index is used in
    // dimensionsPresets(): the two lists must keep the same order. An unknown label changes
    // nothing.
    QStringList const labels = Zonecommon::VideoHelpers::dimensionsLabels();
    int const index = labels.indexOf(label);
    if (index < 0)
        return;
    Zonecommon::ScreenInfo const* screen = screens().screenContainingPoint(m_mouseDownLocation);
    // Pixels become points here: 1920 by 1080 at a ratio of 2 makes a rectangle of 960 by 540.
    updateSelectionRectWithNewSize(Zonecommon::VideoHelpers::dimensionsPresets()[index] /
                                   pixelRatioOf(screen));
}

double Zonepicker::pixelRatioOf(Zonecommon::ScreenInfo const* screen) {
    // A missing screen or a ratio of zero or less gives 1, so selectPresetSize never divides by
    // zero.
    return screen != nullptr && screen->devicePixelRatio > 0 ? screen->devicePixelRatio : 1.0;
}

} // namespace Zonepicker
