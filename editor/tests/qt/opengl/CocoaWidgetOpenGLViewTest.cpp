/*
 * Puts a CocoaWidgetOpenGLView subclass into a window on a private X display and checks its
 * picture and the events it passes on. The fixture builds a window widget, a FileTaker and a 200
 * by 100 view inside the window, then attaches the FileTaker to the view. Tests send mouse, wheel,
 * resize and drop events to the view and read what the two recording widgets noted. An event the
 * view does not keep for its own widget can show up at the window, so both records matter.
 */
#include "editor/qt/widgets/CocoaWidgetOpenGLView.h"

#include "editor/qt/widgets/CocoaWidgetViewDragHandler.h"
#include "qt/support/CocoaTestWidgets.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <gtest/gtest.h>

using VtEditor::CocoaWidgetOpenGLView;
using VtEditor::Point;
using VtEditor::Rect;
using VtEditor::Size;
using VtEditor::Widget;
using VtEditorCocoaTest::RecordingWidget;

namespace {

// Clears itself to one colour with OpenGL.
class ClearingView : public CocoaWidgetOpenGLView {
public:
    ClearingView(QRect const& frame, QWidget* parent) : CocoaWidgetOpenGLView(frame, parent) {}

protected:
    void paintGL() override {
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(0.0f, 0.5f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
};

// A widget that takes dragged files.
class FileTaker : public RecordingWidget {
public:
    explicit FileTaker(Rect const& geometry) : RecordingWidget(geometry, nullptr) {}
    std::vector<std::string> heard;
    bool fileDragEntered(std::vector<std::string> const&, Point const&) override {
        // The answer true accepts the drag. The drop test depends on it, as it expects the enter
        // event to come back accepted.
        heard.push_back("entered");
        return true;
    }
    bool fileDragDropped(Point const&) override {
        heard.push_back("dropped");
        return true;
    }
};

std::vector<std::string> names(std::vector<VtEditorCocoaTest::Recorded> const& events) {
    std::vector<std::string> result;
    for (auto const& event : events)
        result.push_back(event.what);
    return result;
}

// OpenGL needs a real display: these run on a private Xvfb.
class CocoaWidgetOpenGLViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without the display no application is made here. SetUp meets the same condition with
        // VT_REQUIRE_XVFB before it touches any widget.
        if (!KryCaptureTest::XvfbServer::shared().running())
            return;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Qt picks its platform plug-in when the application object is constructed, so
        // QT_QPA_PLATFORM has to be set before this call.
        VtEditorCocoaTest::qtApplication();
    }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        m_window = new RecordingWidget(Rect(100, 100, 400, 300), nullptr, Qt::black);
        m_window->takesPresses = false;
        VtEditorCocoaTest::showAndExpose(*m_window);
        m_core = new FileTaker(Rect(0, 0, 10, 10));
        // The flag is off on purpose: the press test still expects the drags and the release to
        // follow the "down".
        m_core->takesPresses = false;
        m_view = new ClearingView(QRect(50, 40, 200, 100), m_window->view());
        m_view->setWidget(m_core);
        m_view->show();
        // A failure here ends SetUp with all three pointers set, so TearDown can still take
        // everything down.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window->view()->window()));
        QApplication::processEvents();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped early, and then no widget exists yet.
        if (!m_window)
            return;
        VtEditorCocoaTest::visibleFailureAlerts(true);
        // The view lets go of the widget before either is deleted. The view is a Qt child of the
        // window's view, so it must go before the window, which would otherwise delete it a second
        // time.
        m_view->setWidget(nullptr);
        delete m_view;
        Widget::deleteWidget(m_core);
        Widget::deleteWidget(m_window);
        VtEditorCocoaTest::settle();
    }

    RecordingWidget* m_window = nullptr;
    FileTaker* m_core = nullptr;
    ClearingView* m_view = nullptr;
};

TEST_F(CocoaWidgetOpenGLViewTest, TheViewShowsWhatItDrewWithOpenGL) {
    QImage const frame = m_view->grabFramebuffer();
    // The grabbed picture is measured in device pixels, so this size holds at a scale factor of 1.
    ASSERT_EQ(frame.size(), QSize(200, 100));
    QColor const pixel = frame.pixelColor(100, 50);
    EXPECT_EQ(pixel.red(), 0);
    // A green of 0.5 is 127.5 of 255, which may be stored as 127 or 128.
    EXPECT_NEAR(pixel.green(), 128, 1);
    EXPECT_EQ(pixel.blue(), 255);
}

TEST_F(CocoaWidgetOpenGLViewTest, EveryPressReachesTheWidgetWhichThenGetsTheDragsAndTheRelease) {
    VtEditorCocoaTest::press(m_view, QPoint(10, 20));
    VtEditorCocoaTest::move(m_view, QPoint(30, 25));
    VtEditorCocoaTest::release(m_view, QPoint(30, 25));
    VtEditorCocoaTest::press(m_view, QPoint(12, 22), Qt::RightButton);
    VtEditorCocoaTest::release(m_view, QPoint(12, 22), Qt::RightButton);
    ASSERT_EQ(names(m_core->events), (std::vector<std::string>{"down", "dragged", "up", "down", "up"}));
    // Positions arrive in the view's own coordinates, without its offset of (50, 40) in the
    // window.
    EXPECT_EQ(m_core->events[0].pos, Point(10, 20));
    EXPECT_EQ(m_core->events[0].button, 1);
    EXPECT_EQ(m_core->events[1].pos, Point(30, 25));
    EXPECT_EQ(m_core->events[3].button, 2);
    EXPECT_TRUE(m_window->events.empty());
}

TEST_F(CocoaWidgetOpenGLViewTest, WithoutAWidgetEventsGoOnToTheParent) {
    m_view->setWidget(nullptr);
    m_window->takesPresses = true;
    VtEditorCocoaTest::press(m_view, QPoint(10, 20));
    VtEditorCocoaTest::release(m_view, QPoint(10, 20));
    EXPECT_TRUE(m_core->events.empty());
    ASSERT_FALSE(m_window->events.empty());
    // The parent sees its own coordinates: (10, 20) plus the view's origin (50, 40) gives (60,
    // 60).
    EXPECT_EQ(m_window->events[0].pos, Point(60, 60));
}

TEST_F(CocoaWidgetOpenGLViewTest, WheelAndHoverReachTheWidget) {
    VtEditorCocoaTest::wheel(m_view, QPoint(10, 10), QPoint(0, 240), Qt::ControlModifier);
    ASSERT_EQ(m_core->events.size(), 1u);
    // For a wheel event the recorded position holds the scroll distance, not the pointer: a Qt
    // angle delta of 240 is two steps of 120.
    EXPECT_EQ(m_core->events[0].pos, Point(0, 2));
    EXPECT_EQ(m_core->events[0].modifiers, 4);

    m_core->setReceivesMouseMoveEvents(true);
    m_view->resize(201, 100);
    QApplication::processEvents();
    VtEditorCocoaTest::move(m_view, QPoint(40, 30));
    ASSERT_EQ(m_core->events.size(), 2u);
    EXPECT_EQ(m_core->events[1].what, "moved");
    EXPECT_EQ(m_core->events[1].pos, Point(40, 30));
}

TEST_F(CocoaWidgetOpenGLViewTest, OnlyARealChangeOfSizeIsReportedWithTheSizeBefore) {
    m_view->move(60, 50);
    QApplication::processEvents();
    EXPECT_TRUE(m_core->resizes.empty());
    m_view->resize(220, 90);
    QApplication::processEvents();
    // The widget hears the size it had before, 200 by 100, and not the new 220 by 90.
    EXPECT_EQ(m_core->resizes, std::vector<Size>{Size(200, 100)});
    m_view->resize(220, 90);
    QApplication::processEvents();
    EXPECT_EQ(m_core->resizes.size(), 1u);
}

TEST_F(CocoaWidgetOpenGLViewTest, AnExceptionFromTheWidgetIsShownOncePerGesture) {
    m_core->throwsIn = "dragged";
    VtEditorCocoaTest::press(m_view, QPoint(10, 20));
    VtEditorCocoaTest::move(m_view, QPoint(20, 20));
    VtEditorCocoaTest::move(m_view, QPoint(30, 20));
    VtEditorCocoaTest::release(m_view, QPoint(30, 20));
    // The second drag is still delivered after the first one threw, and only the alert is held
    // back.
    EXPECT_EQ(names(m_core->events), (std::vector<std::string>{"down", "dragged", "dragged", "up"}));
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
    m_core->throwsIn = "down";
    VtEditorCocoaTest::press(m_view, QPoint(10, 20));
    VtEditorCocoaTest::release(m_view, QPoint(10, 20));
    // A new press begins a new gesture, so its exception is shown again.
    EXPECT_EQ(VtEditorCocoaTest::visibleFailureAlerts(true), 1);
}

TEST_F(CocoaWidgetOpenGLViewTest, DroppedFilesReachTheWidget) {
    // Both events only point to this data, so it has to outlive them.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/movie.mp4")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPoint(12, 10), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(m_core->heard, (std::vector<std::string>{"entered", "dropped"}));
}

} // namespace
