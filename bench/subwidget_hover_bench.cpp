// Hover over a view holding 1,000 sub-widgets (the effect bars, arrows and points of a busy track),
// on Qt's offscreen platform: each iteration moves the mouse to the next sub-widget and dispatches
// the move through the view, so the one under the mouse is looked up, the one before hears that the
// mouse left, the new one that it came, and the widget that it moved. The editor's budget: at most
// 0.1 ms per move (counter "ms_per_move").
#include "editor/qt/widgets/CocoaSubWidget.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using VtEditor::Rect;

constexpr int kSubWidgets = 1000;
constexpr int kWidth = 8;

// A sub-widget that takes the hover calls and draws nothing.
class HoverPoint final : public VtEditor::CocoaSubWidget {
public:
    HoverPoint(VtEditor::Widget* parent, Rect const& geometry) : CocoaSubWidget(parent) {
        setGeometry(geometry);
    }
    void drawSubWidget(QPainter&, Rect const&) override {}
    void mouseEntered(VtEditor::MouseEvent*) override { ++heard; }
    void mouseExited(VtEditor::MouseEvent*) override { ++heard; }
    void mouseMoved(VtEditor::MouseEvent*) override { ++heard; }
    long heard = 0;
};

// The widget whose view holds them; it counts the moves it hears.
class Host final : public VtEditorCocoaTest::RecordingWidget {
public:
    explicit Host(Rect const& geometry) : RecordingWidget(geometry, nullptr) {}
    void mouseMoved(VtEditor::MouseEvent*) override { ++moves; }
    long moves = 0;
};

void BM_HoverOverSubWidgets(benchmark::State& state) {
    VtEditorCocoaTest::qtApplication();
    auto* window = new Host(Rect(0, 0, kSubWidgets * kWidth, 60));
    window->setReceivesMouseMoveEvents(true);
    window->setImpResizeEventHandler(nullptr);
    for (int i = 0; i < kSubWidgets; ++i)
        new HoverPoint(window, Rect(i * kWidth, 10, kWidth, 20));
    QWidget* view = window->view();
    int index = 0;
    auto const started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        index = (index + 1) % kSubWidgets;
        QPointF const position(index * kWidth + kWidth / 2, 20);
        QMouseEvent move(QEvent::MouseMove, position, view->mapToGlobal(position), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    std::chrono::duration<double, std::milli> const spent = std::chrono::steady_clock::now() - started;
    state.counters["sub_widgets"] = kSubWidgets;
    state.counters["ms_per_move"] =
        spent.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    benchmark::DoNotOptimize(window->moves);
    VtEditor::Widget::deleteWidget(window);
    VtEditorCocoaTest::settle();
}

} // namespace

BENCHMARK(BM_HoverOverSubWidgets)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
