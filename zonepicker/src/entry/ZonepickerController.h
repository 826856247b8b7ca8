// The entry of region selection: the one object a host makes to let the user pick what to record. A
// start freezes the screens (a picture of each, the on-screen windows front to back with their
// pictures, one desktop description per screen), then runs the region selection core or the
// window-picking mode over every screen, and turns the outcome into exactly one of the listener's
// callbacks: selectionFinished with a rectangle (also for a window or screen when the listener takes
// no more specific callback), selectWindowId, selectScreen, selectScrollingWindowId,
// showAccessibilityPrompt or selectionCancelled. Rectangles are in the selection's screen coordinates
// (origin at the primary's lower left, y upward); Zonecommon::ScreenList turns them into root pixels.
// The host keeps the controller until a callback arrives and may let it go inside that callback.
// The host hides or minimises its own windows before a start; the screens are frozen once the server
// has taken every such window of the process off the screen, so a start may finish later in the
// event loop. Main thread only.
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowInfo.h"
#include "zonecommon/windows/WindowListConversion.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionProtocols.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <memory>
#include <vector>

namespace Zonepicker {

class MultiScreenWindowManager;

class ZonepickerController : public SelectionProtocol {
public:
    // Without options a new record with its defaults serves.
    ZonepickerController(SelectionStatusListenerProtocol* listener, std::shared_ptr<CaptureOptions> options);
    ~ZonepickerController() override;
    ZonepickerController(ZonepickerController const&) = delete;
    ZonepickerController& operator=(ZonepickerController const&) = delete;

    std::shared_ptr<CaptureOptions> captureOptions() const { return m_captureOptions; }
    void setCaptureOptions(std::shared_ptr<CaptureOptions> options);
    std::vector<QImage> const& screenImages() const { return m_screenImagesArray; }
    std::vector<Zonecommon::WindowInfo> const& windowInfos() const { return *m_windowInfoArray; }
    QImage cursorImage() const { return m_cursorImage; }
    void setCursorImage(QImage image) { m_cursorImage = std::move(image); }
    QPointF cursorPosition() const { return m_cursorPosition; }
    void setCursorPosition(QPointF position) { m_cursorPosition = position; }

    // The screens a start covers; by default the application's screens at the start.
    void setScreens(Zonecommon::ScreenList screens) { m_fixedScreens = std::move(screens); }
    Zonecommon::ScreenList const& screens() const { return m_screens; }

    void startSelectingRegion();
    void startModifyRegion(QRectF rect);
    void startSelectingExpose();
    // Whether a start waits for the host's hidden windows to leave the screen.
    bool waitingForHostWindows() const { return m_hostWindowsWait != nullptr; }

    void prepRegion();
    void captureScreenImages();
    void captureWindowRects();
    void captureDesktopAndSystem();
    void removeTransparentWindows();
    // The ids of the shown windows of the system's own levels, in list order.
    static std::vector<int32_t> systemWindowIDs(std::vector<Zonecommon::WindowDictionary> const& windows);

    // The running selector (none before the first start), and its window manager.
    SelectorProtocol* selector() const { return m_selector; }
    MultiScreenWindowManager* selectorWindows() const { return m_selectorObject.get(); }

    // SelectionProtocol, as the selectors call it.
    void selectionCancelled() override;
    void selectWindowId(int32_t windowId) override;
    void selectScreen(uint32_t screenIndex) override;
    void selectRect(QRectF rect) override;
    void showAccessibilityPrompt() override;
    void selectScrollingWindowId(int32_t windowId, Zonecommon::AXElement const& scrollArea,
                                 int32_t direction) override;

private:
    // A selector may end inside its own event: it goes once that event is done.
    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    template <typename Selector> void replaceSelector(std::unique_ptr<Selector> selector);
    // Runs `begin` once no window of this process that is hidden or minimised shows on the server.
    void whenHostWindowsAreGone(std::function<void()> begin);
    static std::vector<unsigned long> hostWindowsStillShown();
    void beginSelectingRegion();
    void beginModifyRegion(QRectF rect);
    void beginSelectingExpose();

    struct HostWindowsWait;
    std::unique_ptr<HostWindowsWait> m_hostWindowsWait;

    SelectorProtocol* m_selector = nullptr;
    std::unique_ptr<MultiScreenWindowManager, DeleteLater> m_selectorObject;
    std::vector<QImage> m_screenImagesArray;
    std::shared_ptr<std::vector<Zonecommon::WindowInfo>> m_windowInfoArray;
    std::shared_ptr<CaptureOptions> m_captureOptions;
    SelectionStatusListenerProtocol* m_statusListener;
    QImage m_cursorImage;
    QPointF m_cursorPosition;
    Zonecommon::ScreenList m_fixedScreens;
    Zonecommon::ScreenList m_screens;
};

} // namespace Zonepicker
