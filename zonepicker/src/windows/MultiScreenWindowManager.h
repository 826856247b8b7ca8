// The base of both selection modes: one borderless window per covered screen, above every other
// window and bypassing the window manager, each holding one view of the mode's kind; the manager is
// the views' next responder (it gets their mouse and key events) and polls the pointer 20 times a
// second so that it learns where the mouse is even when no event comes. Locations are in the
// selection's screen coordinates (origin at the primary's lower left, y upward); a poll reads the
// pointer's pixel (px, py) as (px, H0 - py - 1), H0 the primary's height. A Wayland client is told
// where the pointer is only by the events of its own windows: there the pointer is where the views'
// last pointer event found it, and unknown (no poll reports it) until their first. Main thread only;
// the windows outlive a manager that goes inside one of their events (they are deleted later).
#pragma once

#include "zonecommon/geometry/ScreenList.h"
#include "zonepicker/windows/SelectorView.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSinglePointEvent;
class QTimer;

namespace Zonepicker {

class CaptureOptions;

// Truncates both coordinates toward zero, as the poll does.
QPointF integralPoint(double x, double y);

class MultiScreenWindowManager : public QObject, public SelectionResponder {
public:
    // The screens to cover (primary first); the layout mode comes from the user default
    // "DisplayDebugMode". Views are made by the factory; without one, or when the factory makes none,
    // valid() is false.
    MultiScreenWindowManager(SelectorViewFactory viewFactory, std::shared_ptr<CaptureOptions> options,
                             Zonecommon::ScreenList screens);
    ~MultiScreenWindowManager() override;

    bool valid() const { return !m_views.empty() || m_windowFrames.empty(); }

    std::vector<QWidget*> const& windows() const { return m_windows; }
    std::vector<SelectorView*> const& views() const { return m_views; }
    // Each window's frame in screen coordinates, in window order.
    std::vector<QRectF> const& windowFrames() const { return m_windowFrames; }
    Zonecommon::ScreenList const& screens() const { return m_screens; }
    int32_t displayDebugMode() const { return m_displayDebugMode; }

    void showWindows();
    // Hides every window; the list keeps them.
    void closeWindows();
    bool windowsIgnoresMouseEvents() const;
    void setWindowsIgnoresMouseEvents(bool ignores);

    void startPollingMouseLocation();
    void stopPollingMouseLocation();
    bool polling() const { return m_pollMouseTimer != nullptr; }
    void pollMouse();
    // A poll that finds the pointer where a view's pointer event happened rather than where it is by
    // now: a busy program may come to a press or a release after the hand has moved on, and the region
    // still starts or ends where the button went down or up.
    void pollMouseAt(QSinglePointEvent const* event);
    // The pointer in screen coordinates, before the poll's truncation.
    QPointF mouseLocation() const;
    // Where the pointer is read from instead of the X server: for layouts of several screens that no
    // display here can show.
    void setMouseLocationSource(std::function<QPointF()> source) {
        m_mouseLocationSource = std::move(source);
    }

    // Whether a poll can tell where the pointer is: on Wayland not before the first pointer event of
    // a view.
    bool pointerKnown() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first pointer event of a view on Wayland has told where the pointer is.
    virtual void pointerFound() {}

    virtual void polledMouseLocationChangedWithPoint(QPointF point) {}
    virtual void polledLocationUnchanged() {}
    virtual void screenChanged() {}

    QPointF lastPolledLocation() const { return m_ptLastMouseLocation; }
    void setLastPolledLocation(QPointF point) { m_ptLastMouseLocation = point; }

    // Keyboard and pointer held for the selection (everything else hidden) or given back: mode 3 and
    // 0 of the presentation modes; the options are kept for the record.
    void setSystemUIMode(int mode, unsigned options);
    int systemUIMode() const { return m_systemUIMode; }

private:
    void findWindows();
    // The poll's part after reading the pointer: the location truncated and put one point down, then
    // handed on as a change or as none.
    void takePolledLocation(QPointF location);
    void createViewsWithOptions(std::shared_ptr<CaptureOptions> const& options);

    std::vector<QWidget*> m_windows;
    std::vector<SelectorView*> m_views;
    std::vector<QRectF> m_windowFrames;
    SelectorViewFactory m_viewFactory;
    QTimer* m_pollMouseTimer = nullptr;
    QPointF m_ptLastMouseLocation{0, 0};
    QPointF m_ptCurrentMouseLocation{0, 0};
    QRectF m_rectFramePrimaryScreen;
    int32_t m_displayDebugMode = 0;
    Zonecommon::ScreenList m_screens;
    int m_systemUIMode = 0;
    std::function<QPointF()> m_mouseLocationSource;
    // On Wayland, the pointer in root coordinates as the views' last pointer event found it.
    std::optional<QPointF> m_pointerSeenAt;
};

} // namespace Zonepicker
