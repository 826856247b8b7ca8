// The cursor position of a one-hour recording at 30 frames per second (about 108,000 recorded
// keyframes) read through its edit layer with a few hundred user edits, at n recorded keyframes.
// The cost per read should grow with log n only.
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/parameters/ParameterInstances.h"
#include "medialib/timeline/DiffParameter.h"

#include <benchmark/benchmark.h>
#include <memory>

using namespace VtMediaLib;

namespace {

class BenchLock : public ThreadSafe {
public:
    ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    mutable ReadWriteMutex m_mutex;
};

// Recorded keyframes every 20 ticks (30 frames per second at 600 ticks per second); every
// `editEvery`-th recorded keyframe is changed, removed or joined by an added one.
struct Recording {
    explicit Recording(long long keyframes) {
        recorded = std::make_shared<LeftParameter<Point>>(lock, "cursorLocation", nullptr);
        for (long long i = 0; i < keyframes; ++i)
            recorded->addKeyFrame(RationalTime(i * 20), Point(double(i % 1920), double(i % 1080), 0),
                                  RationalTime(0));
        layer = std::make_shared<DiffParameter<Point>>(lock, "cursorLocation", recorded);
        long long const edits = 300;
        long long const editEvery = keyframes / edits;
        for (long long e = 0; e < edits; ++e) {
            long long const i = e * editEvery + 1;
            switch (e % 3) {
            case 0:
                layer->changeKeyFrame(RationalTime(i * 20), Point(5, 5, 0));
                break;
            case 1:
                layer->removeKeyFrame(RationalTime(i * 20));
                break;
            default:
                layer->addKeyFrame(RationalTime(i * 20 + 7), Point(9, 9, 0), RationalTime(0));
                break;
            }
        }
        layer->numKeyFrames();
    }
    std::shared_ptr<BenchLock> lock = std::make_shared<BenchLock>();
    std::shared_ptr<LeftParameter<Point>> recorded;
    std::shared_ptr<DiffParameter<Point>> layer;
};

void BM_CursorPositionThroughEditLayer(benchmark::State& state) {
    const Recording recording(state.range(0));
    long long const span = state.range(0) * 20;
    long long t = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(recording.layer->valueAtTime(RationalTime(t, 3)));
        t = (t + 7919 * 3) % (span * 3);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_CursorPositionThroughEditLayer)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 17)
    ->Complexity(benchmark::oLogN);

BENCHMARK_MAIN();
