/*
 * Runs a selection from the host's request to its callback. Each start waits for the process's
 * hidden windows to leave the screen, then freezes screens and windows, builds a selector over
 * that frozen state and starts it. The selector reports back through the SelectionProtocol
 * methods, which pass the outcome to the listener or fall back to a plain rectangle. The wait and
 * the selector are both owned here but have their QObjects deleted through the event loop, since
 * either may end inside its own signal or event.
 */
#include "zonepicker/entry/ZonepickerController.h"

#include "vtlog/Log.h"
#include "zonecommon/platform/StaticScreenCapture.h"
#include "zonecommon/platform/X11Connection.h"
#include "zonecommon/platform/X11WindowList.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/expose/ExposeSelector.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>

namespace Zonepicker {

using Zonecommon::WindowInfo;

void ZonepickerController::DeleteLater::operator()(QObject* object) const {
    if (object != nullptr)
        object->deleteLater();
}

// The poll of the host's hidden windows: the server takes a window off the screen once the window
// manager has seen it go (a minimised window) and once the host's own connection has sent the unmap.
struct ZonepickerController::HostWindowsWait {
    static constexpr int kPollMs = 10;
    // A window manager that never takes a minimised window away must not hold the selection back.
    static constexpr std::chrono::milliseconds kLongest{3000};
    // Deleted later: the wait ends inside the timer's own signal.
    std::unique_ptr<QTimer, DeleteLater> timer{new QTimer()};
    // The timer object outlives this wait until the event loop deletes it. Unstopped, it could
    // tick once more and its handler would follow an empty m_hostWindowsWait.
    ~HostWindowsWait() { timer->stop(); }
    std::chrono::steady_clock::time_point deadline;
    std::function<void()> begin;
    // Gone at one poll and still gone at the next: the server has drawn what lay below meanwhile.
    int pollsGone = 0;
};

// The window list exists from the start, though empty, because windowInfos() dereferences it
// without a test.
ZonepickerController::ZonepickerController(SelectionStatusListenerProtocol* listener,
                                           std::shared_ptr<CaptureOptions> options)
    : m_windowInfoArray(std::make_shared<std::vector<WindowInfo>>()),
      m_captureOptions(options ? std::move(options) : CaptureOptions::create()), m_statusListener(listener) {}

// Defined here, where HostWindowsWait is a complete type, as the unique_ptr holding it requires.
ZonepickerController::~ZonepickerController() = default;

void ZonepickerController::setCaptureOptions(std::shared_ptr<CaptureOptions> options) {
    m_captureOptions = options ? std::move(options) : CaptureOptions::create();
}

// Keeps two pointers to one object: m_selector for the interface, m_selectorObject for ownership.
// Selector must therefore derive from both SelectorProtocol and MultiScreenWindowManager. The
// previous selector is handed to deleteLater.
template <typename Selector> void ZonepickerController::replaceSelector(std::unique_ptr<Selector> selector) {
    m_selector = selector.get();
    m_selectorObject.reset(selector.release());
}

// The order matters: the captures read m_screens, and captureWindowRects puts a new list in place
// to which captureDesktopAndSystem then appends. Swapping those two would lose the desktop
// entries.
void ZonepickerController::prepRegion() {
    m_screens = m_fixedScreens.empty() ? Zonecommon::ScreenList::current() : m_fixedScreens;
    captureScreenImages();
    captureWindowRects();
    captureDesktopAndSystem();
}

void ZonepickerController::captureScreenImages() {
    m_screenImagesArray.clear();
    for (auto const& screen : m_screens.screens())
        m_screenImagesArray.push_back(
            Zonecommon::StaticScreenCapture::captureScreenBitmapRepWithRect(screen.frame, m_screens));
}

void ZonepickerController::captureWindowRects() {
    // A fresh list each start: the running selector keeps the one it was given. A Wayland client
    // learns of no other window, so there is nothing under the pointer to snap to.
    m_windowInfoArray = std::make_shared<std::vector<WindowInfo>>();
    if (Zonecommon::X11Connection::waylandClient())
        return;
    *m_windowInfoArray = Zonecommon::WindowLevelHelpers::onScreenWindowInfos(m_screens);
    Zonecommon::WindowLevelHelpers::fillInImageForWindowInfos(*m_windowInfoArray);
}

// Keeps windows on a system level whose sharing state is not 0; the desktop pictures are composed
// from these alone.
std::vector<int32_t>
ZonepickerController::systemWindowIDs(std::vector<Zonecommon::WindowDictionary> const& windows) {
    std::vector<int32_t> ids;
    for (auto const& window : windows)
        if (window.sharingState != 0 && Zonecommon::isSystemLevel(window.layer))
            ids.push_back(window.number);
    return ids;
}

void ZonepickerController::captureDesktopAndSystem() {
    std::vector<Zonecommon::WindowDictionary> const all =
        Zonecommon::X11Connection::waylandClient() ? std::vector<Zonecommon::WindowDictionary>()
                                                   : Zonecommon::X11WindowList::copyWindowList(m_screens);
    std::vector<int32_t> const ids = systemWindowIDs(all);
    std::vector<Zonecommon::WindowDictionary> system;
    for (auto const& window : all)
        if (std::find(ids.begin(), ids.end(), window.number) != ids.end())
            system.push_back(window);
    for (auto const& screen : m_screens.screens()) {
        WindowInfo desktop;
        desktop.setImage(Zonecommon::WindowLevelHelpers::imageOfWindows(system, screen.frame, m_screens));
        desktop.setWindowID(0);
        desktop.setWindowLevel(Zonecommon::WindowLevel::desktop);
        desktop.setFrame(screen.frame);
        desktop.setName(QStringLiteral("Desktop"));
        desktop.setAppName(QStringLiteral("Desktop"));
        // Appended after the real windows, so the list stays front to back with the desktops
        // hindmost, one for each screen.
        m_windowInfoArray->push_back(std::move(desktop));
    }
}

// Only the window-picking mode calls this, after prepRegion, so a desktop entry with a fully
// transparent picture goes as well.
void ZonepickerController::removeTransparentWindows() {
    std::erase_if(*m_windowInfoArray, [](WindowInfo& window) { return window.isFullyTransparent(); });
}

std::vector<unsigned long> ZonepickerController::hostWindowsStillShown() {
    std::vector<unsigned long> hidden;
    // The compositor is not asked about Wayland surfaces: the picture the application's source gives
    // is taken once the host's windows have gone.
    if (Zonecommon::X11Connection::waylandClient())
        return hidden;
    // Looks at top-level widgets that have a native window yet are hidden or minimised.
    // internalWinId is used because winId would create a native window for a widget that has none.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->testAttribute(Qt::WA_WState_Created) && widget->internalWinId() != 0 &&
            (!widget->isVisible() || widget->isMinimized()))
            hidden.push_back(static_cast<unsigned long>(widget->internalWinId()));
    // With no candidates the server is not asked; otherwise only those it still shows remain.
    return hidden.empty() ? hidden : Zonecommon::X11WindowList::viewableWindows(hidden);
}

// A new start drops a wait still pending, along with the start it held. If nothing lingers, begin
// runs at once, before this call returns; otherwise it runs from the timer. Capturing this in the
// handler holds good because the wait belongs to the controller and stops its timer when
// destroyed.
void ZonepickerController::whenHostWindowsAreGone(std::function<void()> begin) {
    m_hostWindowsWait.reset();
    if (hostWindowsStillShown().empty()) {
        begin();
        return;
    }
    auto wait = std::make_unique<HostWindowsWait>();
    wait->deadline = std::chrono::steady_clock::now() + HostWindowsWait::kLongest;
    wait->begin = std::move(begin);
    wait->timer->setInterval(HostWindowsWait::kPollMs);
    QObject::connect(wait->timer.get(), &QTimer::timeout, [this] {
        HostWindowsWait& waiting = *m_hostWindowsWait;
        bool const gone = hostWindowsStillShown().empty();
        // Only consecutive polls count: gone, shown, gone, gone gives 1, 0, 1, 2 and starts at the
        // fourth. Past the deadline the start goes ahead whatever the count.
        waiting.pollsGone = gone ? waiting.pollsGone + 1 : 0;
        bool const late = std::chrono::steady_clock::now() >= waiting.deadline;
        if (waiting.pollsGone < 2 && !late)
            return;
        if (late && !gone)
            VtLog::warn(
                "region selection: the host's hidden windows still show; the screen is frozen with them");
        // Moved into a local because the reset below destroys the wait, and waiting with it.
        std::function<void()> const begin = std::move(waiting.begin);
        // The wait goes before the start, which may start another.
        m_hostWindowsWait.reset();
        begin();
    });
    // The first tick comes from the event loop, so m_hostWindowsWait is already set when the
    // handler reads it.
    wait->timer->start();
    m_hostWindowsWait = std::move(wait);
}

void ZonepickerController::startSelectingRegion() {
    whenHostWindowsAreGone([this] { beginSelectingRegion(); });
}

void ZonepickerController::startModifyRegion(QRectF rect) {
    // The rectangle is captured by value, since the start may run after this call has returned.
    whenHostWindowsAreGone([this, rect] { beginModifyRegion(rect); });
}

void ZonepickerController::startSelectingExpose() {
    whenHostWindowsAreGone([this] { beginSelectingExpose(); });
}

void ZonepickerController::beginSelectingRegion() {
    prepRegion();
    auto core =
        Zonepicker::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!core)
        return;
    core->setCursorImage(m_cursorImage);
    core->setCursorPosition(m_cursorPosition);
    // The raw pointer is taken before ownership moves on. Starting comes last, so that selector()
    // already names the new core if the start calls back.
    Zonepicker* started = core.get();
    replaceSelector(std::move(core));
    started->startSelecting();
}

void ZonepickerController::beginModifyRegion(QRectF rect) {
    prepRegion();
    auto core =
        Zonepicker::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!core)
        return;
    Zonepicker* started = core.get();
    replaceSelector(std::move(core));
    started->startModifyingRect(rect);
}

void ZonepickerController::beginSelectingExpose() {
    prepRegion();
    // Must follow prepRegion, which fills the list and the pictures judged here, and precede
    // create, which receives the list.
    removeTransparentWindows();
    auto mode =
        ExposeSelector::create(this, &m_screenImagesArray, m_windowInfoArray, m_captureOptions, m_screens);
    if (!mode)
        return;
    ExposeSelector* started = mode.get();
    replaceSelector(std::move(mode));
    started->startSelecting();
}

// The listener call is the last step here and in the other plain forwarders, as the host may
// destroy the controller inside it.
void ZonepickerController::selectionCancelled() {
    m_statusListener->selectionCancelled();
}

void ZonepickerController::selectRect(QRectF rect) {
    m_statusListener->selectionFinished(rect);
}

void ZonepickerController::selectWindowId(int32_t windowId) {
    // When the listener takes the id, return without touching a member, since the controller may
    // be gone by then. Otherwise the window's frozen frame is reported as a rectangle.
    if (m_statusListener->selectWindowId(windowId))
        return;
    // Copied first: the listener may let the controller go inside its callback.
    std::vector<QRectF> frames;
    for (auto const& window : *m_windowInfoArray)
        if (window.windowID() == windowId)
            frames.push_back(window.frame());
    SelectionStatusListenerProtocol* listener = m_statusListener;
    for (QRectF const& frame : frames)
        listener->selectionFinished(frame);
}

void ZonepickerController::selectScreen(uint32_t screenIndex) {
    if (m_statusListener->selectScreen(screenIndex))
        return;
    // The index refers to the screens stored by prepRegion: with two screens, 1 reports the second
    // one's frame, and the size test keeps 2 from reading past the end.
    if (screenIndex < m_screens.screens().size())
        m_statusListener->selectionFinished(m_screens.screens()[screenIndex].frame);
}

void ZonepickerController::showAccessibilityPrompt() {
    m_statusListener->showAccessibilityPrompt();
}

// The listener's answer is not used: a scrolling selection has no rectangle fallback, unlike a
// window or a screen.
void ZonepickerController::selectScrollingWindowId(int32_t windowId, Zonecommon::AXElement const& scrollArea,
                                                   int32_t direction) {
    m_statusListener->selectScrollingWindowId(windowId, scrollArea, direction);
}

} // namespace Zonepicker
