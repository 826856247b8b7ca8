// The editor's canvas on a real project under a private Xvfb: a 1080p30 H.264 movie of colour bars
// (a key frame every 30 frames) fitted into the canvas widget the Qt factory makes, in a window
// 1280 x 800 and in one of 1920 x 1080. The renderer draws with its own surfaceless context, the
// frame is read back after its last drawing step and painted by the view.
// - Seek: 100 seeks to random ticks (fixed seed), each timed from setting the playhead until the
//   view has painted the frame of that tick. The editor's budget is 50 ms for every seek
//   (counters "max_ms", "over_50ms"). Of the mean, "render_ms" is the part until the renderer has
//   drawn the scene (the wait for the display refresh, decoding and drawing), "picture_ms" the part
//   of that the renderer waited for the movie's picture (decoding and converting it), and
//   "readback_paint_ms" the part after it (the read-back, the hand-over and the paint).
// - Playback: 10 s of playback with a ColorAdjustment effect on the clip through a PulseAudio null
//   sink; counter "missed_ticks" counts the ticks of the played range that no painted frame showed
//   (the budget is none), "painted" the frames painted, "frame_ms" the renderer's mean time per
//   frame drawn (decoding, the effect, compositing, overlays and the read-back), "picture_ms" the
//   part of it the renderer waited for the movie's picture, "frames_drawn" how many it drew; in the
//   1280 x 800 window and in the 1920 x 1080 one.
// - Scene into the view: the frame's last drawing alone, the scene into the view's framebuffer,
//   region by region against the drawing under a stencil mask it replaced.
// - Overlays: the selection overlay's drawing of 20 selected clips (text boxes over the movie), timed
//   on the render thread per frame with the drawing finished, the median of 30 frames ("overlay_ms",
//   budget 1 ms), against the same overlay with nothing selected in the same run ("baseline_ms",
//   "ratio"). "finish_floor_ms" is the same timing of one transparent point drawn instead: what
//   finishing any drawing at all costs there (the software rasteriser hands the frame to each of
//   its threads, one per core the program may use, and waits for the last), part of "overlay_ms".
// - Jumps with B-frames: the preview's decoder alone (no drawing) making the picture of 100 random
//   ticks of a 1080p30 H.264 movie of moving pictures with B-frames (a key frame every 30), as a seek
//   asks it; "jump_ms" is the mean per jump, "decode_ms" that of the same jumps by a second decoder
//   that hands over the decoded picture unconverted.
#include "GlTestSupport.h"
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/factories/CocoaWidgetFactory.h"
#include "editor/qt/preview/CocoaPreviewSelectionRenderer.h"
#include "editor/qt/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/POPreview.h"
#include "engine/playback/PostRenderer.h"
#include "engine/playback/SceneToViewDrawing.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewTrackCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "rendering/core/PerformanceCounter.h"
#include "rendering/gl/EmptyOpenGLContext.h"
#include "rendering/gl/OpenGL.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/platform/MovieFrameDecoder.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"
#include "vtbase/platform/ResourceDirectory.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <random>
#include <set>
#include <vector>

namespace {

using VtEditor::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kMovieWidth = 1920;
constexpr int kMovieHeight = 1080;
constexpr int kSeconds = 10;
constexpr long long kTicks = kSeconds * 30;

// Notes when the renderer reached the drawing steps after its scene, just before the read-back.
struct SceneDone : VtRenderLib::PostRenderer {
    void render(long long time, VtRenderLib::ProjectRenderInfo const&) override {
        at = Clock::now().time_since_epoch().count();
        tick = time;
    }
    std::atomic<Clock::rep> at{0};
    std::atomic<long long> tick{-1};
};

bool prepareDisplay(benchmark::State& state) {
    if (!KryCaptureTest::XvfbServer::shared().running()) {
        state.SkipWithError(("no X server: " + KryCaptureTest::XvfbServer::shared().why()).c_str());
        return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    KryCaptureTest::PulseServer::shared();
    VtEditorCocoaTest::qtApplication();
    return true;
}

// A window of the given size filled by the canvas, the project shown and fitted.
struct ShownCanvas : VtEditorPreviewTest::CanvasWindow {
    ShownCanvas(int width, int height, bool withEffect)
        : CanvasWindow(width, height, kMovieWidth, kMovieHeight, kSeconds) {
        if (withEffect) {
            auto const clip =
                project->timeline()->mixer("UnifiedMixer")->trackAtIndex(0)->medias().begin()->second;
            auto const effect =
                std::make_shared<VtMediaLib::GenericEffect>(VtMediaLib::EffectDef::colorAdjustmentEffectName,
                                                            std::weak_ptr<VtMediaLib::ThreadSafe const>(zu));
            zu->execute(VtMediaLib::AddEffectCmd::create(
                std::dynamic_pointer_cast<VtMediaLib::Effectable const>(clip), effect));
        }
        initialize(info());
        showAt(0);
    }
};

void BM_SeekToPaintedFrame(benchmark::State& state) {
    if (!prepareDisplay(state))
        return;
    // The renderer times its waits for the movie's pictures under this name.
    auto const timings = std::make_shared<VtRenderLib::PerformanceCounterManager>();
    VtRenderLib::PerformanceCounterManager::setGlobalPerformanceManager(timings);
    ShownCanvas shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    timings->resetCounter("Movie_Picture_Made");
    auto const sceneDone = std::make_shared<SceneDone>();
    shown.canvas->addPostRenderer(sceneDone);
    std::mt19937 random(46);
    double toScene = 0;
    double sceneToPainted = 0;
    std::uniform_int_distribution<long long> ticks(1, kTicks - 1);
    double longest = 0;
    int over = 0;
    int failed = 0;
    for (auto _ : state) {
        for (int seek = 0; seek < 100; ++seek) {
            long long tick = ticks(random);
            if (tick == shown.view()->paintedFrameTime())
                tick = (tick + 1) % kTicks;
            auto const start = Clock::now();
            bool const shownInTime = shown.showAt(tick);
            auto const painted = Clock::now();
            double const ms = std::chrono::duration<double, std::milli>(painted - start).count();
            if (sceneDone->tick == tick) {
                auto const scene = Clock::time_point(Clock::duration(sceneDone->at.load()));
                toScene += std::chrono::duration<double, std::milli>(scene - start).count();
                sceneToPainted += std::chrono::duration<double, std::milli>(painted - scene).count();
            }
            failed += shownInTime ? 0 : 1;
            longest = std::max(longest, ms);
            over += ms > 50.0 ? 1 : 0;
        }
    }
    // No frame is drawn while the counts are read.
    std::dynamic_pointer_cast<VtRenderLib::POPreview>(shown.canvas->preview())->stopRendering();
    state.counters["picture_ms"] = timings->totalTime("Movie_Picture_Made", VtRenderLib::kPerfMilliseconds) /
                                   (100.0 * static_cast<double>(state.iterations()));
    VtRenderLib::PerformanceCounterManager::destroyGlobalPerformanceManager();
    state.counters["render_ms"] = toScene / (100.0 * static_cast<double>(state.iterations()));
    state.counters["readback_paint_ms"] = sceneToPainted / (100.0 * static_cast<double>(state.iterations()));
    state.counters["max_ms"] = longest;
    state.counters["over_50ms"] = over;
    state.counters["not_shown"] = failed;
}
BENCHMARK(BM_SeekToPaintedFrame)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PlaybackWithOneEffect(benchmark::State& state) {
    if (!prepareDisplay(state))
        return;
    // The renderer times each frame it draws (scene, effect, overlays and read-back) under this name.
    auto const timings = std::make_shared<VtRenderLib::PerformanceCounterManager>();
    VtRenderLib::PerformanceCounterManager::setGlobalPerformanceManager(timings);
    ShownCanvas shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    auto const preview = std::dynamic_pointer_cast<VtRenderLib::POPreview>(shown.canvas->preview());
    timings->resetCounter("Preview_Full_Scene_Render");
    timings->resetCounter("Movie_Picture_Made");
    long long missed = 0;
    long long painted = 0;
    for (auto _ : state) {
        std::set<long long> seen;
        long long const before = shown.view()->paintedFrames();
        shown.playState->setIsPlaying(true);
        preview->play(1.0f);
        auto const until = Clock::now() + std::chrono::seconds(kSeconds);
        // The main thread sleeps between events, as the editor's event loop does; the timer ends
        // the wait when no frame comes.
        QTimer wakeUp;
        wakeUp.start(5);
        while (Clock::now() < until && shown.playState->isPlaying()) {
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            seen.insert(shown.view()->paintedFrameTime());
        }
        preview->stop();
        shown.playState->setIsPlaying(false);
        long long const last = seen.empty() ? 0 : *seen.rbegin();
        for (long long tick = 1; tick <= last; ++tick)
            missed += seen.count(tick) ? 0 : 1;
        painted += shown.view()->paintedFrames() - before;
    }
    // No frame is drawn while the counts are read.
    preview->stopRendering();
    state.counters["frame_ms"] =
        timings->averageTime("Preview_Full_Scene_Render", VtRenderLib::kPerfMilliseconds);
    state.counters["picture_ms"] =
        timings->totalTime("Movie_Picture_Made", VtRenderLib::kPerfMilliseconds) /
        std::max<double>(1.0, static_cast<double>(timings->numEntries("Preview_Full_Scene_Render")));
    state.counters["frames_drawn"] = static_cast<double>(timings->numEntries("Preview_Full_Scene_Render"));
    VtRenderLib::PerformanceCounterManager::destroyGlobalPerformanceManager();
    state.counters["missed_ticks"] = static_cast<double>(missed);
    state.counters["painted"] = static_cast<double>(painted);
}
BENCHMARK(BM_PlaybackWithOneEffect)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The last drawing of a played or sought frame alone: the scene's frame (a picture of the view's
// size) into the view's framebuffer, opaque inside a canvas fitted 16:9 into the view and faint
// outside it, finished each time. The third argument 1 makes the view's framebuffer one pixel wider
// than the view, which leaves the drawing as it was before it went region by region: the frame
// faint over the whole view and again, opaque, under a stencil mask of the canvas.
void BM_SceneIntoTheView(benchmark::State& state) {
    int const width = static_cast<int>(state.range(0));
    int const height = static_cast<int>(state.range(1));
    bool const underMask = state.range(2) != 0;
    auto const context = VtRenderLib::EmptyOpenGLContext::create();
    if (!context) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    VtRenderLib::ScopedCglContextLockAndMakeCurrent const current(context->cglContextObj());
    std::vector<unsigned char> picture(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = i % 4 == 3 ? 255 : static_cast<unsigned char>((i * 7) % 256);
    GLuint scene = 0;
    glGenTextures(1, &scene);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, scene);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.data());
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    GLuint buffers[2] = {};
    GLuint view = 0;
    glGenRenderbuffers(2, buffers);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width + (underMask ? 1 : 0), height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width + (underMask ? 1 : 0), height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &view);
    glBindFramebuffer(GL_FRAMEBUFFER, view);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    VtRenderLibTest::pixelsAroundTheCentre(width, height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    int const canvasWidth = std::min(width, height * 16 / 9) / 2 * 2;
    int const canvasHeight = canvasWidth * 9 / 16 / 2 * 2;
    std::array<int, 4> const canvas{-canvasWidth / 2, -canvasHeight / 2, canvasWidth / 2, canvasHeight / 2};
    {
        VtRenderLib::SceneToViewDrawing drawing;
        // The program is made and compiled at the first frame.
        drawing.draw(scene, width, height, canvas);
        glFinish();
        for (auto _ : state) {
            drawing.draw(scene, width, height, canvas);
            glFinish();
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &view);
    glDeleteRenderbuffers(2, buffers);
    glDeleteTextures(1, &scene);
}
BENCHMARK(BM_SceneIntoTheView)
    ->Args({1280, 800, 0})
    ->Args({1280, 800, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Iterations(30)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Times one overlay's drawing on the render thread, its commands finished before and after; or,
// while `floorOnly` is set, that of a single transparent point instead.
struct TimedOverlay : VtRenderLib::PostRenderer {
    explicit TimedOverlay(std::shared_ptr<VtRenderLib::PostRenderer> timed) : overlay(std::move(timed)) {}
    void render(long long time, VtRenderLib::ProjectRenderInfo const& info) override {
        glFinish();
        auto const start = Clock::now();
        if (floorOnly) {
            glPushAttrib(GL_CURRENT_BIT);
            glColor4f(0.0f, 0.0f, 0.0f, 0.0f);
            glBegin(GL_POINTS);
            glVertex3d(0.0, 0.0, 0.0);
            glEnd();
            glPopAttrib();
        } else {
            overlay->render(time, info);
        }
        auto const issued = Clock::now();
        glFinish();
        double const ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::lock_guard<std::mutex> const lock(mutex);
        times.push_back(ms);
        issuing.push_back(std::chrono::duration<double, std::milli>(issued - start).count());
    }
    // The median of the frames drawn since the last call, which starts a new count.
    double medianAndRestart() {
        std::lock_guard<std::mutex> const lock(mutex);
        std::vector<double> sorted = times;
        times.clear();
        std::vector<double> issue = issuing;
        issuing.clear();
        if (!issue.empty()) {
            std::sort(issue.begin(), issue.end());
            lastIssueMs = issue[issue.size() / 2];
        }
        if (sorted.empty())
            return 0;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    int count() {
        std::lock_guard<std::mutex> const lock(mutex);
        return static_cast<int>(times.size());
    }
    std::shared_ptr<VtRenderLib::PostRenderer> overlay;
    std::atomic<bool> floorOnly{false};
    std::mutex mutex;
    std::vector<double> times;
    // The part until the drawing was issued, before the rasteriser finished it.
    std::vector<double> issuing;
    double lastIssueMs = 0;
};

void BM_OverlaysOfSelectedClips(benchmark::State& state) {
    if (!prepareDisplay(state))
        return;
    // A program copied out of its build tree finds no handle images: the overlay would look for them
    // again every frame and draw no handles, a figure of other work than the overlay's.
    if (!std::filesystem::exists(VtBase::platform::resourcesDirectory() / "images" / "ControlPoint.png")) {
        state.SkipWithError("no handle images beside the program: set VELTRANO_RESOURCES");
        return;
    }
    VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
    {
        VtEditorPreviewTest::CanvasWindow shown(1280, 800, kMovieWidth, kMovieHeight, kSeconds);
        auto const mixer =
            std::const_pointer_cast<VtMediaLib::Mixer>(shown.project->timeline()->mixer("UnifiedMixer"));
        auto selection = std::make_shared<VtEditor::ZuSelectedObjects>(&shown.zu->mutex());
        std::vector<std::shared_ptr<VtMediaLib::Media const>> boxes;
        for (int i = 0; i < 20; ++i) {
            auto track = VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1);
            shown.zu->execute(track);
            auto box = std::make_shared<VtMediaLib::TextBox>(
                "{\\rtf1 Box}", kTicks, 200.0f, 80.0f,
                std::weak_ptr<VtMediaLib::ThreadSafe const>(shown.project));
            shown.zu->execute(VtMediaLib::AddMediaCmd::create(track->createdTrack(), box, 0));
            boxes.push_back(box);
        }
        VtEditor::PreviewWidgetInfo info = shown.info();
        info.selection = selection;
        shown.initialize(info);
        shown.showAt(0);
        auto const measured = std::make_shared<TimedOverlay>(
            std::make_shared<VtEditor::CocoaPreviewSelectionRenderer>(nullptr, shown.zu, selection, nullptr));
        shown.canvas->addPostRenderer(measured);
        auto const frames = [&](int count) {
            measured->medianAndRestart();
            while (measured->count() < count) {
                long long const painted = shown.view()->paintedFrames();
                shown.tender->setIsDirty();
                VtEditorPreviewTest::waitFor([&] { return shown.view()->paintedFrames() > painted; });
            }
            return measured->medianAndRestart();
        };
        double baseline = 0;
        double overlay = 0;
        double overlayIssue = 0;
        double floor = 0;
        // Mesa compiles its shaders for a new drawing state on first use: a few frames first.
        for (auto const& box : boxes)
            selection->selectMedia(box);
        frames(5);
        for (auto _ : state) {
            selection->deselectAll();
            baseline = frames(30);
            for (auto const& box : boxes)
                selection->selectMedia(box);
            overlay = frames(30);
            overlayIssue = measured->lastIssueMs;
            measured->floorOnly = true;
            floor = frames(30);
            measured->floorOnly = false;
        }
        state.counters["overlay_issue_ms"] = overlayIssue;
        shown.canvas->removePostRenderer(measured);
        state.counters["overlay_ms"] = overlay;
        state.counters["baseline_ms"] = baseline;
        state.counters["finish_floor_ms"] = floor;
        state.counters["ratio"] = baseline > 0 ? overlay / baseline : 0;
    }
    VtEditor::EditorObjectFactory::setInstance(nullptr);
}
BENCHMARK(BM_OverlaysOfSelectedClips)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_JumpsInAMovieWithBFrames(benchmark::State& state) {
    VtMediaLibTest::ScratchFolder const folder;
    std::string const path = folder.file("moving.mov");
    VtMediaLibTest::runFfmpeg(std::vector<std::string>{
        "-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=30:duration=" + std::to_string(kSeconds), "-c:v",
        "libx264", "-preset", "veryfast", "-bf", "3", "-g", "30", "-pix_fmt", "yuv420p", path});
    VtRenderLib::MovieFrameDecoder decoder(path);
    VtRenderLib::MovieFrameDecoder decodingOnly(path);
    std::mt19937 random(46);
    std::uniform_int_distribution<long long> ticks(0, kTicks - 1);
    VtRenderLib::DecodedFrame frame;
    double total = 0;
    double decoding = 0;
    int jumps = 0;
    for (auto _ : state) {
        for (int jump = 0; jump < 100; ++jump) {
            long long const tick = ticks(random);
            auto const start = Clock::now();
            if (!decoder.frameAtTime(tick, 30, frame)) {
                state.SkipWithError("no picture");
                return;
            }
            auto const converted = Clock::now();
            if (!decodingOnly.sourcePictureAtTime(tick, 30)) {
                state.SkipWithError("no picture");
                return;
            }
            total += std::chrono::duration<double, std::milli>(converted - start).count();
            decoding += std::chrono::duration<double, std::milli>(Clock::now() - converted).count();
            ++jumps;
        }
    }
    state.counters["jump_ms"] = jumps > 0 ? total / jumps : 0;
    state.counters["decode_ms"] = jumps > 0 ? decoding / jumps : 0;
}
BENCHMARK(BM_JumpsInAMovieWithBFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
