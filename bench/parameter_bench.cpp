// Reading and editing animated parameters as they grow: the value at a time
// (between two keyframes, through the interpolator choice) and adding a
// keyframe, at 1,000, 10,000 and 100,000 keyframes. Both must stay
// logarithmic in the number of keyframes.
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/parameters/ParameterInstances.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace VtMediaLib;

namespace {

class BenchLockOwner : public ThreadSafe {
public:
    ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    mutable ReadWriteMutex m_mutex;
};

// Keyframes every 10 ticks with varying values.
std::shared_ptr<InterpolatingParam<double>> makeParameter(std::shared_ptr<BenchLockOwner> const& owner,
                                                          std::int64_t count) {
    auto param = std::make_shared<InterpolatingParam<double>>(owner, "opacity", nullptr);
    for (std::int64_t i = 0; i < count; ++i)
        param->addKeyFrame(RationalTime(i * 10), static_cast<double>(i % 17), RationalTime(0));
    return param;
}

// Times strictly between keyframes, spread over the whole parameter, so that
// every lookup interpolates.
std::vector<RationalTime> probeTimes(std::int64_t count) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::int64_t> pick(0, count - 2);
    std::vector<RationalTime> times;
    times.reserve(4096);
    for (int i = 0; i < 4096; ++i)
        times.emplace_back(pick(random) * 20 + 7, 2);
    return times;
}

void BM_ValueAtTime(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    auto owner = std::make_shared<BenchLockOwner>();
    auto param = makeParameter(owner, count);
    const std::vector<RationalTime> times = probeTimes(count);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->valueAtTime(times[next]));
        next = (next + 1) & 4095;
    }
    state.SetLabel(std::to_string(count) + " keyframes");
}

// Frames read one after another, as playback and export read them: each
// lookup lands near the previous one.
void BM_ValueAtTimeInPlaybackOrder(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    auto owner = std::make_shared<BenchLockOwner>();
    auto param = makeParameter(owner, count);
    const std::int64_t frames = (count - 1) * 30; // three frames per tick
    std::int64_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->valueAtTime(RationalTime(frame, 3)));
        if (++frame == frames)
            frame = 0;
    }
    state.SetLabel(std::to_string(count) + " keyframes");
}

void BM_StepValueAtTime(benchmark::State& state) {
    const std::int64_t count = state.range(0);
    auto owner = std::make_shared<BenchLockOwner>();
    auto param = std::make_shared<LeftParameter<std::string>>(owner, "marker", nullptr);
    for (std::int64_t i = 0; i < count; ++i)
        param->addKeyFrame(RationalTime(i * 10), "chapter " + std::to_string(i), RationalTime(0));
    const std::vector<RationalTime> times = probeTimes(count);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(param->valueAtTime(times[next]));
        next = (next + 1) & 4095;
    }
    state.SetLabel(std::to_string(count) + " keyframes");
}

// Adds keyframes into distinct gaps of the parameter; every batch is removed
// again outside the timing, so the parameter keeps its size.
void BM_AddKeyFrame(benchmark::State& state) {
    constexpr size_t batch = 512;
    const std::int64_t count = state.range(0);
    auto owner = std::make_shared<BenchLockOwner>();
    auto param = makeParameter(owner, count);
    std::vector<std::int64_t> gaps(static_cast<size_t>(count - 1));
    for (size_t i = 0; i < gaps.size(); ++i)
        gaps[i] = static_cast<std::int64_t>(i);
    std::shuffle(gaps.begin(), gaps.end(), std::mt19937_64(7));
    std::vector<RationalTime> times;
    for (size_t i = 0; i < batch; ++i)
        times.emplace_back(gaps[i] * 20 + 7, 2);

    size_t next = 0;
    ReadWriteMutex::ScopedWriteLock lock(owner->mutex()); // edits run inside commands
    for (auto _ : state) {
        param->addKeyFrame(times[next], 0.5, RationalTime(0));
        if (++next == batch) {
            state.PauseTiming();
            for (RationalTime const& t : times)
                param->removeKeyFrame(t);
            next = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(count) + " keyframes");
}

} // namespace

BENCHMARK(BM_ValueAtTime)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_ValueAtTimeInPlaybackOrder)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StepValueAtTime)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_AddKeyFrame)->Arg(1000)->Arg(10000)->Arg(100000);

BENCHMARK_MAIN();
