/*
 * Turns the screens Qt reports into a list of Cocoa-style frames, then answers lookups and
 * conversions from that list. The front entry is the primary, and its height is the one the
 * conversions flip about. Root positions differ from window-server ones by the primary's root
 * origin, and device pixels are reached from root points by the ratio of one chosen screen.
 * current() also stores its result under a mutex, from which lastCurrent() serves other threads.
 * Single-screen lookups return pointers into the list, valid only while that list lives unchanged.
 */
#include "zonecommon/geometry/ScreenList.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/platform/X11Connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <mutex>

namespace Zonecommon {

namespace {

// Held both when current() replaces the stored list and when lastCurrent() copies it, as these may
// happen on different threads at once.
std::mutex lastMutex;
ScreenList& lastList() {
    static ScreenList list;
    return list;
}

QRectF const& frameOf(ScreenInfo const& screen, bool usingVisibleFrame) {
    return usingVisibleFrame ? screen.visibleFrame : screen.frame;
}

} // namespace

ScreenList ScreenList::fromRootGeometries(std::vector<RootScreenGeometry> const& screens) {
    ScreenList list;
    if (screens.empty())
        return list;
    QPoint const origin = screens.front().geometry.topLeft();
    int const height = screens.front().geometry.height();
    auto toCocoa = [&](QRect g) {
        // With a primary of 1920 by 1080 at root (0, 0), a 1280 by 1024 screen at root (1920, 0)
        // gets x 1920 and y 1080 - 0 - 1024 = 56: the tops line up, the lower edges do not.
        return QRectF(g.x() - origin.x(), origin.y() + height - g.y() - g.height(), g.width(), g.height());
    };
    for (auto const& screen : screens)
        list.m_screens.push_back({toCocoa(screen.geometry), toCocoa(screen.availableGeometry), screen.name,
                                  screen.usesOpenGLAcceleration, screen.screen,
                                  screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1.0});
    // The frames are relative to the primary, so this origin is needed to get back to root
    // positions when the primary does not sit at root (0, 0).
    list.m_primaryRootOrigin = origin;
    return list;
}

ScreenList ScreenList::current() {
    // Without an application or a primary screen the answer is an empty list, and the stored list
    // keeps its earlier content.
    if (QGuiApplication::instance() == nullptr)
        return {};
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    bool const openGL = X11Connection::shared().hasExtension("GLX");
    std::vector<RootScreenGeometry> geometries;
    auto add = [&](QScreen* screen) {
        geometries.push_back({screen->geometry(), screen->availableGeometry(), screen->name(), openGL, screen,
                              screen->devicePixelRatio()});
    };
    // Goes in first because fromRootGeometries measures the others from the front entry; the loop
    // then skips it so that it is not listed twice.
    add(primary);
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            add(screen);
    ScreenList list = fromRootGeometries(geometries);
    std::lock_guard lock(lastMutex);
    lastList() = list;
    return list;
}

ScreenList ScreenList::lastCurrent() {
    auto* application = QCoreApplication::instance();
    // Other threads get a copy of the stored list, which is empty until current() has once found
    // screens.
    if (application != nullptr && QThread::currentThread() == application->thread())
        return current();
    std::lock_guard lock(lastMutex);
    return lastList();
}

double ScreenList::primaryHeight() const {
    return m_screens.empty() ? 0.0 : m_screens.front().frame.height();
}

QPointF ScreenList::cocoaFromRootPoint(QPointF root) const {
    QPointF const windowServer = root - QPointF(m_primaryRootOrigin);
    return RectHelpers::flippedPoint(windowServer, primaryHeight());
}

QRectF ScreenList::rootFrameOf(ScreenInfo const& screen) const {
    // Undoes the conversion made in fromRootGeometries: flip back, then add the primary's root
    // origin.
    return rootFromWindowServer(RectHelpers::flippedRect(screen.frame, primaryHeight()));
}

ScreenInfo const* ScreenList::screenHoldingRoot(QPointF root) const {
    // QRectF::contains counts the edges as inside, so a point on the border of two screens goes to
    // the one earlier in the list.
    for (auto const& screen : m_screens)
        if (rootFrameOf(screen).contains(root))
            return &screen;
    return primary();
}

ScreenInfo const* ScreenList::screenHoldingDevice(QPointF device) const {
    for (auto const& screen : m_screens) {
        QRectF const frame = rootFrameOf(screen);
        double const ratio = screen.devicePixelRatio;
        // The device area starts at the screen's root corner and grows by its ratio: 1280 by 720
        // at ratio 2 covers 2560 by 1440. Where such areas overlap, the earlier screen wins.
        if (QRectF(frame.topLeft(), frame.size() * ratio).contains(device))
            return &screen;
    }
    return primary();
}

QRect ScreenList::devicePixelsFromRoot(QRectF root) const {
    ScreenInfo const* screen = screenHoldingRoot(root.center());
    // Null only for an empty list, since the lookup falls back to the primary; a point then counts
    // as one pixel.
    if (screen == nullptr)
        return root.toRect();
    QPointF const origin = rootFrameOf(*screen).topLeft();
    double const ratio = screen->devicePixelRatio;
    auto const edge = [](double value) { return static_cast<int>(std::lround(value)); };
    // Edges are rounded, not the size, so neighbours on one screen meet without a gap. At ratio
    // 1.5 from origin 0, left 1 and width 2 give edges 1.5 and 4.5, rounded to 2 and 5; a
    // neighbour starting at 3 also begins at 5.
    int const left = edge(origin.x() + (root.left() - origin.x()) * ratio);
    int const top = edge(origin.y() + (root.top() - origin.y()) * ratio);
    int const right = edge(origin.x() + (root.left() + root.width() - origin.x()) * ratio);
    int const bottom = edge(origin.y() + (root.top() + root.height() - origin.y()) * ratio);
    return {left, top, right - left, bottom - top};
}

QRectF ScreenList::rootFromDevicePixels(QRectF device) const {
    ScreenInfo const* screen = screenHoldingDevice(device.center());
    if (screen == nullptr)
        return device;
    QPointF const origin = rootFrameOf(*screen).topLeft();
    double const ratio = screen->devicePixelRatio;
    // Nothing is rounded here, so fractions of a point survive.
    return {origin + (device.topLeft() - origin) / ratio, device.size() / ratio};
}

QRect ScreenList::devicePixelsFromCocoaRect(QRectF cocoa) const {
    return devicePixelsFromRoot(rootFromWindowServer(RectHelpers::flippedRect(cocoa, primaryHeight())));
}

double ScreenList::devicePixelRatioForCocoaRect(QRectF cocoa) const {
    QRectF const root = rootFromWindowServer(RectHelpers::flippedRect(cocoa, primaryHeight()));
    ScreenInfo const* screen = screenHoldingRoot(root.center());
    return screen != nullptr ? screen->devicePixelRatio : 1.0;
}

bool ScreenList::screenContainsRect(ScreenInfo const& screen, QRectF rect) {
    return RectHelpers::containsRect(screen.frame, rect);
}

double ScreenList::rightMostBound() const {
    // Starting from 0 makes 0 the answer for an empty list, or for screens that all end left of
    // the origin.
    double right = 0;
    for (auto const& screen : m_screens)
        right = std::max(right, screen.frame.x() + screen.frame.width());
    return right > 0 ? right : 0;
}

ScreenInfo const* ScreenList::screenContainingRect(QRectF rect, bool usingVisibleFrame) const {
    for (auto const& screen : m_screens)
        if (RectHelpers::containsRect(frameOf(screen, usingVisibleFrame), rect))
            return &screen;
    return nullptr;
}

ScreenInfo const* ScreenList::screenContainingPoint(QPointF point, bool usingVisibleFrame) const {
    // containsPoint leaves out the right and top edges; half a point more on each side lets x 1920
    // still match a frame from 0 to 1920. On a shared border the earlier screen wins.
    for (auto const& screen : m_screens)
        if (RectHelpers::containsPoint(frameOf(screen, usingVisibleFrame).adjusted(-0.5, -0.5, 0.5, 0.5),
                                       point))
            return &screen;
    return nullptr;
}

std::vector<ScreenInfo> ScreenList::screensIntersectingRect(QRectF rect, bool usingVisibleFrame) const {
    std::vector<ScreenInfo> found;
    for (auto const& screen : m_screens)
        if (RectHelpers::intersects(frameOf(screen, usingVisibleFrame), rect))
            found.push_back(screen);
    return found;
}

bool ScreenList::screensWithRectCanUseOpenGLAcceleration(QRectF rect) const {
    bool any = false;
    for (auto const& screen : m_screens) {
        // Only screens the rectangle overlaps have a say: one without acceleration makes the
        // answer no, and so does overlapping none.
        if (!RectHelpers::intersects(screen.frame, rect))
            continue;
        if (!screen.usesOpenGLAcceleration)
            return false;
        any = true;
    }
    return any;
}

bool ScreenList::screensContainRect(QRectF rect) const {
    for (auto const& screen : m_screens)
        if (screenContainsRect(screen, rect))
            return true;
    return false;
}

ScreenInfo const* ScreenList::screenNotContainingRect(QRectF rect) const {
    // The loop runs to the end, so the last such screen in list order is returned; null means that
    // each screen holds the rectangle or that there are none.
    ScreenInfo const* last = nullptr;
    for (auto const& screen : m_screens)
        if (!screenContainsRect(screen, rect))
            last = &screen;
    return last;
}

ScreenInfo const* ScreenList::screenForPoint(QPointF point) const {
    // For a frame from 0 to 1080 the added point accepts y 1080, which containsPoint would refuse,
    // but not 1081.
    for (auto const& screen : m_screens)
        if (RectHelpers::containsPoint(screen.frame.adjusted(0, 0, 0, 1), point))
            return &screen;
    return nullptr;
}

} // namespace Zonecommon
