// What the canvas tests and the preview benchmark share: a movie of colour bars written with FFmpeg
// whose bars turn by one place every second, a real project of it, a dirty tender that watches the
// playhead (the part of the window's tender that a seek needs), the canvas controller's fitting of
// the canvas on every resize, and a project window that keeps the registered rendering as the
// editor's window does. Main thread only.
#pragma once

#include "editor/core/preview/PreviewController.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/preview/RenderingThreadRegistry.h"
#include "editor/qt/widgets/CocoaPreviewWidget.h"
#include "medialib/datatypes/Observer.h"
#include "qt/support/CocoaTestWidgets.h"
#include "rendering/core/DirtyTender.h"

#include <QColor>
#include <QImage>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace VtMediaLib {
class InternalProject;
}
namespace ZuMediaLib {
class InternalZuProject;
}
namespace VtEditor {
class CocoaOpenGLPreviewView;
}
namespace VtRenderLib {
class SharedPlayheadData;
class ThreadRendering;
} // namespace VtRenderLib

namespace VtEditorPreviewTest {

// The bars' colours in their order in second 0.
QColor barColour(int bar, int second);
constexpr int kBars = 4;
// The project canvas of the on-screen canvas tests, shown in a window of 400 x 300.
constexpr int kCanvasWidth = 320;
constexpr int kCanvasHeight = 240;
// The lower half of every frame.
QColor const kLowerHalf(128, 128, 128);

// Writes (once per path) a movie of width x height at 30 frames a second lasting `seconds`, with a
// key frame every 30 frames and a tone as its sound. The upper half holds four bars of equal width.
std::string const& barsMovie(int width, int height, int seconds);
// A project of the movie's pictures and sound on a canvas of the movie's size.
std::shared_ptr<VtMediaLib::InternalProject> barsProject(std::string const& movie, int width, int height);

// Dirty from the start and whenever the playhead moves; counts what the view asks of it.
class WatchingTender : public VtRenderLib::DirtyTender, public VtMediaLib::Observer {
public:
    explicit WatchingTender(std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead);
    ~WatchingTender() override;

    bool isDirty() override;
    void setIsDirty() override {
        ++requests;
        dirty = true;
    }
    void toggleDirtyLock() override { locked = !locked; }
    bool dirtyLocked() override { return locked; }
    void observerUpdate() override { dirty = true; }
    // Runs `action` once, on the thread that asks, the next time the view asks whether to draw,
    // before the answer is taken.
    void beforeNextAsk(std::function<void()> action);

    std::atomic<bool> dirty{true};
    std::atomic<int> requests{0};
    std::atomic<bool> locked{false};

private:
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playhead;
    std::mutex m_askMutex;
    std::function<void()> m_beforeNextAsk;
};

// The canvas controller's share of a resize: the viewport follows the canvas widget (rounded up to
// even sizes) and the canvas is fitted into it 10 pixels short of each side.
class CanvasFitter : public VtEditor::ResizeEventHandler {
public:
    explicit CanvasFitter(VtEditor::PreviewWidget* canvas);
    ~CanvasFitter() override;
    void fit();
    void resizeEvent(VtEditor::Widget* widget, VtEditor::Size const& newSize) override;

private:
    VtEditor::PreviewWidget* m_canvas;
};

// A top-level project window whose view keeps the rendering the canvas registers.
class RegistryWindow : public VtEditor::CocoaWidget {
public:
    explicit RegistryWindow(VtEditor::Rect const& geometry);
    VtRenderLib::ThreadRendering* registered() const;
    int registrations() const;
};

// A project window of `width` x `height` holding only the canvas widget the Qt factory makes, over
// a project of a bars movie of `canvasWidth` x `canvasHeight` lasting `seconds`. Shown, not yet
// initialised.
struct CanvasWindow {
    CanvasWindow(int width, int height, int canvasWidth, int canvasHeight, int seconds);
    ~CanvasWindow();
    CanvasWindow(CanvasWindow const&) = delete;
    CanvasWindow& operator=(CanvasWindow const&) = delete;

    // The window's objects with the watching tender.
    VtEditor::PreviewWidgetInfo info() const;
    // Initialises the canvas and fits it as the canvas controller does, then and on every resize.
    void initialize(VtEditor::PreviewWidgetInfo const& with);
    VtEditor::CocoaOpenGLPreviewView* view() const;
    // Sets the playhead and waits until the view painted that tick's frame.
    bool showAt(long long tick);

    std::shared_ptr<VtMediaLib::InternalProject> project;
    std::shared_ptr<ZuMediaLib::InternalZuProject> zu;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead;
    std::shared_ptr<VtRenderLib::SharedPlayState> playState;
    std::shared_ptr<WatchingTender> tender;
    RegistryWindow* window = nullptr;
    VtEditor::CocoaPreviewWidget* canvas = nullptr;
    std::unique_ptr<CanvasFitter> fitter;
};

// The suites' start on a display: the private X server, the sound server the preview opens its
// output on, and the application on the xcb platform; nothing when the X server cannot start (the
// tests then skip).
void startCanvasSuite();

// The window's switches the canvas controller and the canvas read, each its own box.
struct CanvasSwitches {
    std::shared_ptr<VtEditor::SharedValue<bool>> cropMode = flag();
    std::shared_ptr<VtEditor::SharedValue<bool>> canvasResizeMode = flag();
    std::shared_ptr<VtEditor::SharedValue<VtEditor::Rect>> rubberBand =
        std::make_shared<VtEditor::SharedValue<VtEditor::Rect>>(VtEditor::Rect());
    std::shared_ptr<VtEditor::SharedValue<double>> previewScale =
        std::make_shared<VtEditor::SharedValue<double>>(1.0);

    static std::shared_ptr<VtEditor::SharedValue<bool>> flag() {
        return std::make_shared<VtEditor::SharedValue<bool>>(false);
    }
};

// A canvas window driven by the real canvas controller, as a project window has it: the Qt half's
// editor-object factory installed for its lifetime, a selection of the project shared by canvas and
// controller, the canvas at scale 1. `prepare` changes the project before the canvas shows it.
struct ControlledCanvas {
    ControlledCanvas(int width, int height, int canvasWidth, int canvasHeight, int seconds,
                     std::function<void(CanvasWindow&)> const& prepare = {});
    ~ControlledCanvas();
    ControlledCanvas(ControlledCanvas const&) = delete;
    ControlledCanvas& operator=(ControlledCanvas const&) = delete;

    CanvasSwitches switches;
    std::unique_ptr<CanvasWindow> shown;
    std::shared_ptr<VtEditor::ZuSelectedObjects> selection;
    std::unique_ptr<VtEditor::PreviewController> controller;
};

// Runs the event loop until done() holds or thirty seconds went by.
bool waitFor(std::function<bool()> const& done);
// Whether the colours differ by at most `tolerance` in each channel.
bool near(QColor const& a, QColor const& b, int tolerance = 12);
std::string show(QColor const& colour);

} // namespace VtEditorPreviewTest
