/*
 * Builds the scene the canvas tests look at: a generated bars movie becomes a project,
 * CanvasWindow shows it in a canvas widget, and ControlledCanvas drives that widget with a preview
 * controller. A seek through showAt moves the shared playhead, whose update marks the tender
 * dirty, and waitFor turns the event loop until the view has painted the tick. The movies and the
 * table of their paths are static, so windows asking for equal size and length share one movie.
 * startCanvasSuite comes before the first window, since widgets need the application.
 */
#include "PreviewCanvasFixture.h"

#include "actionlib/InternalZuProject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Timeline.h"
#include "support/MovieProject.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VtEditorPreviewTest {

namespace {

// Keeps the registered rendering as the editor's window does.
class RegistryView : public VtEditorCocoaTest::FilledView, public VtEditor::RenderingThreadRegistry {
public:
    explicit RegistryView(QRect const& frame) : FilledView(frame, Qt::black) {}
    // Keeps just the latest pointer, without owning it; the count tells a repeated registration of
    // the same rendering from a single one.
    void registerThreadStopping(VtRenderLib::ThreadRendering* rendering) override {
        registered = rendering;
        ++registrations;
    }
    VtRenderLib::ThreadRendering* registered = nullptr;
    int registrations = 0;
};

// Rows run from the top, three bytes a pixel without padding. At width 320 the bar index x * 4 /
// 320 is 0 up to x = 79 and becomes 1 at x = 80.
std::vector<std::uint8_t> framePicture(int width, int height, int second) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            QColor const colour = y < height / 2 ? barColour(x * kBars / width, second) : kLowerHalf;
            std::size_t const i = (static_cast<std::size_t>(y) * width + x) * 3;
            rgb[i] = static_cast<std::uint8_t>(colour.red());
            rgb[i + 1] = static_cast<std::uint8_t>(colour.green());
            rgb[i + 2] = static_cast<std::uint8_t>(colour.blue());
        }
    }
    return rgb;
}

} // namespace

QColor barColour(int bar, int second) {
    static QColor const colours[kBars] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                          QColor(255, 255, 255)};
    // Bar 3 in second 1 gives 4 % 4 = 0, red, so each colour moves one bar to the left per second.
    // Both arguments must not be negative, or the index could fall below zero.
    return colours[(bar + second) % kBars];
}

std::string const& barsMovie(int width, int height, int seconds) {
    static VtMediaLibTest::ScratchFolder const folder;
    // Maps size and length, such as "320x240x6", to the movie's path. References into a std::map
    // survive later insertions, so the returned string stays valid when other movies are added.
    static std::map<std::string, std::string> written;
    std::string const name =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(seconds);
    auto found = written.find(name);
    if (found != written.end())
        return found->second;
    std::vector<std::string> arguments;
    // The picture repeats after kBars seconds, so a movie of 6 seconds writes four pictures, and
    // seconds 4 and 5 reuse pictures 0 and 1, already written by then.
    int const patterns = std::min(seconds, kBars);
    for (int second = 0; second < seconds; ++second) {
        std::string const picture = folder.file(name + "-" + std::to_string(second % patterns) + ".ppm");
        if (second < patterns)
            VtMediaLibTest::writePpm(picture, width, height, framePicture(width, height, second));
        // Each second is an input of its own: one still looped for a second at 30 frames a second.
        // A reused picture is still listed again, which keeps input numbers equal to seconds.
        arguments.insert(arguments.end(), {"-loop", "1", "-framerate", "30", "-t", "1", "-i", picture});
    }
    std::ostringstream filter;
    // For two seconds this gives "[0:v][1:v]concat=n=2:v=1:a=0[v]".
    for (int second = 0; second < seconds; ++second)
        filter << "[" << second << ":v]";
    filter << "concat=n=" << seconds << ":v=1:a=0[v]";
    std::string const path = folder.file(name + ".mov");
    // The tone follows the pictures, which are inputs 0 to seconds - 1, so its input number equals
    // `seconds`; that is what the second -map relies on. With -qp 0 the encoder adds no loss, but
    // the conversion to yuv420p can still shift colours slightly.
    arguments.insert(arguments.end(), {"-f",
                                       "lavfi",
                                       "-t",
                                       std::to_string(seconds),
                                       "-i",
                                       "sine=frequency=440:sample_rate=44100",
                                       "-filter_complex",
                                       filter.str(),
                                       "-map",
                                       "[v]",
                                       "-map",
                                       std::to_string(seconds) + ":a",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "ultrafast",
                                       "-qp",
                                       "0",
                                       "-g",
                                       "30",
                                       "-pix_fmt",
                                       "yuv420p",
                                       "-c:a",
                                       "aac",
                                       path});
    VtMediaLibTest::runFfmpeg(arguments);
    // Recorded only after FFmpeg has run, so an exception on the way leaves no entry for a movie
    // that was not made.
    return written.emplace(name, path).first->second;
}

std::shared_ptr<VtMediaLib::InternalProject> barsProject(std::string const& movie, int width, int height) {
    return VtTest::projectOfMovie(movie, width, height);
}

WatchingTender::WatchingTender(std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead)
    : m_playhead(std::move(playhead)) {
    // The playhead is given a plain pointer to this object, so the destructor has to detach it.
    // The shared pointer keeps the playhead alive until then.
    m_playhead->attach(this);
}

WatchingTender::~WatchingTender() {
    m_playhead->detach(this);
}

bool WatchingTender::isDirty() {
    std::function<void()> action;
    {
        std::lock_guard<std::mutex> const lock(m_askMutex);
        // Taking the action out under the lock makes it run once. It is called after the lock is
        // released, so it may itself call beforeNextAsk without a deadlock.
        action = std::exchange(m_beforeNextAsk, {});
    }
    if (action)
        action();
    // Reads and clears in one step, so a change arriving just afterwards is kept for the next ask.
    // A change made by the action above counts for this one.
    return dirty.exchange(false);
}

void WatchingTender::beforeNextAsk(std::function<void()> action) {
    std::lock_guard<std::mutex> const lock(m_askMutex);
    // A second call before the next ask replaces the action still waiting.
    m_beforeNextAsk = std::move(action);
}

CanvasFitter::CanvasFitter(VtEditor::PreviewWidget* canvas) : m_canvas(canvas) {
    m_canvas->addResizeEventHandler(this);
}

CanvasFitter::~CanvasFitter() {
    m_canvas->removeResizeEventHandler(this);
}

void CanvasFitter::fit() {
    auto const preview = m_canvas->preview();
    // Without a preview there is nothing to fit, so a resize that comes too early is ignored.
    if (!preview)
        return;
    int width = static_cast<int>(m_canvas->width());
    int height = static_cast<int>(m_canvas->height());
    // An odd size grows by one: 401 becomes 402, and 400 stays.
    width += width % 2;
    height += height % 2;
    preview->setViewport(VtMediaLib::Rect<int>(0, 0, width, height));
    auto const timeline = preview->project()->timeline();
    double const canvasWidth = timeline->attributeWidth()->value();
    double const canvasHeight = timeline->attributeHeight()->value();
    double const available = m_canvas->width() - 10;
    double const availableHeight = m_canvas->height() - 10;
    double const aspect = canvasHeight / canvasWidth;
    // Takes the tighter of the two directions. A 320 x 240 project in a 400 x 300 widget has 390 x
    // 290 available; the full width would need 292.5 in height, so the height decides: 290 / 0.75
    // is about 386.7, a scale of about 1.21.
    double const fitted = availableHeight < available * aspect ? availableHeight / aspect : available;
    preview->setScale(fitted / canvasWidth);
    m_canvas->update();
}

void CanvasFitter::resizeEvent(VtEditor::Widget*, VtEditor::Size const&) {
    fit();
}

// The function passed here makes the widget's view a RegistryView, which the casts in registered()
// and registrations() depend on.
RegistryWindow::RegistryWindow(VtEditor::Rect const& geometry)
    : CocoaWidget(geometry, nullptr, [](QRect const& frame) { return new RegistryView(frame); }) {}

VtRenderLib::ThreadRendering* RegistryWindow::registered() const {
    return dynamic_cast<RegistryView*>(view())->registered;
}

int RegistryWindow::registrations() const {
    return dynamic_cast<RegistryView*>(view())->registrations;
}

// Members are initialised in their order of declaration, which matters here: zu is made from
// project, and tender attaches to playhead.
CanvasWindow::CanvasWindow(int width, int height, int canvasWidth, int canvasHeight, int seconds)
    : project(barsProject(barsMovie(canvasWidth, canvasHeight, seconds), canvasWidth, canvasHeight)),
      zu(ZuMediaLib::InternalZuProject::create(project)),
      playhead(std::make_shared<VtRenderLib::SharedPlayheadData>()),
      playState(std::make_shared<VtRenderLib::SharedPlayState>()),
      tender(std::make_shared<WatchingTender>(playhead)) {
    window = new RegistryWindow(VtEditor::Rect(0, 0, width, height));
    VtEditorCocoaTest::showAndExpose(*window);
    canvas = dynamic_cast<VtEditor::CocoaPreviewWidget*>(
        VtEditor::CocoaWidgetFactory::instance().createPreviewWidget(VtEditor::Rect(0, 0, width, height),
                                                                     window));
    if (!canvas)
        throw std::logic_error("the Qt factory made no CocoaPreviewWidget");
    canvas->show();
    QApplication::processEvents();
}

CanvasWindow::~CanvasWindow() {
    // The fitter goes first because its destructor unregisters from the canvas. The canvas then
    // goes before the window it was created in.
    fitter.reset();
    if (canvas)
        VtEditor::Widget::deleteWidget(canvas);
    VtEditor::Widget::deleteWidget(window);
    VtEditorCocoaTest::settle();
}

// Fills in only what this window owns; ControlledCanvas adds the selection and the shared switches
// before it initialises the canvas.
VtEditor::PreviewWidgetInfo CanvasWindow::info() const {
    VtEditor::PreviewWidgetInfo made;
    made.project = zu;
    made.playheadData = playhead;
    made.playState = playState;
    made.dirtyTender = tender;
    return made;
}

void CanvasWindow::initialize(VtEditor::PreviewWidgetInfo const& with) {
    canvas->initialize(with);
    // Made after the canvas is initialised, because fit() does nothing while the canvas has no
    // preview. The explicit fit covers the time before the first resize.
    fitter = std::make_unique<CanvasFitter>(canvas);
    fitter->fit();
}

VtEditor::CocoaOpenGLPreviewView* CanvasWindow::view() const {
    return canvas->previewView();
}

bool CanvasWindow::showAt(long long tick) {
    // Read before the playhead moves. The time alone would not do: if the view already showed this
    // tick, an old paint would pass for the new one.
    long long const painted = view()->paintedFrames();
    playhead->setPlayheadTime(tick);
    return waitFor([&] { return view()->paintedFrames() > painted && view()->paintedFrameTime() == tick; });
}

void startCanvasSuite() {
    if (!KryCaptureTest::XvfbServer::shared().running())
        return;
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    KryCaptureTest::PulseServer::shared();
    VtEditorCocoaTest::qtApplication();
}

ControlledCanvas::ControlledCanvas(int width, int height, int canvasWidth, int canvasHeight, int seconds,
                                   std::function<void(CanvasWindow&)> const& prepare) {
    // Installed before the window and the controller are made, and removed last in the destructor,
    // so it covers the lifetime of both.
    VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
    shown = std::make_unique<CanvasWindow>(width, height, canvasWidth, canvasHeight, seconds);
    // The project exists by now but the canvas is not initialised, so changes made here are in
    // place before its first frame.
    if (prepare)
        prepare(*shown);
    selection = std::make_shared<VtEditor::ZuSelectedObjects>(&shown->zu->mutex());
    VtEditor::PreviewWidgetInfo info = shown->info();
    // The canvas and the controller get the same selection, crop-mode box and rubber-band box, so
    // a value set through one is seen by the other.
    info.selection = selection;
    // The window hands its crop-mode switch in the properties panel's place.
    info.propertiesPanelVisible = switches.cropMode;
    info.canvasRect = switches.rubberBand;
    shown->initialize(info);
    // Each call makes a separate box holding false, so the switches passed this way are
    // independent of one another and of those in `switches`.
    auto const flag = &CanvasSwitches::flag;
    controller.reset(VtEditor::PreviewController::create(
        shown->canvas, flag(), shown->zu, shown->playhead, shown->playState, selection,
        switches.canvasResizeMode, flag(), switches.cropMode, flag(), flag(), switches.previewScale, flag(),
        switches.rubberBand));
    // Comes after initialize(), whose fit has already set a scale from the window's size.
    controller->setScale(1.0);
}

ControlledCanvas::~ControlledCanvas() {
    // The controller was created on the canvas that `shown` owns, so it has to go first.
    controller.reset();
    shown.reset();
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}

bool waitFor(std::function<bool()> const& done) {
    // A loaded machine (the whole suite at once) takes several seconds for a canvas's first frame.
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Asleep until an event comes, as the editor's event loop is: a frame's hand-over and its paint
    // are taken the moment they are posted. The timer wakes the wait for what no event announces.
    QTimer wakeUp;
    // Without the timer, a wait with no events would block and the deadline would never be
    // checked. With it, done() is asked again about every 5 milliseconds even when nothing else
    // happens.
    wakeUp.start(5);
    // The condition is tested before any event is handled, so one that already holds returns true
    // at once without turning the loop.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The limit is inclusive and applies to each channel alone: with a tolerance of 12, (243, 12, 0)
// is near (255, 0, 0), while (242, 0, 0) is not. Alpha is not compared.
bool near(QColor const& a, QColor const& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string show(QColor const& colour) {
    return "(" + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", " +
           std::to_string(colour.blue()) + ")";
}

} // namespace VtEditorPreviewTest
