// What a region selection does before it shows anything, on a private 1920 x 1080 X server with
// openbox and 20 client windows of 400 x 300: the screen list, one still picture per screen, the
// window list, and the 20 windows' pictures from their composite pixmaps. Each part alone and the whole
// start ("BM_Start", with each step's share), whose goal is 250 ms. The pictures' memory dominates
// where the allocator hands out fresh pages: on a virtual machine that charges dearly for each, the
// start takes several times what it takes on reused memory (run with --benchmark_filter=BM_Start for
// the latter; after the other benchmarks it usually finds fresh pages).
#include "ZoneDesktop.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/platform/StaticScreenCapture.h"
#include "zonecommon/windows/WindowLevelHelpers.h"

#include <QApplication>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

using namespace Zonecommon;

ZoneDesktop& desktop() {
    return zoneDesktop("zonecommon_start_bench", 0);
}

std::vector<QImage> screenPictures(ScreenList const& screens) {
    std::vector<QImage> pictures;
    for (auto const& screen : screens.screens())
        pictures.push_back(StaticScreenCapture::captureScreenBitmapRepWithRect(screen.frame, screens));
    return pictures;
}

void BM_ScreenPictures(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    ScreenList const screens = ScreenList::current();
    for (auto _ : state)
        benchmark::DoNotOptimize(screenPictures(screens));
}
BENCHMARK(BM_ScreenPictures)->Unit(benchmark::kMillisecond);

void BM_WindowList(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    ScreenList const screens = ScreenList::current();
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowLevelHelpers::onScreenWindowInfos(screens));
}
BENCHMARK(BM_WindowList)->Unit(benchmark::kMillisecond);

void BM_WindowPictures(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    auto const windows = WindowLevelHelpers::onScreenWindowInfos(ScreenList::current());
    for (auto _ : state) {
        auto copy = windows;
        WindowLevelHelpers::fillInImageForWindowInfos(copy);
        benchmark::DoNotOptimize(copy);
    }
    state.counters["windows"] = static_cast<double>(windows.size());
}
BENCHMARK(BM_WindowPictures)->Unit(benchmark::kMillisecond);

void BM_Start(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    // Milliseconds of each step, on average.
    double a = 0, b = 0, c = 0, d = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        ScreenList const screens = ScreenList::current();
        auto t1 = std::chrono::steady_clock::now();
        auto pictures = screenPictures(screens);
        auto t2 = std::chrono::steady_clock::now();
        auto windows = WindowLevelHelpers::onScreenWindowInfos(screens);
        auto t3 = std::chrono::steady_clock::now();
        WindowLevelHelpers::fillInImageForWindowInfos(windows);
        auto t4 = std::chrono::steady_clock::now();
        a += std::chrono::duration<double, std::milli>(t1 - t0).count();
        b += std::chrono::duration<double, std::milli>(t2 - t1).count();
        c += std::chrono::duration<double, std::milli>(t3 - t2).count();
        d += std::chrono::duration<double, std::milli>(t4 - t3).count();
    }
    state.counters["screens"] = a / state.iterations();
    state.counters["pictures"] = b / state.iterations();
    state.counters["list"] = c / state.iterations();
    state.counters["windowPictures"] = d / state.iterations();
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

// The floor: the same whole-screen read into one shared-memory image made beforehand.
void BM_BareRootShm(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    int const screen = DefaultScreen(display);
    XShmSegmentInfo segment{};
    XImage* image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                                    ZPixmap, nullptr, &segment, 1920, 1080);
    segment.shmid =
        shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
    segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    shmctl(segment.shmid, IPC_RMID, nullptr);
    XShmAttach(display, &segment);
    for (auto _ : state)
        XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes);
    XShmDetach(display, &segment);
    shmdt(segment.shmaddr);
    image->data = nullptr;
    image->obdata = nullptr;
    XDestroyImage(image);
    XCloseDisplay(display);
}
BENCHMARK(BM_BareRootShm)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
