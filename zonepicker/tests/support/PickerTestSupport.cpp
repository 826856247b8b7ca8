/*
 * Implements the shared helpers of the picker's tests: readiness of the display, waiting while Qt
 * runs, input grabs made as a separate X client, and a small panel with three buttons. The grab
 * helpers each open a connection of their own, because the X server tells clients apart by
 * connection. The display and the XTest client are set up on first use and then shared by the
 * whole program.
 */
#include "support/PickerTestSupport.h"

#include "fixtures/MediaFixtures.h"
#include "zonecommon/platform/X11Images.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>
// Xlib after Qt: its macros break Qt's headers.
#include <X11/Xlib.h>

namespace ZonepickerTest {

// The static initialiser runs once, so the first answer holds for the whole run, and the settings
// folder is in place before the display is asked for.
bool pickerDisplayReady() {
    static bool const ready = [] {
        // The selection's choices go to a settings folder of the tests' own, removed when they end.
        static VtMediaLibTest::ScratchFolder const folder;
        ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
        return ZonecommonTest::displayReady();
    }();
    return ready;
}

// The condition is asked at least once, even with a timeout of 0, and once more when the time is
// up, so a change during the last wait still counts.
bool waitFor(std::function<bool()> const& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return condition();
        QTest::qWait(10);
    }
    return true;
}

void deleteLeftWindows() {
    // Deletions asked for outside any event loop happen only inside one.
    QEventLoop loop;
    // The zero timer fires inside loop.exec(), delivers the pending deletions and ends the loop,
    // so the call returns after one round.
    QTimer::singleShot(0, &loop, [&loop] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loop.quit();
    });
    loop.exec();
}

bool anotherClientCanGrab() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Window const root = DefaultRootWindow(display);
    int const pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync,
                                     None, None, CurrentTime);
    int const keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    // Letting go of a grab that was refused does nothing, so both are released whatever the
    // answers were.
    XUngrabPointer(display, CurrentTime);
    XUngrabKeyboard(display, CurrentTime);
    XCloseDisplay(display);
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

InputHeldElsewhere::InputHeldElsewhere() : m_display(XOpenDisplay(nullptr)) {
    if (m_display == nullptr)
        return;
    Window const root = DefaultRootWindow(m_display);
    // The keyboard is tried only once the pointer is taken; held() is true when both succeeded.
    m_held = XGrabPointer(m_display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                          CurrentTime) == GrabSuccess &&
             XGrabKeyboard(m_display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync(m_display, False);
}

InputHeldElsewhere::~InputHeldElsewhere() {
    letGo();
}

void InputHeldElsewhere::letGo() {
    // A null display marks the grabs as gone, so the destructor can call this again after a test
    // did.
    if (m_display == nullptr)
        return;
    XUngrabPointer(m_display, CurrentTime);
    XUngrabKeyboard(m_display, CurrentTime);
    XCloseDisplay(m_display);
    m_display = nullptr;
    m_held = false;
}

QImage grabScreen() {
    return Zonecommon::X11Images::grabRoot(QRect(0, 0, 1920, 1080));
}

TestPostPanel::TestPostPanel() : m_window(std::make_unique<QWidget>()) {
    m_window->setWindowTitle(QStringLiteral("Post selection"));
    // The window owns the layout and the buttons; the raw button pointers last as long as
    // m_window.
    auto* layout = new QHBoxLayout(m_window.get());
    m_record = new QPushButton(QStringLiteral("Record"), m_window.get());
    m_redo = new QPushButton(QStringLiteral("Redo"), m_window.get());
    m_cancel = new QPushButton(QStringLiteral("Cancel"), m_window.get());
    layout->addWidget(m_record);
    layout->addWidget(m_redo);
    layout->addWidget(m_cancel);
    m_window->resize(300, 60);
    // The delegate is looked up at the click, so it may be set after construction; without one a
    // click does nothing.
    QObject::connect(m_record, &QPushButton::clicked, [this] {
        if (m_delegate != nullptr)
            m_delegate->select();
    });
    QObject::connect(m_redo, &QPushButton::clicked, [this] {
        if (m_delegate != nullptr)
            m_delegate->redoSelection();
    });
    QObject::connect(m_cancel, &QPushButton::clicked, [this] {
        if (m_delegate != nullptr)
            m_delegate->cancelSelection();
    });
}

TestPostPanel::~TestPostPanel() = default;

QPoint TestPostPanel::centreOf(QWidget* button) {
    return button->mapToGlobal(button->rect().center());
}

KryCaptureTest::XTestClient& pointer() {
    static KryCaptureTest::XTestClient client;
    return client;
}

QPointF polledLocationOf(QPoint rootPixel) {
    // Root y runs down and polled y up on a screen 1080 high: root row 0 reads as 1079, row 1079
    // as 0.
    return {double(rootPixel.x()), 1080.0 - rootPixel.y() - 1};
}

} // namespace ZonepickerTest
