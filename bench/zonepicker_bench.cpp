// The region selection on a private 1920 x 1080 X server with openbox and 20 client windows of
// 400 x 300, against floors measured in the same run:
//  - BM_PollWithDisplayPass: one mouse poll while a rectangle is drawn (the rectangle follows the
//    pointer, every overlay gets it, guides are looked for), goal 2 ms; and BM_PollAndRepaint, the
//    same poll with the overlay's drawing of what changed that it causes. The floor is
//    BM_BareScreenBlit, one drawing of a 1920 x 1080 picture into a picture of that size.
//  - BM_Start: a start as the host makes it (screen pictures, the window list with the 20 windows'
//    pictures, the desktop's picture, the overlay made and given its pictures, shown, keyboard and
//    pointer held) and its cancellation, goal 250 ms; BM_Freeze is its freezing part alone. The floor
//    is BM_BareRootShm-like reading in zonecommon_start_bench.
#include "ZoneDesktop.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/windows/WindowLevelHelpers.h"
#include "zonepicker/core/Zonepicker.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/ZonepickerController.h"
#include "zonepicker/view/CGZonepickerView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

namespace zp = Zonepicker;

ZoneDesktop& desktop() {
    return zoneDesktop("zonepicker_bench", 4000);
}

struct Listener : zp::SelectionStatusListenerProtocol {
    void selectionFinished(QRectF) override { ++outcomes; }
    void selectionCancelled() override { ++outcomes; }
    int outcomes = 0;
};

std::shared_ptr<zp::CaptureOptions> recorderOptions() {
    auto options = zp::CaptureOptions::create();
    options->setShowMagnifier(true);
    options->setSelectionColor(Qt::green);
    options->setCrosshairColor(Qt::green);
    options->setSelectionLineWidth(2.0f);
    options->setMagnifierImage(1);
    options->setVideoMode(true);
    return options;
}

// A selection started as the host does, with a rectangle being drawn from (300, 300): the pointer is
// read from here instead of the X server, so that every poll sees it move.
struct Drawing {
    Listener listener;
    std::unique_ptr<zp::ZonepickerController> controller;
    zp::Zonepicker* core = nullptr;
    QPointF location{300, 300};

    Drawing() {
        controller = std::make_unique<zp::ZonepickerController>(&listener, recorderOptions());
        controller->startSelectingRegion();
        core = dynamic_cast<zp::Zonepicker*>(controller->selector());
        core->stopPollingMouseLocation();
        // Shown on the server, so that a repaint draws.
        QWindow* shown = core->view(0)->window()->windowHandle();
        for (int i = 0; i < 500 && (shown == nullptr || !shown->isExposed()); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            shown = core->view(0)->window()->windowHandle();
        }
        core->setMouseLocationSource([this] { return location; });
        QPointF const root(300, 1080 - 300);
        QMouseEvent press(QEvent::MouseButtonPress, root, root, root, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(core->view(0), &press);
        for (QPointF step : {QPointF(320, 320), QPointF(400, 380)}) {
            location = step;
            QMouseEvent move(QEvent::MouseMove, root, root, root, Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(core->view(0), &move);
            core->pollMouse();
        }
    }
    ~Drawing() {
        core->cancelSelection();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The next pointer place, wandering over the screen so that sizes near the presets come by.
    void step(int i) { location = QPointF(400 + (i * 37) % 1400, 380 + (i * 23) % 650); }
};

void BM_PollWithDisplayPass(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Drawing drawing;
    int i = 0;
    for (auto _ : state) {
        drawing.step(++i);
        drawing.core->pollMouse();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PollWithDisplayPass)->Unit(benchmark::kMicrosecond);

void BM_PollAndRepaint(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Drawing drawing;
    zp::CGZonepickerView* view = drawing.core->view(0);
    int i = 0;
    for (auto _ : state) {
        drawing.step(++i);
        drawing.core->pollMouse();
        // The overlay draws what changed, as the event loop has it do.
        QCoreApplication::processEvents();
    }
    state.counters["exposed"] = view->window()->windowHandle()->isExposed() ? 1 : 0;
}
BENCHMARK(BM_PollAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_BareScreenBlit(benchmark::State& state) {
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(40, 80, 120));
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, picture);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BareScreenBlit)->Unit(benchmark::kMicrosecond);

void BM_Freeze(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Listener listener;
    zp::ZonepickerController controller(&listener, recorderOptions());
    for (auto _ : state) {
        controller.prepRegion();
        benchmark::DoNotOptimize(controller.windowInfos().data());
    }
    state.counters["windows"] = static_cast<double>(controller.windowInfos().size());
}
BENCHMARK(BM_Freeze)->Unit(benchmark::kMillisecond);

void BM_Start(benchmark::State& state) {
    if (!desktop().ready) {
        state.SkipWithError("no X server with a window manager");
        return;
    }
    Listener listener;
    for (auto _ : state) {
        auto controller = std::make_unique<zp::ZonepickerController>(&listener, recorderOptions());
        controller->startSelectingRegion();
        // Shown on the server before the clock stops.
        QCoreApplication::processEvents();
        state.PauseTiming();
        dynamic_cast<zp::Zonepicker*>(controller->selector())->cancelSelection();
        controller.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Start)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
