// A move of one clip with its undo, on a timeline of 100, 1,000 and 10,000 clips spread over four
// tracks, run through a command history as the project runs it. The cost should not grow with the
// number of clips beyond the track's logarithmic lookups.
#include "commands/CommandHistory.h"
#include "commands/MoveCmd.h"
#include "commands/TrackCommandHandler.h" // the test handler: clip primitives straight on the tracks
#include "support/TestLockOwner.h"
#include "timeline/TrackClip.h"
#include "timeline/VisualClipTestSupport.h"
#include "timeline/VisualTrack.h"

#include <benchmark/benchmark.h>

using namespace VtMediaLib;

namespace {

class BenchVideo : public VtClipTest::TestVideo, public TrackClip {
public:
    explicit BenchVideo(std::shared_ptr<VtTest::TestLockOwner> const& lock)
        : Media(), TestVideo(lock, Range<long long>(100, 100), 0, 1000) {}
    BenchVideo(BenchVideo const& other) : Media(other), TestVideo(other), TrackClip(other) {}
    BenchVideo* clone() const override { return new BenchVideo(*this); }
    MediaKind mediaKind() const override { return MediaKind::StandardVMFile; }
    bool isInstanceOf(std::shared_ptr<Source const> const&) const override { return false; }
};

void BM_MoveAndUndo(benchmark::State& state) {
    constexpr int kTracks = 4;
    auto const lock = VtTest::TestLockOwner::create();
    auto const timeline = std::make_shared<Timeline>(lock);
    auto const mixer = timeline->newVisualMixer(640, 480);
    std::vector<std::shared_ptr<VisualTrack>> tracks;
    for (int i = 0; i < kTracks; ++i)
        tracks.push_back(timeline->newTrack<VisualTrack>(mixer, -1));
    long long const clips = state.range(0);
    std::shared_ptr<Media> middle;
    for (long long i = 0; i < clips; ++i) {
        auto media = std::make_shared<BenchVideo>(lock);
        // Clips of 100 ticks with gaps of 50, so that a move of 20 stays free.
        tracks[i % kTracks]->addMedia(media, (i / kTracks) * 150);
        if (i == clips / 2)
            middle = media;
    }
    auto const track = middle->parentTrack().lock();
    VtTest::TrackCommandHandler handler(timeline);
    CommandHistory history(&handler);
    for (auto _ : state) {
        history.execute(MoveCmd::create(track, middle, 20));
        history.undo();
    }
}

} // namespace

BENCHMARK(BM_MoveAndUndo)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
