// 10,000 calls posted for the main thread from a worker thread, until the last has run there:
// through the editor's executor (each call with its own copies of the function and its guard)
// against bare queued QMetaObject::invokeMethod calls of the same work. The editor's budget: the
// executor takes at most 1.2 times the bare calls (counter "ratio_to_bare" of the executor's run).
#include "editor/qt/application/CocoaExecutor.h"
#include "qt/support/QtTestApplication.h"

#include <QApplication>
#include <QMetaObject>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr int kPosts = 10000;

// Posts from a worker with `post` and serves the main thread's loop until every call has run;
// answers the seconds taken.
template <typename Post> double postAndServe(Post post) {
    int ran = 0;
    auto const started = std::chrono::steady_clock::now();
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i)
            post([&ran] { ++ran; });
    });
    while (ran < kPosts)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    worker.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

double bareSeconds() {
    return postAndServe([](auto work) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(work), Qt::QueuedConnection);
    });
}

double executorSeconds(VtEditor::CocoaExecutor& executor,
                       std::shared_ptr<VtEditor::ExecutionGuard> const& guard) {
    return postAndServe([&](auto work) { executor.executeOnMainThread(std::move(work), guard, false); });
}

void BM_BareQueuedInvokeMethod(benchmark::State& state) {
    VtEditorCocoaTest::qtApplication();
    for (auto _ : state)
        state.SetIterationTime(bareSeconds());
}
BENCHMARK(BM_BareQueuedInvokeMethod)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ExecutorPosts(benchmark::State& state) {
    VtEditorCocoaTest::qtApplication();
    VtEditor::CocoaExecutor executor;
    auto const guard = std::make_shared<VtEditor::ExecutionGuard>();
    double executorTotal = 0;
    double bareTotal = 0;
    for (auto _ : state) {
        // Alternate with the bare calls so both meet the same machine load.
        double const seconds = executorSeconds(executor, guard);
        executorTotal += seconds;
        state.PauseTiming();
        bareTotal += bareSeconds();
        state.ResumeTiming();
        state.SetIterationTime(seconds);
    }
    state.counters["ratio_to_bare"] = bareTotal > 0 ? executorTotal / bareTotal : 0;
}
BENCHMARK(BM_ExecutorPosts)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
