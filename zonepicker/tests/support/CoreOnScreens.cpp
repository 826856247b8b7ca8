/*
 * Stands up a picker core over a screen list of the test's choosing, with one flat picture and one
 * desktop window for each screen, and drives it by hand. The constructor wires controller,
 * pictures, windows and core together. From then on the core reads the pointer from m_location,
 * which each helper sets before it polls or sends. Tests give places as the poll will read them;
 * event() turns such a place into the root and window positions that a mouse event carries.
 */
#include "support/CoreOnScreens.h"

#include "zonecommon/windows/WindowLevels.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QApplication>

namespace ZonepickerTest {

using Zonecommon::RootScreenGeometry;
using Zonecommon::ScreenList;

ScreenList oneScreen(double width, double height) {
    QRect const frame(0, 0, int(width), int(height));
    return ScreenList::fromRootGeometries({{frame, frame, QStringLiteral("one")}});
}

ScreenList sideBySide(QSizeF first, QSizeF second) {
    // Bottoms level: in screen coordinates both start at y 0.
    QRect const a(0, 0, int(first.width()), int(first.height()));
    // Root y runs down, so level bottoms give the second screen its own top: with the defaults 900
    // - 1080 = -180, and -180 + 1080 ends at 900 like the first.
    QRect const b(int(first.width()), int(first.height() - second.height()), int(second.width()),
                  int(second.height()));
    return ScreenList::fromRootGeometries(
        {{a, a, QStringLiteral("first")}, {b, b, QStringLiteral("second")}});
}

CoreOnScreens::CoreOnScreens(ScreenList screens, std::shared_ptr<Zonepicker::CaptureOptions> options,
                             std::vector<Zonecommon::WindowInfo> windows)
    : m_options(std::move(options)), m_screens(std::move(screens)) {
    // The controller keeps the listener's address and the core is given the controller's, so they
    // are made in this order and taken down in the reverse one.
    m_controller = std::make_unique<Zonepicker::ZonepickerController>(&m_listener, m_options);
    m_controller->setScreens(m_screens);
    for (auto const& screen : m_screens.screens()) {
        // One pixel per point; a new QImage holds undefined pixels until it is filled.
        QImage picture(screen.frame.size().toSize(), QImage::Format_RGB32);
        picture.fill(QColor(90, 120, 150));
        m_pictures.push_back(picture);
        Zonecommon::WindowInfo desktop;
        desktop.setWindowID(0);
        desktop.setWindowLevel(Zonecommon::WindowLevel::desktop);
        desktop.setFrame(screen.frame);
        desktop.setImage(picture);
        // The desktops go in behind the windows the test passed.
        windows.push_back(desktop);
    }
    // Moved only after the loop, which still adds to the list.
    m_windows = std::make_shared<std::vector<Zonecommon::WindowInfo>>(std::move(windows));
    m_core = Zonepicker::Zonepicker::create(m_controller.get(), &m_pictures, m_windows, m_options, m_screens);
    m_core->setMouseLocationSource([this] { return m_location; });
    m_core->giveScreenImagesToViews();
    m_core->setAspectGridsShow(true);
    // Shown, as in a selection: releases on hidden windows are ignored.
    m_core->showWindows();
}

CoreOnScreens::~CoreOnScreens() {
    // Reset by hand, core first, so that both are gone before the windows they left for deletion
    // are deleted.
    m_core.reset();
    m_controller.reset();
    deleteLeftWindows();
}

void CoreOnScreens::pollAt(QPointF polled) {
    // The poll takes one point off: polled (100, 200) needs the pointer at (100, 201).
    m_location = QPointF(polled.x(), polled.y() + 1);
    m_core->pollMouse();
}

QMouseEvent CoreOnScreens::event(QEvent::Type type, QPointF polled, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers modifiers) {
    // The pointer goes along with the event, so a handler that reads it finds the same place. On a
    // primary screen 1080 high with its origin at 0, polled y 200 becomes root y 1080 - 200 - 1 =
    // 879.
    m_location = QPointF(polled.x(), polled.y() + 1);
    // The root pixel of that screen location.
    QPointF const root(polled.x() + m_screens.primaryRootOrigin().x(),
                       m_screens.primaryHeight() - polled.y() - 1 + m_screens.primaryRootOrigin().y());
    // A move has no button of its own in Qt; the held ones travel in buttons.
    Qt::MouseButton const button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QPointF const local = root - QPointF(m_core->view(0)->window()->geometry().topLeft());
    return QMouseEvent(type, local, local, root, button, buttons, modifiers);
}

void CoreOnScreens::send(QMouseEvent& made) {
    // Through the first overlay, which hands it on to the core as a real one would.
    QApplication::sendEvent(m_core->view(0), &made);
}

void CoreOnScreens::press(QPointF polled, Qt::KeyboardModifiers modifiers) {
    QMouseEvent made = event(QEvent::MouseButtonPress, polled, Qt::LeftButton, modifiers);
    send(made);
}

void CoreOnScreens::dragTo(QPointF polled) {
    QMouseEvent made = event(QEvent::MouseMove, polled, Qt::LeftButton, Qt::NoModifier);
    send(made);
    m_core->pollMouse();
}

void CoreOnScreens::release(QPointF polled) {
    // Qt's button state is the one after the event, so a release of the last button carries none.
    QMouseEvent made = event(QEvent::MouseButtonRelease, polled, Qt::NoButton, Qt::NoModifier);
    send(made);
}

void CoreOnScreens::pressHandledLate(QPointF polled, QPointF pointerByThen) {
    QMouseEvent made = event(QEvent::MouseButtonPress, polled, Qt::LeftButton, Qt::NoModifier);
    // Must follow event(), which sets m_location itself: the event keeps the old place while the
    // core reads the new one.
    m_location = QPointF(pointerByThen.x(), pointerByThen.y() + 1);
    send(made);
}

void CoreOnScreens::releaseHandledLate(QPointF polled, QPointF pointerByThen) {
    QMouseEvent made = event(QEvent::MouseButtonRelease, polled, Qt::NoButton, Qt::NoModifier);
    m_location = QPointF(pointerByThen.x(), pointerByThen.y() + 1);
    send(made);
}

} // namespace ZonepickerTest
