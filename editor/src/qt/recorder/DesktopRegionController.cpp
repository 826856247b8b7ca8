#include "editor/qt/recorder/DesktopRegionController.h"

#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "editor/qt/recorder/platform/WaylandScreenPicture.h"
#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/platform/X11Connection.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace VtEditor {

DesktopRegionScreenWindow::DesktopRegionScreenWindow(Zonecommon::ScreenInfo const& screen,
                                                     QRect const& rootFrame)
    : BorderlessWindow(rootFrame), m_screen(screen) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                   Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(rootFrame);
}

void DesktopRegionScreenWindow::showOverScreen() {
    if (!Zonecommon::X11Connection::waylandClient()) {
        show();
        raise();
        return;
    }
    // A Wayland client places no window itself: a plain window would stand where the desktop puts
    // it (below GNOME Shell's top bar), each pixel of its picture away from the one it shows. A
    // full-screen window on the display's own screen stands at the screen's origin; a top bar that
    // stays in front of it stands over its own picture.
    if (windowHandle() == nullptr)
        winId();
    if (QScreen* screen = QGuiApplication::screenAt(geometry().center()))
        windowHandle()->setScreen(screen);
    showFullScreen();
}

void DesktopRegionScreenWindow::setSelectionRect(QRectF rect, Zonecommon::ScreenList const& screens) {
    // Back to global coordinates, then into this display's, rows downward from its top.
    QPointF const offset = ScreenRegionDescriptors::calcOriginOffset(screens);
    QRectF const global = rect.translated(-offset);
    QRectF const d = m_screen.frame;
    QRectF const local(global.x() - d.x(), d.height() - (global.y() - d.y()) - global.height(),
                       global.width(), global.height());
    m_outline =
        (rect.width() > 0 && rect.height() > 0 && QRectF(0, 0, d.width(), d.height()).intersects(local))
            ? local
            : QRectF();
    update();
}

void DesktopRegionScreenWindow::captureDesktop(Zonecommon::ScreenList const& screens) {
    m_cachedScreenImage = ScreenRegionDescriptors::captureImageOfScreenInRect(screens, m_screen.frame);
    update();
}

void DesktopRegionScreenWindow::releaseDesktop() {
    m_cachedScreenImage = QImage();
    m_outline = QRectF();
}

void DesktopRegionScreenWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!m_cachedScreenImage.isNull())
        painter.drawImage(QPoint(0, 0), m_cachedScreenImage);
    else
        painter.fillRect(rect(), Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(rect(), QColor(0, 0, 0, int(m_desktopAlpha * 255.0 + 0.5)));
    if (m_outline.isEmpty())
        return;
    // A 4-pixel border inside the region's edges, opaque green.
    QColor const green(0, 255, 0);
    QRectF const r = m_outline;
    double const w = 4.0;
    painter.fillRect(QRectF(r.x(), r.y(), r.width(), w), green);
    painter.fillRect(QRectF(r.x(), r.bottom() - w, r.width(), w), green);
    painter.fillRect(QRectF(r.x(), r.y() + w, w, r.height() - 2 * w), green);
    painter.fillRect(QRectF(r.right() - w, r.y() + w, w, r.height() - 2 * w), green);
}

void DesktopRegionController::showDesktopRegion() {
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    m_windows.clear();
    // The cover shows the screen as it is now: on a Wayland desktop the picture an earlier selection
    // froze is let go, and the first of the windows below takes a new one that serves them all (also
    // when the menu opens before any selection).
    WaylandScreenPicture::installWhereNeeded();
    WaylandScreenPicture::forget();
    for (Zonecommon::ScreenInfo const& screen : screens.screens()) {
        QRectF const root = screens.rootFromWindowServer(
            Zonecommon::RectHelpers::flippedRect(screen.frame, screens.primaryHeight()));
        auto window = std::make_unique<DesktopRegionScreenWindow>(screen, root.toAlignedRect());
        // The picture is taken before the cover shows, so it holds what is below.
        window->captureDesktop(screens);
        window->showOverScreen();
        m_windows.push_back(std::move(window));
    }
}

void DesktopRegionController::selectRegion(std::optional<RegionDescriptor> const& region) {
    m_selectedRegion = region;
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    QRectF const rect =
        region ? region->frame().translated(ScreenRegionDescriptors::calcOriginOffset(screens)) : QRectF();
    for (auto const& window : m_windows)
        window->setSelectionRect(rect, screens);
}

void DesktopRegionController::hideDesktopRegion() {
    for (auto const& window : m_windows) {
        window->releaseDesktop();
        window->hide();
    }
}

} // namespace VtEditor
