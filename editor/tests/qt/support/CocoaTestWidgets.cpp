/*
 * Sends synthetic mouse and wheel input to shown widgets and drains Qt's event queue between
 * steps. Button and move events go to the top-level window in window coordinates, so Qt itself
 * picks the widget that receives them, while wheel turns go straight to the view. The view's
 * window needs its native handle first, so showAndExpose comes before the mouse helpers.
 */
#include "qt/support/CocoaTestWidgets.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace VtEditorCocoaTest {

void showAndExpose(VtEditor::CocoaWidget& widget) {
    widget.show();
    QWidget* window = widget.view()->window();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << "the widget's window was not shown";
    QApplication::processEvents();
}

void settle() {
    QApplication::processEvents();
    // processEvents leaves DeferredDelete events queued when no event loop is running, so they are
    // sent explicitly; the second pass then runs whatever those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

namespace {

QWindow* windowOf(QWidget* view) {
    return view->window()->windowHandle();
}

QPoint inWindow(QWidget* view, QPoint const& position) {
    return view->mapTo(view->window(), position);
}

} // namespace

void press(QWidget* view, QPoint const& position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(windowOf(view), button, modifiers, inWindow(view, position));
}

void move(QWidget* view, QPoint const& position) {
    QTest::mouseMove(windowOf(view), inWindow(view, position));
}

void release(QWidget* view, QPoint const& position, Qt::MouseButton button) {
    QTest::mouseRelease(windowOf(view), button, Qt::NoModifier, inWindow(view, position));
}

void doubleClick(QWidget* view, QPoint const& position) {
    QTest::mouseDClick(windowOf(view), Qt::LeftButton, Qt::NoModifier, inWindow(view, position));
}

void wheel(QWidget* view, QPoint const& position, QPoint const& angleDelta, Qt::KeyboardModifiers modifiers) {
    // The pixel delta is null, so only the angle delta carries the turn; 120 is one notch of an
    // ordinary wheel.
    QWheelEvent event(QPointF(position), view->mapToGlobal(QPointF(position)), QPoint(), angleDelta,
                      Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    // As QTest delivers its own input: sendEvent would take the spontaneity away again.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(view, &event);
}

void closeMenu(QWidget* view) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        menu->close();
    QApplication::processEvents();
    // Sent whether or not a menu was open, so that the right button does not count as held during
    // later input.
    release(view, QPoint(0, 0), Qt::RightButton);
}

int visibleFailureAlerts(bool close) {
    QApplication::processEvents();
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(top);
        // Matching on the object name leaves other message boxes uncounted and open; a hidden
        // alert that still exists is passed over too.
        if (!box || !box->isVisible() || box->objectName() != "operationFailureAlert")
            continue;
        ++count;
        if (close)
            box->close();
    }
    QApplication::processEvents();
    return count;
}

} // namespace VtEditorCocoaTest
