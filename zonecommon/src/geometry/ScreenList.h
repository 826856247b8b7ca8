// The screens the region selection covers, in Cocoa-style screen coordinates (origin at the lower
// left of the primary screen, y upward), primary first; and the lookups of a screen by point or
// rectangle. A ScreenList is a plain value: current() reads the application's screens at that moment,
// and a list made from given root-window geometries serves layouts no display can show. Reading
// current() belongs to the main thread; a list itself may be read from any thread.
#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QScreen;

namespace Zonecommon {

struct ScreenInfo {
    QRectF frame;
    // The frame without the panels and docks the window manager reserves.
    QRectF visibleFrame;
    QString name;
    bool usesOpenGLAcceleration = false;
    // The application's screen it describes; none in lists made from geometries.
    QScreen* screen = nullptr;
    // Device pixels per point: above 1 on a scaled desktop, where windows and the mouse count points
    // and the X server, its pictures and the recorder count device pixels.
    double devicePixelRatio = 1.0;
};

// One screen as the X server places it: root-window pixels, y downward.
struct RootScreenGeometry {
    QRect geometry;
    QRect availableGeometry;
    QString name;
    bool usesOpenGLAcceleration = false;
    QScreen* screen = nullptr;
    double devicePixelRatio = 1.0;
};

class ScreenList {
public:
    ScreenList() = default;
    // Screens given in Cocoa coordinates, primary first; the primary's root origin is (0, 0).
    explicit ScreenList(std::vector<ScreenInfo> screens) : m_screens(std::move(screens)) {}
    // Screens given as the X server places them, primary first: each geometry g becomes
    // (g.x - P.x, P.y + H0 - g.y - g.h), P and H0 the primary's origin and height.
    static ScreenList fromRootGeometries(std::vector<RootScreenGeometry> const& screens);
    // The application's screens now: the primary, then the others in the application's order. Main
    // thread.
    static ScreenList current();
    // What current() found last time it was asked, for threads that may not ask the application; the
    // application's screens when asked on the main thread.
    static ScreenList lastCurrent();

    std::vector<ScreenInfo> const& screens() const { return m_screens; }
    bool empty() const { return m_screens.empty(); }
    ScreenInfo const* primary() const { return m_screens.empty() ? nullptr : &m_screens.front(); }
    // The primary screen's frame height; 0 without screens.
    double primaryHeight() const;

    // Between root-window pixels and window-server coordinates (whose origin is the primary's top
    // left corner), and from root pixels to Cocoa coordinates.
    QPoint primaryRootOrigin() const { return m_primaryRootOrigin; }
    QRectF windowServerFromRoot(QRectF root) const { return root.translated(-QPointF(m_primaryRootOrigin)); }
    QRectF rootFromWindowServer(QRectF windowServer) const {
        return windowServer.translated(QPointF(m_primaryRootOrigin));
    }
    QPointF cocoaFromRootPoint(QPointF root) const;

    // Between root points and the X server's device pixels. A screen keeps its top left corner in
    // both and scales from there by its own ratio; a rectangle goes by the screen that holds its
    // centre (the primary when none does). Edges are rounded to whole pixels.
    QRect devicePixelsFromRoot(QRectF root) const;
    QRectF rootFromDevicePixels(QRectF device) const;
    // A rectangle in Cocoa coordinates as the device pixels of the root window it covers.
    QRect devicePixelsFromCocoaRect(QRectF cocoa) const;
    // The ratio of the screen that holds the centre of the rectangle in Cocoa coordinates.
    double devicePixelRatioForCocoaRect(QRectF cocoa) const;

    // Lookups; "none" is a null pointer into this list.
    static bool screenContainsRect(ScreenInfo const& screen, QRectF rect);
    double rightMostBound() const;
    ScreenInfo const* screenContainingRect(QRectF rect, bool usingVisibleFrame = false) const;
    ScreenInfo const* screenContainingPoint(QPointF point, bool usingVisibleFrame = false) const;
    std::vector<ScreenInfo> screensIntersectingRect(QRectF rect, bool usingVisibleFrame = false) const;
    bool screensWithRectCanUseOpenGLAcceleration(QRectF rect) const;
    bool screensContainRect(QRectF rect) const;
    ScreenInfo const* screenNotContainingRect(QRectF rect) const;
    // The screen whose frame, one point taller, holds the point: the mouse on a screen's top row of
    // pixels lies on its top edge.
    ScreenInfo const* screenForPoint(QPointF point) const;

private:
    // The screen's frame as root points.
    QRectF rootFrameOf(ScreenInfo const& screen) const;
    ScreenInfo const* screenHoldingRoot(QPointF root) const;
    ScreenInfo const* screenHoldingDevice(QPointF device) const;

    std::vector<ScreenInfo> m_screens;
    QPoint m_primaryRootOrigin;
};

} // namespace Zonecommon
