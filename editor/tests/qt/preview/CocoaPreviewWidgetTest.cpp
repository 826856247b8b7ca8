#include "editor/qt/widgets/CocoaPreviewWidget.h"

#include "PreviewCanvasFixture.h"
#include "editor/core/preview/ReactiveDirtyTender.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/application/CocoaExecutor.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/POPreview.h"
#include "engine/playback/PostRenderer.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/project/InternalProject.h"
#include "rendering/gl/OpenGL.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using VtEditor::CocoaOpenGLPreviewView;
using VtEditor::CocoaPreviewWidget;
using VtEditor::Rect;
using VtEditorPreviewTest::barColour;
using VtEditorPreviewTest::kLowerHalf;
using VtEditorPreviewTest::near;
using VtEditorPreviewTest::show;
using VtEditorPreviewTest::waitFor;

namespace {

constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 240;
constexpr long long kTicksPerSecond = 30;

// Fills a square of the frame, in window pixels from the lower left corner, with one colour.
class SquarePainter : public VtRenderLib::PostRenderer {
public:
    void render(long long, VtRenderLib::ProjectRenderInfo const&) override {
        glEnable(GL_SCISSOR_TEST);
        glScissor(10, 10, 20, 20);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

// Keeps the tick of every frame the preview renders: its post-renderers run once a frame.
class FrameLog : public VtRenderLib::PostRenderer {
public:
    void render(long long time, VtRenderLib::ProjectRenderInfo const&) override {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_ticks.push_back(time);
    }
    std::vector<long long> ticks() const {
        std::lock_guard<std::mutex> const lock(m_mutex);
        return m_ticks;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<long long> m_ticks;
};

// A project window of the test's own (the editor's window keeps the registered rendering the same
// way) with the canvas widget the Qt factory makes, over a real project of colour bars. The test
// fits the canvas as the canvas controller does.
class CocoaPreviewWidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { VtEditorPreviewTest::startCanvasSuite(); }
    void SetUp() override {
        VT_REQUIRE_XVFB();
        shown = std::make_unique<VtEditorPreviewTest::CanvasWindow>(400, 300, kCanvasWidth, kCanvasHeight, 2);
        canvas = shown->canvas;
        window = shown->window;
        tender = shown->tender;
        playhead = shown->playhead;
    }
    void TearDown() override { shown.reset(); }

    VtEditor::PreviewWidgetInfo info() const { return shown->info(); }
    void initialize(VtEditor::PreviewWidgetInfo const& with) { shown->initialize(with); }
    // Initialises the canvas with the editor window's own tender over the playhead and `scale`,
    // telling through the program's executor, and waits for its first frame.
    bool initializeWithTheWindowsTender() {
        VtEditor::PreviewWidgetInfo with = info();
        with.dirtyTender =
            std::shared_ptr<VtEditor::ReactiveDirtyTender>(VtEditor::ReactiveDirtyTender::create(
                nullptr, nullptr, nullptr, playhead, nullptr, scale, nullptr, &executor));
        initialize(with);
        return waitForFrame(0);
    }
    // The same, then shows the frame of kStep.
    bool showTheStepWithTheWindowsTender() {
        if (!initializeWithTheWindowsTender())
            return false;
        playhead->setPlayheadTime(kStep);
        return waitForFrame(kStep);
    }

    CocoaOpenGLPreviewView* view() const { return canvas->previewView(); }

    // Waits until a frame of that playhead time is painted at the canvas's size, after `after`
    // frames were painted.
    bool waitForFrame(long long time, long long after = 0) {
        return waitFor([&] {
            return view()->paintedFrames() > after && view()->paintedFrameTime() == time &&
                   view()->framebufferSize() == view()->size();
        });
    }

    QImage grab() const { return canvas->view()->grab().toImage(); }

    // What differs from the bars of that second and the grey beneath them where the fitted canvas
    // puts them, and from the preview's grey around the canvas; empty when nothing does.
    static std::string barsMismatch(QImage const& image, int second) {
        double const width = image.width();
        double const height = image.height();
        double const aspect = double(kCanvasHeight) / kCanvasWidth;
        double const fitted = height - 10 < (width - 10) * aspect ? (height - 10) / aspect : width - 10;
        double const scale = fitted / kCanvasWidth;
        double const left = (width - kCanvasWidth * scale) / 2;
        double const top = (height - kCanvasHeight * scale) / 2;
        std::string found;
        auto check = [&](int x, int y, QColor const& expected, int tolerance) {
            QColor const seen = image.pixelColor(x, y);
            if (!near(seen, expected, tolerance))
                found += " (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + show(seen) +
                         " not " + show(expected) + ";";
        };
        for (int bar = 0; bar < VtEditorPreviewTest::kBars; ++bar) {
            int const x = int(left + (bar + 0.5) * kCanvasWidth / VtEditorPreviewTest::kBars * scale);
            check(x, int(top + kCanvasHeight * scale / 4), barColour(bar, second), 12);
            check(x, int(top + kCanvasHeight * scale * 3 / 4), kLowerHalf, 12);
        }
        check(1, 1, QColor(52, 52, 52), 3);
        return found;
    }

    // Waits until the grabbed canvas shows the bars of that second (a frame drawn before the last
    // change may still be on its way), then checks them.
    void expectBarsShown(int second) {
        waitFor([&] { return barsMismatch(grab(), second).empty(); });
        EXPECT_EQ(barsMismatch(grab(), second), "");
    }

    // Waits until the pixel shows the colour, then checks it.
    void expectPixelShown(QPoint const& at, QColor const& colour, int tolerance) {
        waitFor([&] { return near(grab().pixelColor(at), colour, tolerance); });
        EXPECT_TRUE(near(grab().pixelColor(at), colour, tolerance)) << show(grab().pixelColor(at));
    }

    std::unique_ptr<VtEditorPreviewTest::CanvasWindow> shown;
    VtEditorPreviewTest::RegistryWindow* window = nullptr;
    CocoaPreviewWidget* canvas = nullptr;
    std::shared_ptr<VtEditorPreviewTest::WatchingTender> tender;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    VtEditor::CocoaExecutor executor;
    std::shared_ptr<VtEditor::SharedValue<double>> scale =
        std::make_shared<VtEditor::SharedValue<double>>(1.0);
    static constexpr long long kStep = kTicksPerSecond + 15;
};

TEST_F(CocoaPreviewWidgetTest, BeforeInitialisingThereIsNoPreviewAndTheCanvasKeepsItsCoreShape) {
    EXPECT_EQ(canvas->preview(), nullptr);
    EXPECT_EQ(canvas->renderQueue(), nullptr);
    EXPECT_TRUE(canvas->renderingEnabled());
    EXPECT_FALSE(canvas->shouldPreserveAspectRatio());
    EXPECT_EQ(canvas->widgetType(), "PreviewWidget");
    EXPECT_EQ(canvas->upperLeftCorner(), VtEditor::Point(0, 300));
    // Adding a post-renderer without a preview does nothing.
    canvas->addPostRenderer(std::make_shared<SquarePainter>());
    EXPECT_EQ(window->registered(), nullptr);
}

TEST_F(CocoaPreviewWidgetTest, ShowsTheProjectsFrameFittedInTheCanvas) {
    initialize(info());
    ASSERT_NE(canvas->preview(), nullptr);
    EXPECT_EQ(canvas->renderQueue(), canvas->preview()->renderQueue());
    ASSERT_TRUE(waitForFrame(0)) << "frames painted: " << view()->paintedFrames();
    QImage const image = grab();
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(barsMismatch(image, 0), "");
}

TEST_F(CocoaPreviewWidgetTest, ASeekShowsTheNewFrame) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    long long const painted = view()->paintedFrames();
    playhead->setPlayheadTime(kTicksPerSecond + 15);
    ASSERT_TRUE(waitForFrame(kTicksPerSecond + 15, painted)) << "painted time " << view()->paintedFrameTime();
    EXPECT_EQ(barsMismatch(grab(), 1), "");
}

TEST_F(CocoaPreviewWidgetTest, AChangeTwoWatchersHearInOneEventRendersOneFrame) {
    ASSERT_TRUE(initializeWithTheWindowsTender());
    auto const frames = std::make_shared<FrameLog>();
    canvas->addPostRenderer(frames);
    // One event of the main thread: the playhead moves (the tender and the preview hear of it), the
    // render thread has time for refreshes, and the preview scale is told too.
    long long const step = kStep;
    playhead->setPlayheadTime(step);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    scale->notify();
    ASSERT_TRUE(waitForFrame(step)) << "painted time " << view()->paintedFrameTime();
    // The next step's frame comes after it, and nothing between them.
    playhead->setPlayheadTime(step + 1);
    ASSERT_TRUE(waitFor([&] {
        std::vector<long long> const ticks = frames->ticks();
        return std::find(ticks.begin(), ticks.end(), step + 1) != ticks.end();
    }));
    std::vector<long long> ticks = frames->ticks();
    // Frames of the first tick may still have been on their way as the log was added.
    ticks.erase(std::remove(ticks.begin(), ticks.end(), 0), ticks.end());
    EXPECT_EQ(ticks, (std::vector<long long>{step, step + 1}));
    canvas->removePostRenderer(frames);
}

TEST_F(CocoaPreviewWidgetTest, AFrameAskedForWhileTheViewWasHiddenIsRenderedOnceAsItShows) {
    ASSERT_TRUE(showTheStepWithTheWindowsTender());
    view()->hide();
    QApplication::processEvents();
    // A change while the view is hidden, told and asked about by refreshes.
    scale->notify();
    QTest::qWait(100);
    auto const frames = std::make_shared<FrameLog>();
    canvas->addPostRenderer(frames);
    // One event: another change, then the view shows and paints, and the render thread has time to
    // render the frame it held; the frame shows both changes.
    scale->notify();
    view()->show();
    view()->repaint();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(waitFor([&] { return !frames->ticks().empty(); }));
    QTest::qWait(300);
    EXPECT_EQ(frames->ticks(), std::vector<long long>{kStep});
    canvas->removePostRenderer(frames);
}

TEST_F(CocoaPreviewWidgetTest, AChangeToldInTheEventThatShutsTheWindowRendersNothing) {
    ASSERT_TRUE(showTheStepWithTheWindowsTender());
    shown->fitter.reset();
    auto const frames = std::make_shared<FrameLog>();
    canvas->addPostRenderer(frames);
    // The window shuts down: a change told in that event waits for its end, and the resize that
    // follows takes it back with the view's own request.
    canvas->informTextEditingOfShutdown();
    scale->notify();
    canvas->setGeometry(Rect(0, 0, 360, 280));
    QTest::qWait(300);
    EXPECT_EQ(frames->ticks(), std::vector<long long>{});
    canvas->removePostRenderer(frames);
}

TEST_F(CocoaPreviewWidgetTest, ASeekLandingAsARefreshBeginsIsShown) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    long long const painted = view()->paintedFrames();
    // The user's seek is taken on the main thread while the next refresh asks whether to draw.
    tender->beforeNextAsk([&] {
        QMetaObject::invokeMethod(
            qApp, [&] { playhead->setPlayheadTime(kTicksPerSecond + 15); }, Qt::BlockingQueuedConnection);
    });
    ASSERT_TRUE(waitForFrame(kTicksPerSecond + 15, painted)) << "painted time " << view()->paintedFrameTime();
    EXPECT_EQ(barsMismatch(grab(), 1), "");
}

TEST_F(CocoaPreviewWidgetTest, ResizingKeepsTheCanvasFitted) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    long long const painted = view()->paintedFrames();
    // Narrower than the canvas's shape: the width now decides the fit.
    canvas->setGeometry(Rect(0, 0, 320, 280));
    QApplication::processEvents();
    ASSERT_EQ(view()->size(), QSize(320, 280));
    ASSERT_TRUE(waitForFrame(0, painted));
    ASSERT_EQ(grab().size(), QSize(320, 280));
    expectBarsShown(0);
}

TEST_F(CocoaPreviewWidgetTest, AViewResizedWhileItsFirstFramebufferIsMadeShowsItsFrameAtItsNewSize) {
    initialize(info());
    // The first paint has the framebuffer's storage made on a thread of its own; the view is resized
    // before that storage is there.
    view()->repaint();
    canvas->setGeometry(Rect(0, 0, 320, 280));
    ASSERT_EQ(view()->size(), QSize(320, 280));
    ASSERT_TRUE(waitForFrame(0)) << "framebuffer " << view()->framebufferSize().width() << "x"
                                 << view()->framebufferSize().height();
    ASSERT_EQ(grab().size(), QSize(320, 280));
    expectBarsShown(0);
}

TEST_F(CocoaPreviewWidgetTest, AWindowClosedWhileItsCanvasFramebufferIsMadeGoesCleanly) {
    initialize(info());
    view()->repaint();
    // The window goes in the turn of the paint that began the framebuffer's storage.
    shown.reset();
    QTest::qWait(50);
    SUCCEED();
}

TEST_F(CocoaPreviewWidgetTest, APostRendererAddedLaterDrawsIntoTheFrameShown) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    auto const square = std::make_shared<SquarePainter>();
    canvas->addPostRenderer(square);
    canvas->update();
    // (20, 20) from the lower left corner, on the canvas's lower half.
    expectPixelShown(QPoint(20, 300 - 1 - 20), QColor(255, 0, 255), 2);
    canvas->removePostRenderer(square);
    canvas->update();
    expectPixelShown(QPoint(20, 279), kLowerHalf, 12);
}

TEST_F(CocoaPreviewWidgetTest, TheWindowKeepsThePlayingPreviewRegisteredWhenAnotherIsRefused) {
    initialize(info());
    auto const first = std::dynamic_pointer_cast<VtRenderLib::POPreview>(canvas->preview());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window->registered(), static_cast<VtRenderLib::ThreadRendering*>(first.get()));
    first->play(1.0f);
    ASSERT_TRUE(first->isPlaying());
    int const registrations = window->registrations();
    try {
        view()->setupPOPreview();
        ADD_FAILURE() << "a second preview was made while the first played";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "Trying to create a new preview while the old one is still playing!");
    }
    EXPECT_EQ(canvas->preview(), first);
    EXPECT_TRUE(first->isRendering());
    EXPECT_EQ(window->registrations(), registrations) << "the registration was not touched";
    EXPECT_EQ(window->registered(), static_cast<VtRenderLib::ThreadRendering*>(first.get()));
    first->stop();
}

TEST_F(CocoaPreviewWidgetTest, ASecondPreviewWhileStoppedKeepsTheViewportAndIsRegisteredInstead) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    auto const first = std::dynamic_pointer_cast<VtRenderLib::POPreview>(canvas->preview());
    auto const viewport = first->viewport();
    view()->setupPOPreview();
    auto const second = std::dynamic_pointer_cast<VtRenderLib::POPreview>(canvas->preview());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->viewport(), viewport);
    EXPECT_FALSE(first->isRendering()) << "the replaced preview draws no more";
    EXPECT_EQ(window->registered(), static_cast<VtRenderLib::ThreadRendering*>(second.get()));
    EXPECT_EQ(canvas->renderQueue(), second->renderQueue());
    // The new preview shows the frame too (its scale is the canvas controller's to set again).
    second->setScale(first->scale());
    canvas->update();
    expectBarsShown(0);
    shown->fitter.reset();
    VtEditor::Widget::deleteWidget(canvas);
    canvas = nullptr;
    shown->canvas = nullptr;
    VtEditorCocoaTest::settle();
    EXPECT_EQ(window->registered(), nullptr) << "a canvas that goes takes its preview's registration";
}

TEST_F(CocoaPreviewWidgetTest, WithoutATenderThePreviewStillShowsItsFrames) {
    VtEditor::PreviewWidgetInfo without = info();
    without.dirtyTender = nullptr;
    initialize(without);
    ASSERT_TRUE(waitForFrame(0));
    EXPECT_EQ(barsMismatch(grab(), 0), "");
    EXPECT_TRUE(canvas->renderingEnabled());
    canvas->toggleRendering();
    EXPECT_TRUE(canvas->renderingEnabled());
    view()->startTextEditRedrawTimer();
    EXPECT_FALSE(view()->isTextEditRedrawTimerRunning());
}

TEST_F(CocoaPreviewWidgetTest, TheRenderingSwitchFlipsWithTheTendersLock) {
    initialize(info());
    EXPECT_TRUE(canvas->renderingEnabled());
    canvas->toggleRendering();
    EXPECT_FALSE(canvas->renderingEnabled());
    canvas->toggleRendering();
    EXPECT_TRUE(canvas->renderingEnabled());
}

TEST_F(CocoaPreviewWidgetTest, ResizesAskForFramesUntilTheWindowShutsDownThenTakeBackAPendingRequest) {
    initialize(info());
    ASSERT_TRUE(waitForFrame(0));
    int requests = tender->requests;
    canvas->setGeometry(Rect(0, 0, 380, 290));
    QApplication::processEvents();
    EXPECT_GT(tender->requests, requests);

    // From here only the view's own requests count: the canvas controller's fitting goes.
    shown->fitter.reset();
    canvas->informTextEditingOfShutdown();
    requests = tender->requests;
    tender->dirty = true;
    canvas->setGeometry(Rect(0, 0, 360, 280));
    QApplication::processEvents();
    EXPECT_EQ(tender->requests, requests) << "no frame asked for";
    EXPECT_FALSE(tender->dirty) << "the pending request was taken back";
}

TEST_F(CocoaPreviewWidgetTest, TheCaretTimerRunsOnceWhileTextIsEdited) {
    initialize(info());
    view()->stopTextEditRedrawTimer();
    EXPECT_FALSE(view()->isTextEditRedrawTimerRunning());
    canvas->beginTextEditing(nullptr, true);
    EXPECT_TRUE(view()->isTextEditRedrawTimerRunning());
    view()->startTextEditRedrawTimer();
    EXPECT_TRUE(view()->isTextEditRedrawTimerRunning());
    canvas->endTextEditing(false);
    EXPECT_FALSE(view()->isTextEditRedrawTimerRunning());
}

} // namespace
