// The recorder window's screen toggle picture on a private 1920 x 1080 X server with openbox and 20
// client windows, as the window makes it whenever the region changes, the window becomes active or a
// display changes: a picture of the desktop, the display's or the region's thumbnail, and the two
// toggle looks composed from it. Goal: at most 30 ms at 1920 x 1080.
//
// BM_GrabDesktop: the baseline in the same run, the desktop picture alone ("ms").
// BM_BuildButtonImage/0: the whole display; /3: a 640 x 480 preset, whose thumbnail darkens the
// display and outlines the region ("ms", "ratio_to_grab").
#include "ZoneDesktop.h"
#include "editor/qt/recorder/RecorderWindowController.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using VtEditor::RecorderWindowController;

ZoneDesktop& desktop() {
    return zoneDesktop("recorder_toggle_bench", 0);
}

double grabMilliseconds = 0;

void BM_GrabDesktop(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    double total = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        QImage const picture = VtEditor::ScreenRegionDescriptors::grabImageOfDesktop(screens);
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        benchmark::DoNotOptimize(picture.constBits());
    }
    grabMilliseconds = total / static_cast<double>(state.iterations());
    state.counters["ms"] = grabMilliseconds;
}
BENCHMARK(BM_GrabDesktop)->Unit(benchmark::kMillisecond);

void BM_BuildButtonImage(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    RecorderWindowController& window = RecorderWindowController::sharedWindow();
    int const kind = static_cast<int>(state.range(0));
    Zonecommon::ScreenList const screens = Zonecommon::ScreenList::current();
    if (kind == RecorderWindowController::PresetRegion)
        window.setRegionDescription(
            VtEditor::RegionDescriptor::withPresetSize(screens, QSizeF(640, 480), nullptr));
    window.setTypeOfScreenRecording(kind);
    double total = 0;
    for (auto _ : state) {
        auto const start = Clock::now();
        window.buildButtonImage();
        total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    double const ms = total / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    if (grabMilliseconds > 0)
        state.counters["ratio_to_grab"] = ms / grabMilliseconds;
}
BENCHMARK(BM_BuildButtonImage)
    ->Arg(RecorderWindowController::FullScreen)
    ->Arg(RecorderWindowController::PresetRegion)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    RecorderWindowController::releaseSharedWindow();
    benchmark::Shutdown();
    return 0;
}
