// The editor's canvas on a real project under a private Xvfb: a 1080p30 H.264 movie of colour bars
// (a key frame every 30 frames) fitted into the canvas widget the Qt factory makes, in a window
// 1280 x 800 and in one of 1920 x 1080. The renderer draws with its own surfaceless context, the
// frame is read back after its last drawing step and painted by the view.
// - Seek: 100 seeks to random ticks (fixed seed), each timed from setting the playhead until the
//   view has painted the frame of that tick. The editor's budget is 50 ms for every seek
//   (counters "max_ms", "over_50ms"); the mean is the time of one iteration.
// - Playback: 10 s of playback with a ColorAdjustment effect on the clip through a PulseAudio null
//   sink; counter "missed_ticks" counts the ticks of the played range that no painted frame showed
//   (the budget is none), "painted" the frames painted.
#include "PreviewCanvasFixture.h"
#include "actionlib/InternalZuProject.h"
#include "editor/cocoa/factories/CocoaWidgetFactory.h"
#include "editor/cocoa/widgets/CocoaOpenGLPreviewView.h"
#include "engine/playback/POPreview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/AddEffectCmd.h"
#include "medialib/effects/EffectDef.h"
#include "medialib/effects/Effectable.h"
#include "medialib/effects/GenericEffect.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>

namespace {

using VtEditor::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kMovieWidth = 1920;
constexpr int kMovieHeight = 1080;
constexpr int kSeconds = 10;
constexpr long long kTicks = kSeconds * 30;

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
    ShownCanvas shown(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
    std::mt19937 random(46);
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
            double const ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            failed += shownInTime ? 0 : 1;
            longest = std::max(longest, ms);
            over += ms > 50.0 ? 1 : 0;
        }
    }
    state.counters["max_ms"] = longest;
    state.counters["over_50ms"] = over;
    state.counters["not_shown"] = failed;
    state.counters["seek_ms"] = benchmark::Counter(100.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SeekToPaintedFrame)
    ->Args({1280, 800})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PlaybackWithOneEffect(benchmark::State& state) {
    if (!prepareDisplay(state))
        return;
    ShownCanvas shown(1280, 800, true);
    auto const preview = std::dynamic_pointer_cast<VtRenderLib::POPreview>(shown.canvas->preview());
    long long missed = 0;
    long long painted = 0;
    for (auto _ : state) {
        std::set<long long> seen;
        long long const before = shown.view()->paintedFrames();
        shown.playState->setIsPlaying(true);
        preview->play(1.0f);
        auto const until = Clock::now() + std::chrono::seconds(kSeconds);
        while (Clock::now() < until && shown.playState->isPlaying()) {
            QApplication::processEvents(QEventLoop::AllEvents, 2);
            seen.insert(shown.view()->paintedFrameTime());
        }
        preview->stop();
        shown.playState->setIsPlaying(false);
        long long const last = seen.empty() ? 0 : *seen.rbegin();
        for (long long tick = 1; tick <= last; ++tick)
            missed += seen.count(tick) ? 0 : 1;
        painted += shown.view()->paintedFrames() - before;
    }
    state.counters["missed_ticks"] = static_cast<double>(missed);
    state.counters["painted"] = static_cast<double>(painted);
}
BENCHMARK(BM_PlaybackWithOneEffect)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
