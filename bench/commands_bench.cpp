// One clip edit with its undo, run through a real project (its history, handler and locks) on a
// timeline whose one visual track holds 100, 1,000 and 10,000 clips: a move, an end trim and a
// split of the middle clip. None of them should cost more as the track fills, beyond the
// track's logarithmic lookups.
#include "commands/CommandTestSupport.h" // the project fixture and its test clip
#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/SplitCmd.h"
#include "medialib/commands/TrimEndCmd.h"

#include <benchmark/benchmark.h>
#include <functional>

using namespace VtMediaLib;
using VtTest::CommandFixture;

namespace {

constexpr long long kClipTicks = 100;
// Gaps of 50 ticks between the clips, so that a move of 20 stays free.
constexpr long long kClipPitch = 150;

struct FilledProject {
    explicit FilledProject(long long clips) : fixture(1, VtTest::Runner::Project) {
        for (long long i = 0; i < clips; ++i) {
            auto media = fixture.place(0, i * kClipPitch, kClipTicks);
            if (i == clips / 2)
                middle = media;
        }
        track = middle->parentTrack().lock();
    }

    CommandFixture fixture;
    std::shared_ptr<Media> middle;
    std::shared_ptr<Track const> track;
};

using MakeCommand = std::function<std::shared_ptr<Command>(FilledProject const&)>;

void runWithUndo(benchmark::State& state, MakeCommand const& make) {
    FilledProject project(state.range(0));
    for (auto _ : state) {
        if (!project.fixture.execute(make(project))) {
            state.SkipWithError("the command did not run");
            break;
        }
        project.fixture.undo();
    }
}

void BM_MoveAndUndo(benchmark::State& state) {
    runWithUndo(state, [](FilledProject const& p) { return MoveCmd::create(p.track, p.middle, 20); });
}

void BM_TrimEndAndUndo(benchmark::State& state) {
    runWithUndo(state, [](FilledProject const& p) { return TrimEndCmd::create(p.track, p.middle, 20); });
}

void BM_SplitAndUndo(benchmark::State& state) {
    runWithUndo(state, [](FilledProject const& p) {
        return SplitCmd::create(p.track, p.middle->startTime() + kClipTicks / 2);
    });
}

} // namespace

BENCHMARK(BM_MoveAndUndo)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TrimEndAndUndo)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_SplitAndUndo)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
