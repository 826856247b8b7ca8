// The first region selection of a process, on a private Xvfb with openbox and Qt on it through xcb:
// another window (drawn by its program whenever the server asks) lies under the project window and
// the recorder window; Record, clicked through XTest, hides the recorder window and minimises the
// project window, and the frozen screen and the other window's picture show that window, not the
// editor's. A test program of its own: no earlier test of the process may have had the X server keep
// window pictures, as the editor's first recorder window does.
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/recorder/RecorderRegionSelection.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/widgets/TogglePopup.h"
#include "qt/support/QtTestApplication.h"
#include "support/TestFolder.h"
#include "support/XTestClient.h"
#include "support/XvfbServer.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/platform/InputGrab.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace VtEditor;

namespace {

QColor const kOtherProgram(200, 30, 180);

// A window whose program draws it in one colour on every request of the server.
class PaintedWindow : public QWidget {
public:
    PaintedWindow(QColor colour, QRect geometry) : QWidget(nullptr, Qt::Window), m_colour(colour) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// The shell's part of Record: it minimises the project window, as the application delegate minimises
// every project window.
class MinimisingShell : public RecorderApplication {
public:
    explicit MinimisingShell(QWidget* project) : m_project(project) { setRecorder(this); }
    ~MinimisingShell() override { setRecorder(nullptr); }
    void minimizeWindows() override { m_project->showMinimized(); }
    void startRecording() override {}
    void runCountDown() override {}
    void countdownEnded() override {}
    void abortRecording() override {}
    void startOverRecording() override {}
    void toggleRecording() override {}
    void shouldStopRecording() override {}

private:
    QWidget* m_project;
};

bool shownOnScreen(QWidget& widget) {
    return QTest::qWaitForWindowExposed(&widget, 10000);
}

// The rectangle's pixels of the picture (whose top-left lies at `origin` on the root) that are not the
// other program's colour, every fourth pixel each way; -1 when the picture does not cover it.
int pixelsNotOfTheOtherProgram(QImage const& picture, QPoint origin, QRect rootRect) {
    QRect const area = rootRect.translated(-origin);
    if (!picture.rect().contains(area))
        return -1;
    int wrong = 0;
    for (int y = area.top(); y <= area.bottom(); y += 4)
        for (int x = area.left(); x <= area.right(); x += 4)
            wrong += QColor(picture.pixel(x, y)).rgb() != kOtherProgram.rgb() ? 1 : 0;
    return wrong;
}

QRect rootRectOf(QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST(FirstRegionSelection, TheFrozenScreenAndTheWindowPicturesShowWhatTheEditorsWindowsCovered) {
    auto& server = KryCaptureTest::XvfbServer::shared();
    if (!server.running() || !server.ensureWindowManager())
        GTEST_SKIP() << "no X server with a window manager: " << server.why();
    ::setenv("XDG_CONFIG_HOME", KryCaptureTest::freshTestFolder("editor-first-region-selection").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    VtEditorCocoaTest::qtApplication();
    KryCaptureTest::XTestClient pointer;
    ASSERT_TRUE(pointer.connected());
    pointer.moveTo(1900, 1070);
    for (char const* key : {"ScreenRecordType", "LastRegion", "RecentRegions", "RecordMicFlag"})
        UserDefaults::standard().removeObject(key);

    PaintedWindow other(kOtherProgram, QRect(100, 100, 1000, 760));
    other.show();
    ASSERT_TRUE(shownOnScreen(other));
    PaintedWindow project(QColor(40, 40, 48), QRect(160, 170, 640, 420));
    project.show();
    ASSERT_TRUE(shownOnScreen(project));
    MinimisingShell shell(&project);

    RecorderWindowController::setSelectionStarter(RecorderRegionSelection::starter());
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    window.showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 5000));
    ASSERT_TRUE(shownOnScreen(window));
    window.move(500, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rootRectOf(window).topLeft().x() >= 500; }, 5000));
    window.setRecordSoundInput(false);
    window.zonepickerWillDisplayTogglePopUp();
    for (QAction* item : window.zonepicker()->menu()->actions())
        if (item->text() == "Custom Region")
            item->trigger();
    ASSERT_EQ(window.typeOfScreenRecording(), RecorderWindowController::CustomRegion);
    QRect const recorderRect = rootRectOf(window);
    QRect const projectRect = rootRectOf(project);
    QRect const otherRect = rootRectOf(other);
    ASSERT_TRUE(otherRect.contains(recorderRect) && otherRect.contains(projectRect))
        << "the editor's windows lie over the other window";

    QPoint const record = window.recordButton()->mapToGlobal(window.recordButton()->rect().center());
    pointer.moveTo(record.x(), record.y());
    pointer.click(1);
    Zonepicker::Zonepicker* core = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            RecorderRegionSelection* selection = RecorderRegionSelection::current();
            core = selection ? dynamic_cast<Zonepicker::Zonepicker*>(selection->controller().selector())
                             : nullptr;
            return core && Zonepicker::InputGrab::held();
        },
        10000));
    Zonepicker::ZonepickerController const& controller = RecorderRegionSelection::current()->controller();

    // The frozen screen: where the recorder window and the project window were, the other window.
    ASSERT_FALSE(controller.screenImages().empty());
    QImage const screen = controller.screenImages().front();
    EXPECT_EQ(pixelsNotOfTheOtherProgram(screen, QPoint(0, 0), recorderRect), 0)
        << "the recorder window shows";
    EXPECT_EQ(pixelsNotOfTheOtherProgram(screen, QPoint(0, 0), projectRect), 0) << "the project window shows";

    // The other window's picture, as window picking shows it: its own pixels under both.
    Zonecommon::WindowInfo const* picked = nullptr;
    for (Zonecommon::WindowInfo const& info : controller.windowInfos())
        if (static_cast<WId>(info.windowID()) == other.winId())
            picked = &info;
    ASSERT_NE(picked, nullptr) << "the other window is in the window list";
    // The picture is the window's frame: the content lies where the frame's decorations end.
    QImage const picture = picked->image();
    QPoint const frameOrigin = other.frameGeometry().topLeft();
    EXPECT_EQ(pixelsNotOfTheOtherProgram(picture, frameOrigin, recorderRect), 0)
        << "the window's picture holds the recorder window";
    EXPECT_EQ(pixelsNotOfTheOtherProgram(picture, frameOrigin, projectRect), 0)
        << "the window's picture holds the project window";

    // Escape ends the selection and the recorder window comes back.
    pointer.keyDown("Escape");
    pointer.keyUp("Escape");
    EXPECT_TRUE(QTest::qWaitFor([] { return RecorderRegionSelection::current() == nullptr; }, 10000));
    RecorderWindowController::releaseSharedWindow();
    RecorderWindowController::setSelectionStarter({});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
